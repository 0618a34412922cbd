#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "logic/scheduler/common/solver_pattern.h"
#include "logic/scheduler/common/solver_view_models.h"
#include "models/classroom.h"
#include "models/subject.h"
#include "models/teacher.h"
#include "models/teacher_subject.h"

namespace tavirel::scheduler {

// What the solver knows of one teacher, read once when the selector is built.
struct TeacherMeta {
    Teacher teacher;
    std::set<int> available_days;  // empty: none recorded
    std::set<int> main_subject_ids;
    // Day id -> one flag per period (index 0 = period 1); only days that have
    // a stored availability row.
    std::map<int, std::vector<bool>> slot_restrictions;
    // 2 for a teacher with at most two days (none included), else 1.
    int days_score = 1;
    // The study major id read as a whole number; absent when it is none.
    std::optional<int> study_major;
};

// A teacher offered for one class, subject, day and period.
struct CandidateEntry {
    Teacher teacher;
    double score = 0;
};

// A teacher who may teach a subject in a class on a day, before hours and
// periods are looked at.
struct StaticCandidate {
    Teacher teacher;
    int static_score = 0;
    bool is_specialized = false;     // the subject is one of his main subjects
    bool is_priority_major = false;  // his study major is one the subject prefers
};

// (class id, subject id, day id, period number from 1)
using CandidateKey = std::tuple<int, int, int, int>;
// The teachers the model may use for each key of a batch, best first.
using CandidateLists = std::map<CandidateKey, std::vector<CandidateEntry>>;

// Hours of a teacher's subject groups in half-periods, by group key (the
// group's subject_ids text as stored).
using GroupHours = std::map<std::string, int>;
// Teacher id -> hours still free per group, never below 0.
using HoursCache = std::map<int, GroupHours>;

// One teacher's groups against the stored timetable.
struct TeacherAssignmentSummaryV2 {
    Teacher teacher;
    GroupHours assigned_hours;   // only groups with at least one stored half
    GroupHours allocated_hours;  // every group
    GroupHours remaining_hours;  // every group, never below 0
};

// The teacher model of the constraint-solver generators: presence days,
// per-period availability and main subjects of every teacher (read once), the
// hours left in every teacher group (rebuilt from the stored timetable on
// request) and the ranked candidates for one class, subject, day and period.
// Used by one generation run on one thread; holds no lock.
class TeacherSelectorV2 {
public:
    // The periods per day come from the school record unless given (0 counts
    // as not given); std::runtime_error when they must and there is no school.
    explicit TeacherSelectorV2(const SolverViewModels& view_models,
                               std::optional<int> num_slots = std::nullopt);
    virtual ~TeacherSelectorV2() = default;
    TeacherSelectorV2(const TeacherSelectorV2&) = delete;
    TeacherSelectorV2& operator=(const TeacherSelectorV2&) = delete;

    // While one lives, the stored timetable and the teachers' groups are read
    // once per teacher and kept, instead of on every question. Only for spans
    // in which nothing is written to storage (one batch's candidate lists and
    // model); the answers are the same.
    class StorageSnapshot {
    public:
        explicit StorageSnapshot(TeacherSelectorV2& selector);
        ~StorageSnapshot();
        StorageSnapshot(const StorageSnapshot&) = delete;
        StorageSnapshot& operator=(const StorageSnapshot&) = delete;

    private:
        TeacherSelectorV2& selector_;
        bool owner_;
    };

    // Metadata and hour budgets.
    void _build_static_teacher_meta();
    static std::vector<bool> _parse_available_slots(const std::optional<std::string>& available_string,
                                                    int total_slots);
    static GroupHours _get_assigned_hours_for_teacher(const std::vector<TeacherAssignmentSummaryV2>& summary,
                                                      int teacher_id);
    HoursCache _build_teacher_hours_cache();
    // The subject_ids text of the teacher's first group (by row id) that
    // lists the subject, or absent.
    std::optional<std::string> _find_group_for_subject(std::optional<int> teacher_id,
                                                       std::optional<int> subject_id);
    // false: rebuilt from the stored timetable; true: the current budgets
    // charged with the lessons in `patterns`.
    void update_teacher_hours_cache(bool use_patterns = false);
    // Takes hours off the group holding the subject (never below 0); nothing
    // when no group holds it. std::out_of_range for a teacher missing from
    // the budgets.
    void update_teacher_hours(int teacher_id, int hours, int subject_id);
    int _get_remaining_hours_for_subject(int teacher_id, int subject_id);

    // Candidates.
    // At most three, best first; `slot` is the period number from 1.
    std::vector<CandidateEntry> get_available_teachers(const Subject& subject, int day_id, int slot,
                                                       const Classroom& classroom, bool force_assign = false);
    // The class looked up by id (none when unknown: no class rule applies).
    std::vector<CandidateEntry> get_available_teachers(const Subject& subject, int day_id, int slot,
                                                       int classroom_id, bool force_assign = false);
    // His period restrictions allow the period and he is free there.
    virtual bool is_teacher_available(const Teacher& teacher, int day_id, int slot);
    // At most ten, best first; remembered per (subject, day, grade, class,
    // forced) for the selector's life.
    const std::vector<StaticCandidate>& _get_static_candidates_for_subject(
        const Subject& subject, int day_id, const std::optional<Classroom>& classroom_obj, bool force_assign);
    bool _has_specialized_teacher(const Subject& subject, int day_id, int slot, int classroom_id);
    bool _has_specialized_teacher(const Subject& subject, int day_id, int slot, const Classroom& classroom);
    std::vector<int> _get_subject_ids_for_group(int teacher_id, const std::string& group_id);

    // Per teacher (in the teacher list's order), the hours the stored
    // timetable gives each of his groups; teachers barred from grade_id
    // (when given and not 0) are left out.
    std::vector<TeacherAssignmentSummaryV2> get_teachers_assignment_summary_v2(
        std::optional<int> grade_id = std::nullopt);

    const TeacherMeta* meta(int teacher_id) const;

    std::shared_ptr<TeacherViewModel> teacher_vm;
    std::shared_ptr<ScheduleViewModel> schedule_vm;
    std::shared_ptr<TeacherSubjectsViewModel> teacher_subjects_vm;
    std::shared_ptr<TeacherAvailableSlotViewModel> teacher_available_slot_vm;
    // The accepted patterns of the run; the solver service points it at its
    // own map.
    std::shared_ptr<const Patterns> patterns;
    HoursCache teacher_hours_cache;
    // In the order in which the teacher list gave the teachers.
    OrderedMap<int, TeacherMeta> teacher_meta;
    int num_slots = 0;
    using StaticKey = std::tuple<std::optional<int>, int, std::optional<int>, std::optional<int>,
                                 int>;  // subject, day, grade,
                                        // class, forced
    std::map<StaticKey, std::vector<StaticCandidate>> _subject_day_candidate_cache;
    std::shared_ptr<ClassroomViewModel> classroom_vm;
    std::shared_ptr<SchoolViewModel> school_vm;

protected:
    // At school that day, and held neither by a stored cell nor by a
    // pattern in that period.
    bool is_free(const Teacher& teacher, int day_id, int slot);

private:
    std::optional<Classroom> classroom_record(int classroom_id);
    std::vector<CandidateEntry> rank(const Subject& subject, int day_id, int slot,
                                     const std::optional<Classroom>& classroom, bool force_assign);
    const std::vector<TeacherSubject>& groups_of(int teacher_id);
    const std::set<std::pair<int, int>>& stored_periods_of(int teacher_id);

    struct Snapshot {
        std::map<int, std::vector<TeacherSubject>> groups;
        std::map<int, std::set<std::pair<int, int>>> periods;  // (day, slot) of the teacher's stored cells
        // (teacher, subject) -> the group holding the subject, or absent.
        std::map<std::pair<int, int>, std::optional<std::string>> group_of;
    };
    std::unique_ptr<Snapshot> snapshot_;
    std::vector<TeacherSubject> scratch_groups_;
    std::set<std::pair<int, int>> scratch_periods_;
};

}  // namespace tavirel::scheduler
