#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

// A school made up for the benchmark: upper-secondary classes of three majors
// with the weekly hours of the official curriculum, and a staff sized to the
// demand with random presence days and blocked periods.
namespace tavirel::bench {

struct BenchSubject {
    int id = 0;
    std::string name;
    int hours = 0;  // half-periods a week
    bool specialized = false;
};

struct BenchClass {
    int id = 0;
    std::string name;
    std::vector<int> subject_ids;
};

// One subject group of a teacher: its subjects share one weekly budget.
struct BenchGroup {
    std::string key;  // the subject ids joined by ","
    std::vector<int> subject_ids;
    int hours = 0;
};

struct BenchTeacher {
    int id = 0;
    std::string name;
    std::set<int> main_subjects;
    std::vector<BenchGroup> groups;
    std::set<int> days;                           // days of presence
    std::map<int, std::vector<bool>> free_slots;  // day -> per period, index 0 = period 1
};

struct BenchSchool {
    std::vector<int> days;  // ascending day ids
    int num_slots = 0;
    std::map<int, BenchSubject> subjects;
    std::vector<BenchClass> classes;
    std::vector<BenchTeacher> teachers;

    const BenchTeacher* teacher(int id) const;
    // The group of the teacher that holds the subject, or null.
    const BenchGroup* group_for(int teacher_id, int subject_id) const;
};

// `classes` classes spread over the majors and grades; the same seed gives
// the same school.
BenchSchool make_school(int classes, int days, int num_slots, unsigned seed);

}  // namespace tavirel::bench
