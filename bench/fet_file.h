#pragma once

#include <string>

#include "bench_school.h"

// The stored timetable's lessons of a benchmark school as an input file of
// the open-source timetabler FET, for a side-by-side run on the same school:
// its days, two FET hours per period of ours (one per half), every class a
// year, every lesson an activity with the teacher our run chose (a whole
// period one of two hours that starts with a period, a half one of one hour),
// the teachers' absent days and the periods they marked unavailable
// (TeacherAvailableSlots) as not-available times.
namespace tavirel::bench {

struct FetFileSummary {
    int activities = 0;
    int hours = 0;  // FET hours the activities fill
};

FetFileSummary write_fet_file(const BenchSchool& school, const std::string& path);

}  // namespace tavirel::bench
