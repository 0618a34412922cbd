/*
 * Builds a made-up school in memory from a fixed table of nine curricula. make_school() first
 * numbers the subjects, then deals the classes out over the curricula while adding up the hours
 * needed per subject name, and last creates teachers to cover those sums, so each step needs the
 * one before. Chance decides only the teachers' days and free periods; subjects, classes and
 * budgets follow from the arguments alone. The two lookups search the finished school and return
 * pointers into it.
 */
#include "synthetic_school.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <random>

namespace tavirel::bench {

namespace {

// One subject line of a curriculum. The same name in another major or grade becomes a separate
// subject with its own id, yet the staff is formed by name, so a changed spelling splits off its
// own group of teachers.
struct Entry {
    const char* name;
    int hours;
    bool specialized;
};

// Its place in the table matters: make_school() uses the index to pick a class's curriculum and to
// find the subject ids that belong to it.
struct Curriculum {
    const char* major;
    int grade;
    std::vector<Entry> subjects;
};

// Weekly hours of the three upper-secondary majors, grades 10 to 12, as the
// official curriculum gives them (35 a week each).
const std::vector<Curriculum>& curricula() {
    // Built once on the first call and handed out by reference, so the repeated calls in the loops
    // copy nothing. The order of the entries fixes the subject ids; a line inserted in the middle
    // shifts the ids of all lines after it.
    static const std::vector<Curriculum> c = {
        {"riazi",
         10,
         {{"دینی", 2, false},
          {"عربی", 2, false},
          {"ادبیات", 4, false},
          {"انگلیسی", 3, false},
          {"جغرافیا", 2, false},
          {"ورزش", 2, false},
          {"دفاعی", 3, false},
          {"انتخابی", 2, false},
          {"ریاضی", 4, true},
          {"هندسه", 2, true},
          {"فیزیک", 4, true},
          {"شیمی", 3, true},
          {"آزمایشگاه", 2, true}}},
        {"riazi",
         11,
         {{"دینی", 2, false},
          {"عربی", 2, false},
          {"ادبیات", 3, false},
          {"انگلیسی", 3, false},
          {"تاریخ", 2, false},
          {"ورزش", 2, false},
          {"محیط زیست", 2, false},
          {"انتخابی", 2, false},
          {"حسابان", 3, true},
          {"هندسه", 2, true},
          {"آمار", 2, true},
          {"فیزیک", 4, true},
          {"شیمی", 3, true},
          {"آزمایشگاه", 1, true},
          {"زمین شناسی", 2, true}}},
        {"riazi",
         12,
         {{"دینی", 2, false},
          {"عربی", 2, false},
          {"ادبیات", 4, false},
          {"انگلیسی", 4, false},
          {"اجتماعی", 2, false},
          {"ورزش", 2, false},
          {"بهداشت", 2, false},
          {"سبک زندگی", 2, false},
          {"حسابان", 3, true},
          {"هندسه", 2, true},
          {"گسسته", 2, true},
          {"فیزیک", 4, true},
          {"شیمی", 4, true}}},
        {"tajrobi",
         10,
         {{"دینی", 2, false},
          {"عربی", 2, false},
          {"فارسی", 2, false},
          {"نگارش", 2, false},
          {"انگلیسی", 3, false},
          {"جغرافیا", 2, false},
          {"ورزش", 2, false},
          {"دفاعی", 3, false},
          {"انتخابی", 2, false},
          {"ریاضی", 4, true},
          {"فیزیک", 3, true},
          {"شیمی", 3, true},
          {"زیست شناسی", 3, true},
          {"آزمایشگاه", 2, true}}},
        {"tajrobi",
         11,
         {{"دینی", 2, false},
          {"عربی", 2, false},
          {"فارسی", 2, false},
          {"نگارش", 1, false},
          {"انگلیسی", 3, false},
          {"تاریخ", 2, false},
          {"ورزش", 2, false},
          {"محیط زیست", 2, false},
          {"انتخابی", 2, false},
          {"ریاضی", 4, true},
          {"فیزیک", 3, true},
          {"شیمی", 3, true},
          {"زیست شناسی", 4, true},
          {"آزمایشگاه", 1, true},
          {"زمین شناسی", 2, true}}},
        {"tajrobi",
         12,
         {{"دینی", 2, false},
          {"عربی", 2, false},
          {"فارسی", 2, false},
          {"نگارش", 2, false},
          {"انگلیسی", 4, false},
          {"اجتماعی", 2, false},
          {"ورزش", 2, false},
          {"بهداشت", 2, false},
          {"سبک زندگی", 2, false},
          {"ریاضی", 4, true},
          {"فیزیک", 3, true},
          {"شیمی", 4, true},
          {"زیست شناسی", 4, true}}},
        {"ensani",
         10,
         {{"دینی", 3, false},
          {"عربی", 2, false},
          {"ادبیات", 2, false},
          {"نگارش", 2, false},
          {"فنون ادبی", 2, false},
          {"انگلیسی", 3, false},
          {"ریاضی", 3, true},
          {"ورزش", 2, false},
          {"دفاعی", 3, false},
          {"انتخابی", 2, false},
          {"تاریخ", 3, false},
          {"جامعه شناسی", 2, false},
          {"جغرافیا", 2, false},
          {"اقتصاد", 2, false},
          {"منطق", 2, false}}},
        {"ensani",
         11,
         {{"دینی", 4, false},
          {"عربی", 2, false},
          {"ادبیات", 2, false},
          {"نگارش", 1, false},
          {"فنون ادبی", 2, false},
          {"انگلیسی", 3, false},
          {"ریاضی", 2, true},
          {"ورزش", 2, false},
          {"محیط زیست", 2, false},
          {"انتخابی", 2, false},
          {"تاریخ", 3, false},
          {"جامعه شناسی", 3, false},
          {"جغرافیا", 3, false},
          {"روانشناسی", 2, false},
          {"فلسفه", 2, false}}},
        {"ensani",
         12,
         {{"دینی", 4, false},
          {"عربی", 2, false},
          {"ادبیات", 2, false},
          {"نگارش", 2, false},
          {"فنون ادبی", 2, false},
          {"انگلیسی", 4, false},
          {"ریاضی", 2, true},
          {"ورزش", 2, false},
          {"بهداشت", 2, false},
          {"سبک زندگی", 2, false},
          {"تاریخ", 2, false},
          {"جامعه شناسی", 3, false},
          {"جغرافیا", 2, false},
          {"مطالعات", 2, false},
          {"فلسفه", 2, false}}},
    };
    return c;
}

}  // namespace

// Searches by id and does not assume that ids match positions. The pointer leads into the teachers
// vector, so it holds only while the school lives and that vector is unchanged.
const BenchTeacher* BenchSchool::teacher(int id) const {
    for (const auto& t : teachers) {
        if (t.id == id) return &t;
    }
    return nullptr;
}

// Null stands both for an unknown teacher and for a teacher without the subject. If several groups
// held the subject, the first would win.
const BenchGroup* BenchSchool::group_for(int teacher_id, int subject_id) const {
    const BenchTeacher* t = teacher(teacher_id);
    if (t == nullptr) return nullptr;
    for (const auto& g : t->groups) {
        if (std::find(g.subject_ids.begin(), g.subject_ids.end(), subject_id) != g.subject_ids.end())
            return &g;
    }
    return nullptr;
}

// num_slots must be above zero, as the number of days per teacher is found by dividing by it. With
// no classes there is no demand and so no teachers, but the subjects are still filled in.
BenchSchool make_school(int classes, int days, int num_slots, unsigned seed) {
    // One generator serves all teachers in turn: number of days, choice of days, then periods. An
    // added or moved draw changes what comes after it, even with the same seed.
    std::mt19937 rng(seed);
    BenchSchool school;
    for (int d = 1; d <= days; ++d) school.days.push_back(d);
    school.num_slots = num_slots;

    // Subject ids per (curriculum, entry), as the seeded table holds one row
    // per major and grade list.
    std::vector<std::vector<int>> ids(curricula().size());
    // Ids run on across the curricula: the first has 13 subjects, ids 1 to 13, so the second
    // starts at 14. "دینی" is thus 1 in the one and 14 in the other.
    int next_id = 1;
    for (std::size_t c = 0; c < curricula().size(); ++c) {
        for (const auto& e : curricula()[c].subjects) {
            school.subjects[next_id] = {next_id, e.name, e.hours, e.specialized};
            ids[c].push_back(next_id++);
        }
    }
    // Sorted by name, which keeps teacher ids and the order of the random draws the same from run
    // to run.
    std::map<std::string, int> demand;  // by subject name
    for (int i = 0; i < classes; ++i) {
        // Classes go round the nine curricula: i = 0 to 8 take one each and i = 9 is back at the
        // first.
        std::size_t c = static_cast<std::size_t>(i) % curricula().size();
        BenchClass cls;
        cls.id = i + 1;
        // The last part counts the rounds, so i = 0 is "riazi-10-1" and i = 9 is "riazi-10-2".
        cls.name = std::string(curricula()[c].major) + "-" + std::to_string(curricula()[c].grade) + "-" +
                   std::to_string(i / curricula().size() + 1);
        cls.subject_ids = ids[c];
        // Each class adds its own hours, so nine classes with 2 hours of "ورزش" each make a need
        // of 18.
        for (int sid : cls.subject_ids) demand[school.subjects[sid].name] += school.subjects[sid].hours;
        school.classes.push_back(cls);
    }

    // Staff: a quarter more hours than the classes need, in budgets of about
    // 24 half-periods, each teacher in one group of all subjects of a name.
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int next_teacher = 1;
    for (const auto& [name, need] : demand) {
        std::vector<int> group_ids;
        // Collects the ids of the name over all majors and grades, in ascending order, including
        // curricula that no class was given.
        for (const auto& [id, s] : school.subjects) {
            if (s.name == name) group_ids.push_back(id);
        }
        // A need of 90 gives a supply of 113 (112.5 rounded up), then 136 / 24 = 5 teachers with a
        // budget of 117 / 5 = 23 each. Both divisions round up, so the budgets together, here 115,
        // never fall below the supply, and no budget exceeds 24.
        int supply = static_cast<int>(std::ceil(need * 1.25));
        int count = std::max(1, (supply + 23) / 24);
        int budget = (supply + count - 1) / count;
        for (int k = 0; k < count; ++k) {
            BenchTeacher t;
            t.id = next_teacher++;
            t.name = name + " " + std::to_string(k + 1);
            t.main_subjects.insert(group_ids.begin(), group_ids.end());
            BenchGroup g;
            for (std::size_t j = 0; j < group_ids.size(); ++j) {
                // The comma goes before every id but the first, which gives "1,14,29" and so on
                // with none at the end.
                g.key += (j ? "," : "") + std::to_string(group_ids[j]);
            }
            g.subject_ids = group_ids;
            // One budget for the whole group, not one for each subject in it.
            g.hours = budget;
            t.groups.push_back(g);
            // Enough days for the budget, a spare one when possible.
            int min_days = std::min(days, (budget + 2 * num_slots - 1) / (2 * num_slots) + 1);
            // A full day counts as two half-periods per slot. With a budget of 23 and 4 slots, 30
            // / 8 gives 3 days, plus the spare one 4, so in a week of 5 days the draw is 4 or 5.
            // The cap at `days` keeps the lower bound from passing the upper.
            int n_days = std::uniform_int_distribution<int>(min_days, days)(rng);
            std::vector<int> all = school.days;
            // Taking the front of a shuffled copy gives distinct days. The set sorts them again,
            // so the periods below are drawn in ascending day order.
            std::shuffle(all.begin(), all.end(), rng);
            t.days.insert(all.begin(), all.begin() + n_days);
            for (int d : t.days) {
                std::vector<bool> free(num_slots, true);
                // The draw lies in [0, 1), so about 8 in 100 periods are blocked. The minimum
                // number of days above does not allow for them.
                for (int s = 0; s < num_slots; ++s) free[s] = unit(rng) >= 0.08;
                // Only days of presence get an entry; a reader must expect other days to be absent
                // from the map.
                t.free_slots[d] = free;
            }
            school.teachers.push_back(t);
        }
    }
    return school;
}

}  // namespace tavirel::bench
