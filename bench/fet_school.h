#pragma once

#include <map>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "bench_school.h"

// A school read from an input file of the open-source timetabler FET (such
// as the examples of Debian's fet-data package), for benchmarks that run our
// generators on a school someone else made. The reverse of fet_file.h: one
// period of ours is two FET hours (one per half), and every lesson keeps the
// teacher the file gives it.
//
// What the file says and our model holds:
// - its days (5: Saturday to Wednesday, 6: to Thursday), in order;
// - its hours less the break times common to every day, taken in pairs as
//   periods (an odd one left over makes a period of its own);
// - every year without groups, or every group of a year, as a class of a
//   grade of its own (a subject's hours belong to a grade);
// - every active activity of one teacher and one such class: its hours, as
//   halves, go to one subject of that class and teacher, which only he holds;
//   a teacher's hours are those of his lessons;
// - a teacher's not-available times (weight 100): a period closes when he
//   can teach neither of its two hours (our periods close whole, and
//   closing one for a single hour leaves some teachers fewer periods than
//   their lessons); a day closed whole leaves his days.
// Left out, as our model cannot express them: activities of subgroups, of
// several classes or of several or no teachers (split classes, shared
// lessons), the durations and splits of activities, break times of some
// days only (our days all have the same periods, only the last of a day may
// stay empty), rooms and every other time or space constraint (gaps, days
// between lessons, daily hours, ...).
namespace tavirel::bench {

struct FetSchool {
    int days = 0;
    int periods = 0;
    std::vector<std::string> classes;   // the file's order
    std::vector<std::string> teachers;  // the file's order, those with lessons only
    // Halves a week per (class, subject, teacher).
    std::map<std::tuple<std::string, std::string, std::string>, int> lessons;
    // The (day, period) each teacher cannot teach, both from 0.
    std::map<std::string, std::set<std::pair<int, int>>> closed;
    int activities = 0, hours = 0;                  // active ones, and the FET hours they fill
    int dropped_activities = 0, dropped_hours = 0;  // of those, left out
    int dropped_constraints = 0;                    // time and space constraints left out
    int dropped_breaks = 0;                         // break times of some days only
};

// Throws std::runtime_error when the file cannot be read or its days or
// hours do not fit a school week of ours.
FetSchool read_fet_school(const std::string& path);

// One line on what was read and left out.
std::string describe(const FetSchool& fet);

// Points APPDATA at `data_folder` and stores the school there.
BenchSchool build_fet_school(const std::string& data_folder, const FetSchool& fet);

}  // namespace tavirel::bench
