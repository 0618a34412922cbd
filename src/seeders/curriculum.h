#pragma once

#include <string>
#include <vector>

// The official curriculum of each major, as a new school file is seeded
// with it and as the subjects are restored.
namespace tavirel::curriculum {

struct Entry {
    const char* name;
    int hours;                           // weekly periods
    const char* applicable_grades;       // grade numbers, e.g. "2,3,4,5,6"
    int is_specialized;                  // 0 or 1
    int difficulty_level;                // 0 to 6
    const char* study_major_priorities;  // study-major ids, most preferred first
};

extern const std::vector<Entry> ebtedaee_subjects;
extern const std::vector<Entry> m_avval_subjects;
extern const std::vector<Entry> ensani_subjects;
extern const std::vector<Entry> tajrobi_subjects;
extern const std::vector<Entry> riazi_subjects;
extern const std::vector<Entry> maaref_subjects;
extern const std::vector<Entry> fani_herfaee_kar_danesh_subjects;

// A major's list, chosen by the major's exact name, with the stage id its
// subjects are stored under.
struct MajorCurriculum {
    const char* major_name;
    const std::vector<Entry>* subjects;
    int stage_id;
};
const std::vector<MajorCurriculum>& by_major();
// nullptr for a name that is none of the seven majors.
const MajorCurriculum* for_major(const std::string& major_name);

}  // namespace tavirel::curriculum
