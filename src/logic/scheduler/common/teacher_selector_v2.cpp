/*
 * Ranks the teachers who could take a lesson in two stages and keeps the hour budgets that decide
 * who still has room. The constructor reads teacher data into teacher_meta and
 * teacher_hours_cache. A first stage scores teachers for a subject, class and day and caches that
 * list, and rank then filters it by hours left and by whether the period is open. A teacher's
 * occupied periods come both from the stored timetable and from the shared patterns map, so a
 * lesson counts as soon as it is in either. A StorageSnapshot swaps the scratch buffers for maps
 * that live as long as its owner.
 */
#include "logic/scheduler/common/teacher_selector_v2.h"

#include <algorithm>
#include <stdexcept>

#include "logic/scheduler/common/check_classroom_forbidden_for_teacher.h"
#include "logic/scheduler/common/check_grade_forbidden_for_teacher.h"
#include "models/support/id_list.h"
#include "models/support/user_error.h"
#include "models/teacher_available_slot.h"
#include "utils/logging/setup_logger.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"
#include "viewmodels/teacher_subjects_viewmodel.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::scheduler {

namespace {

logging::SafeLoggerWrapper& logger() {
    static logging::SafeLoggerWrapper log = logging::get_scheduler_logger();
    return log;
}

// An absent id is in no set, so a subject without an id never counts as a main subject.
bool contains(const std::set<int>& ids, std::optional<int> id) { return id && ids.count(*id) > 0; }

}  // namespace

// --- storage snapshot --------------------------------------------------------

TeacherSelectorV2::StorageSnapshot::StorageSnapshot(TeacherSelectorV2& selector)
    : selector_(selector), owner_(!selector.snapshot_) {
    // Only the first snapshot creates the maps. One opened while they exist finds snapshot_ set,
    // becomes a non-owner and shares them.
    if (owner_) selector_.snapshot_ = std::make_unique<Snapshot>();
}

TeacherSelectorV2::StorageSnapshot::~StorageSnapshot() {
    // A nested non-owner leaves the maps alone, so the outer span keeps what it has read. The
    // owner must therefore outlive the nested ones, and the selector must outlive them all.
    if (owner_) selector_.snapshot_.reset();
}

// Without a snapshot the result sits in a single scratch buffer, so the reference holds only until
// the next call, even one for another teacher. With a snapshot it points into a map node, which
// later insertions do not move, and it holds until the snapshot ends.
const std::vector<TeacherSubject>& TeacherSelectorV2::groups_of(int teacher_id) {
    if (!snapshot_) {
        scratch_groups_ = teacher_subjects_vm->get_teacher_subjects_by_teacher(teacher_id);
        return scratch_groups_;
    }
    auto it = snapshot_->groups.find(teacher_id);
    if (it == snapshot_->groups.end())
        it = snapshot_->groups
                 .emplace(teacher_id, teacher_subjects_vm->get_teacher_subjects_by_teacher(teacher_id))
                 .first;
    return it->second;
}

// Turns the teacher's stored cells into a set of (day, period) pairs, so that is_free needs one
// look-up instead of a scan. The returned reference has the same lifetime as in groups_of.
const std::set<std::pair<int, int>>& TeacherSelectorV2::stored_periods_of(int teacher_id) {
    auto read = [&] {
        std::set<std::pair<int, int>> periods;
        // A cell lacking its day or period is filed under 0 for that part, so it does not match a
        // real day and a period counted from 1.
        for (const auto& cell : schedule_vm->get_teacher_schedule(teacher_id))
            periods.emplace(cell.day_id.value_or(0), cell.slot.value_or(0));
        return periods;
    };
    if (!snapshot_) {
        scratch_periods_ = read();
        return scratch_periods_;
    }
    auto it = snapshot_->periods.find(teacher_id);
    if (it == snapshot_->periods.end()) it = snapshot_->periods.emplace(teacher_id, read()).first;
    return it->second;
}

// --- construction, metadata and hour budgets --------------------------------

TeacherSelectorV2::TeacherSelectorV2(const SolverViewModels& view_models, std::optional<int> num_slots_in) {
    const SolverViewModels vms = view_models.completed();
    // The order matters from here on: building the hours cache reads through teacher_vm,
    // schedule_vm and teacher_subjects_vm, so these are set before it.
    teacher_vm = vms.teacher_vm;
    schedule_vm = vms.schedule_vm;
    teacher_subjects_vm = vms.teacher_subjects_vm;
    teacher_available_slot_vm = vms.teacher_available_slot_vm;
    school_vm = vms.school_vm;
    // Starts as an empty map, so that is_free and the hour charging can walk it before a caller
    // supplies accepted patterns.
    patterns = std::make_shared<Patterns>();
    teacher_hours_cache = _build_teacher_hours_cache();
    if (num_slots_in && *num_slots_in != 0) {
        num_slots = *num_slots_in;
    } else {
        const auto school = school_vm->get_single_school();
        if (!school) throw UserError<>(no_school_defined);
        // A school record without a period count gives 0, which is not an error here; only a
        // missing school throws.
        num_slots = school->total_slots_per_day.value_or(0);
    }
    // Runs after num_slots is settled, because the stored availability texts are parsed to that
    // many periods.
    _build_static_teacher_meta();
    classroom_vm = vms.classroom_vm;
}

// Reads teachers and their availability rows once. Later edits in storage do not reach
// teacher_meta until this runs again, and a rerun replaces records by id without removing those of
// teachers no longer listed.
void TeacherSelectorV2::_build_static_teacher_meta() {
    for (const auto& t : teacher_vm->get_all_teachers()) {
        TeacherMeta m;
        m.teacher = t;
        m.available_days = IdList(t.available_days).id_set();
        m.main_subject_ids = IdList(t.main_subject_ids).id_set();
        // An empty day set has size 0 and so scores 2, the same as one or two days; three or more
        // days score 1. The point favours teachers who are seldom present.
        m.days_score = m.available_days.size() <= 2 ? 2 : 1;
        if (t.study_major_id) m.study_major = whole_number(*t.study_major_id);
        // A day without a row gets no entry here, and is_teacher_available treats a missing entry
        // as no restriction.
        for (const auto& slot : teacher_available_slot_vm->get_slots_by_teacher(t.id.value_or(0)))
            m.slot_restrictions[slot.day_id] = _parse_available_slots(slot.available_slots, num_slots);
        teacher_meta.insert_or_assign(t.id.value_or(0), std::move(m));
    }
}

std::vector<bool> TeacherSelectorV2::_parse_available_slots(
    const std::optional<std::string>& available_string, int total_slots) {
    return TeacherAvailableSlot::period_flags(available_string, total_slots);
}

// Linear search that returns a copy. A teacher not in the summary gives an empty map, which the
// cache builder reads as nothing assigned.
GroupHours TeacherSelectorV2::_get_assigned_hours_for_teacher(
    const std::vector<TeacherAssignmentSummaryV2>& summary, int teacher_id) {
    for (const auto& entry : summary)
        if (entry.teacher.id == teacher_id) return entry.assigned_hours;
    return {};
}

// Starts from the allocated hours and takes off what the stored timetable already uses. With 10
// half-periods allocated and 4 stored, 6 are left; with 12 stored the result is held at 0.
// Patterns play no part here.
HoursCache TeacherSelectorV2::_build_teacher_hours_cache() {
    const auto summary = get_teachers_assignment_summary_v2();
    HoursCache cache;
    for (const auto& teacher : teacher_vm->get_all_teachers()) {
        const int id = teacher.id.value_or(0);
        // Creates the entry even for a teacher without groups, so the at() in update_teacher_hours
        // finds each teacher that was listed when the cache was built.
        GroupHours& budgets = cache[id];
        const auto assigned = _get_assigned_hours_for_teacher(summary, id);
        for (const auto& ts : teacher_subjects_vm->get_teacher_subjects_by_teacher(id)) {
            // The budgets and the summary share the group's subject_ids text as key, so the two
            // sides must use exactly the same text to meet.
            auto used = assigned.find(ts.subject_ids);
            budgets[ts.subject_ids] =
                std::max(0, ts.allocated_hours - (used == assigned.end() ? 0 : used->second));
        }
    }
    return cache;
}

std::optional<std::string> TeacherSelectorV2::_find_group_for_subject(std::optional<int> teacher_id,
                                                                      std::optional<int> subject_id) {
    if (!teacher_id || !subject_id) return std::nullopt;
    auto find = [&]() -> std::optional<std::string> {
        // The loop walks a reference from groups_of, so its body must not call groups_of again:
        // without a snapshot that would overwrite the vector being walked.
        for (const auto& ts : groups_of(*teacher_id)) {
            if (contains(IdList(ts.subject_ids).id_set(), subject_id)) return ts.subject_ids;
        }
        return std::nullopt;
    };
    if (!snapshot_) return find();
    const std::pair<int, int> key{*teacher_id, *subject_id};
    auto it = snapshot_->group_of.find(key);
    // The absent answer is stored too, so a teacher who does not have the subject is searched only
    // once per snapshot.
    if (it == snapshot_->group_of.end()) it = snapshot_->group_of.emplace(key, find()).first;
    return it->second;
}

// Subjects in one group share a budget, so hours taken for one of them also reduce what the others
// have left. Hours are in half-periods, as in the cache.
void TeacherSelectorV2::update_teacher_hours(int teacher_id, int hours, int subject_id) {
    const auto group = _find_group_for_subject(teacher_id, subject_id);
    // This test comes before at(), so an unknown teacher with no group for the subject returns
    // quietly instead of throwing.
    if (!group) return;
    GroupHours& budgets = teacher_hours_cache.at(teacher_id);
    auto it = budgets.find(*group);
    const int current = it == budgets.end() ? 0 : it->second;
    budgets[*group] = std::max(0, current - hours);
}

// Returns 0 for an unknown teacher, for a subject in none of his groups and for a used-up budget
// alike. Callers treat these the same way and pass the teacher over.
int TeacherSelectorV2::_get_remaining_hours_for_subject(int teacher_id, int subject_id) {
    auto teacher = teacher_hours_cache.find(teacher_id);
    if (teacher == teacher_hours_cache.end()) return 0;
    const auto group = _find_group_for_subject(teacher_id, subject_id);
    if (!group) return 0;
    auto it = teacher->second.find(*group);
    return it == teacher->second.end() ? 0 : it->second;
}

void TeacherSelectorV2::update_teacher_hours_cache(bool use_patterns) {
    if (!use_patterns) {
        // The rebuild reads storage directly and not through an open snapshot, and it drops
        // earlier deductions made by update_teacher_hours.
        teacher_hours_cache = _build_teacher_hours_cache();
        return;
    }
    // Tallies the halves used in the patterns first and subtracts them in one pass below. The
    // subtraction starts from the current budgets, so calling this twice without a rebuild between
    // charges the same lessons twice.
    std::map<int, GroupHours> used;
    for (const auto& [classroom_id, pattern] : *patterns) {
        for (const auto& [day_id, day_list] : pattern) {
            for (const auto& slot : day_list) {
                if (!slot) continue;
                const auto& e = *slot;
                // The teacher id can be dereferenced inside the branch because the look-up returns
                // absent when either id is missing. If teacher 7 holds both halves, his first
                // subject's group is charged 2; if 7 and 9 share the period, 7 is charged 1 here
                // and 9 is charged 1 below.
                if (auto group_1 = _find_group_for_subject(e.t_id_1, e.sub_id_1))
                    used[*e.t_id_1][*group_1] += (e.sub_id_2 && e.t_id_2 == e.t_id_1) ? 2 : 1;
                // Skipped when one teacher has both halves, since the 2 above already covers the
                // second one.
                if (e.sub_id_2 && e.t_id_2 != e.t_id_1) {
                    if (auto group_2 = _find_group_for_subject(e.t_id_2, e.sub_id_2))
                        used[*e.t_id_2][*group_2] += 1;
                }
            }
        }
    }
    for (auto& [teacher_id, budgets] : teacher_hours_cache) {
        auto teacher_used = used.find(teacher_id);
        // Only groups that already have a budget are changed. With 5 left and 3 used, 2 remain;
        // with 2 left and 3 used, 0 remain.
        for (auto& [group, hours] : budgets) {
            int spent = 0;
            if (teacher_used != used.end()) {
                auto g = teacher_used->second.find(group);
                if (g != teacher_used->second.end()) spent = g->second;
            }
            hours = std::max(0, hours - spent);
        }
    }
}

// --- assignment summary ------------------------------------------------------

std::vector<TeacherAssignmentSummaryV2> TeacherSelectorV2::get_teachers_assignment_summary_v2(
    std::optional<int> grade_id) {
    // Teachers and cells are read afresh on each call. The halves are counted over the whole
    // timetable first, so the grade filter further down removes teachers from the result without
    // changing anyone's count.
    const auto teachers = teacher_vm->get_all_teachers();
    const auto cells = schedule_vm->get_all_schedules();

    // Nothing is written while the summary is made, so one look-up per
    // (teacher, subject) answers for all its halves.
    std::map<std::pair<int, int>, std::optional<std::string>> group_of;
    std::map<int, GroupHours> tally;
    auto count_half = [&](const std::optional<int>& teacher_id, const std::optional<int>& subject_id) {
        // Both a missing id and 0 mean that this half is not taught, so neither is counted.
        if (!teacher_id || *teacher_id == 0 || !subject_id || *subject_id == 0) return;
        const std::pair<int, int> key{*teacher_id, *subject_id};
        auto it = group_of.find(key);
        if (it == group_of.end()) {
            const auto group = teacher_subjects_vm->get_teacher_subject(*teacher_id, *subject_id);
            it = group_of.emplace(key, group ? std::optional<std::string>(group->subject_ids) : std::nullopt)
                     .first;
        }
        // A half whose teacher has no group for the subject is left out of the tally, so it uses
        // up nobody's hours.
        if (it->second) ++tally[*teacher_id][*it->second];
    };
    for (const auto& cell : cells) {
        // The two halves are counted apart, so a cell with the same teacher and subject in both
        // adds 2 to that group.
        count_half(cell.teacher_id_1, cell.subject_id_1);
        count_half(cell.teacher_id_2, cell.subject_id_2);
    }

    std::vector<TeacherAssignmentSummaryV2> out;
    for (const auto& teacher : teachers) {
        if (grade_id && *grade_id != 0 &&
            IdList(teacher.forbidden_grade_ids).includes(*grade_id, IdList::Blank::no_id))
            continue;
        const int id = teacher.id.value_or(0);
        TeacherAssignmentSummaryV2 entry;
        entry.teacher = teacher;
        if (auto t = tally.find(id); t != tally.end()) entry.assigned_hours = t->second;
        // Walks the teacher's groups and not the tally, so a group with no stored lesson still
        // appears with its full allocation as remaining.
        for (const auto& ts : teacher_subjects_vm->get_teacher_subjects_by_teacher(id)) {
            entry.allocated_hours[ts.subject_ids] = ts.allocated_hours;
            auto used = entry.assigned_hours.find(ts.subject_ids);
            entry.remaining_hours[ts.subject_ids] =
                std::max(0, ts.allocated_hours - (used == entry.assigned_hours.end() ? 0 : used->second));
        }
        out.push_back(std::move(entry));
    }
    return out;
}

// --- candidates --------------------------------------------------------------

const TeacherMeta* TeacherSelectorV2::meta(int teacher_id) const { return teacher_meta.find(teacher_id); }

// Looked up anew on each call, so a changed class record is seen here, although a candidate list
// already cached for that class is not rebuilt.
std::optional<Classroom> TeacherSelectorV2::classroom_record(int classroom_id) {
    return classroom_vm->get_classroom(classroom_id);
}

// First stage: applies the rules that do not depend on the period or on hours left. The returned
// reference stays valid as the cache grows, because map nodes do not move.
const std::vector<StaticCandidate>& TeacherSelectorV2::_get_static_candidates_for_subject(
    const Subject& subject, int day_id, const std::optional<Classroom>& classroom_obj, bool force_assign) {
    const std::optional<int> grade_id = classroom_obj ? classroom_obj->grade_id : std::nullopt;
    const std::optional<int> class_id = classroom_obj ? classroom_obj->id : std::nullopt;
    // The subject enters the key by id alone, so a later change to its specialised flag or its
    // preferred majors does not show for a key already cached. The force flag is part of the key
    // because it lets in different teachers.
    const StaticKey key{subject.id, day_id, grade_id, class_id, force_assign ? 1 : 0};
    if (auto it = _subject_day_candidate_cache.find(key); it != _subject_day_candidate_cache.end())
        return it->second;

    const std::set<int> priorities = IdList(subject.study_major_priorities).id_set();
    // Ranked without copying the teachers; only the kept ten are copied.
    struct Ranked {
        const TeacherMeta* meta;
        int static_score;
        bool is_specialized;
        bool is_priority_major;
    };
    std::vector<Ranked> ranked;
    for (const auto& [teacher_id, m] : teacher_meta) {
        const Teacher& teacher = m.teacher;
        if (scheduler::is_grade_forbidden_for_teacher(classroom_obj, teacher)) continue;
        if (scheduler::is_classroom_forbidden_for_teacher(classroom_obj, teacher)) continue;
        // A teacher with no recorded days passes for any day, in line with is_free.
        if (!m.available_days.empty() && m.available_days.count(day_id) == 0) continue;
        const bool is_specialized = contains(m.main_subject_ids, subject.id);
        const std::optional<int>& study_major = m.study_major;
        const bool is_priority_major = study_major && *study_major != 0 && priorities.count(*study_major) > 0;
        // For a specialised subject only teachers with it as a main subject pass. Forcing also
        // admits those with a preferred study major, but still nobody else. For other subjects the
        // two flags affect only the score.
        if (subject.is_specialized) {
            if (!force_assign && !is_specialized) continue;
            if (force_assign && !is_specialized && !is_priority_major) continue;
        }
        // The day score adds only 1 or 2, so it orders teachers within a tier and never lifts one
        // into the next: main subject gives 11 or 12, preferred major 6 or 7, the rest 1 or 2.
        const int base = is_specialized ? 10 : is_priority_major ? 5 : 0;
        ranked.push_back({&m, base + m.days_score, is_specialized, is_priority_major});
    }
    // The stable sort keeps equal scores in teacher list order, so the cut to ten gives the same
    // result from run to run for the same data.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.static_score > b.static_score; });
    // The cut falls before hours and periods are looked at, so rank chooses only among these ten
    // for the given class, subject and day.
    if (ranked.size() > 10) ranked.resize(10);
    std::vector<StaticCandidate> candidates;
    candidates.reserve(ranked.size());
    for (const auto& r : ranked)
        candidates.push_back({r.meta->teacher, r.static_score, r.is_specialized, r.is_priority_major});
    return _subject_day_candidate_cache.emplace(key, std::move(candidates)).first->second;
}

std::vector<CandidateEntry> TeacherSelectorV2::rank(const Subject& subject, int day_id, int slot,
                                                    const std::optional<Classroom>& classroom,
                                                    bool force_assign) {
    // The pointers collected below refer to elements of this cached list, so it must stay
    // unchanged until the winners are copied out.
    const auto& statics = _get_static_candidates_for_subject(subject, day_id, classroom, force_assign);
    std::vector<CandidateEntry> ranked;
    if (statics.empty()) return ranked;
    // Ranked without copying the teachers; only the kept three are copied.
    std::vector<std::pair<const StaticCandidate*, double>> scored;
    scored.reserve(statics.size());
    for (const auto& candidate : statics) {
        const int teacher_id = candidate.teacher.id.value_or(0);
        const int remaining = _get_remaining_hours_for_subject(teacher_id, subject.id.value_or(0));
        // Needs at least one half-period left; a remainder of 1 passes even though a full period
        // uses 2.
        if (remaining <= 0) continue;
        if (!is_teacher_available(candidate.teacher, day_id, slot)) continue;
        // Each half-period left adds 0.5, so free hours can outweigh the tier: a main-subject
        // teacher with 12 and 6 left scores 15, while a preferred-major teacher with 7 and 20 left
        // scores 17.
        scored.emplace_back(&candidate, candidate.static_score + remaining * 0.5);
    }
    // Equal totals keep the order of the static list, so there the higher static score goes first.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    if (scored.size() > 3) scored.resize(3);
    ranked.reserve(scored.size());
    for (const auto& [candidate, score] : scored) ranked.push_back({candidate->teacher, score});
    return ranked;
}

std::vector<CandidateEntry> TeacherSelectorV2::get_available_teachers(const Subject& subject, int day_id,
                                                                      int slot, const Classroom& classroom,
                                                                      bool force_assign) {
    // Uses the class record as passed in, without reading it again, so its grade and id are what
    // the rules and the cache key see.
    return rank(subject, day_id, slot, classroom, force_assign);
}

std::vector<CandidateEntry> TeacherSelectorV2::get_available_teachers(const Subject& subject, int day_id,
                                                                      int slot, int classroom_id,
                                                                      bool force_assign) {
    return rank(subject, day_id, slot, classroom_record(classroom_id), force_assign);
}

bool TeacherSelectorV2::is_teacher_available(const Teacher& teacher, int day_id, int slot) {
    const int teacher_id = teacher.id.value_or(0);
    // A teacher without metadata has no restrictions to check and goes straight to is_free.
    if (const TeacherMeta* m = meta(teacher_id)) {
        auto restriction = m->slot_restrictions.find(day_id);
        if (restriction != m->slot_restrictions.end()) {
            const auto& flags = restriction->second;
            // Period 1 is flag 0. A period outside the stored flags is not blocked by them: with 6
            // flags, period 7 passes this test and is decided by is_free.
            const long index = slot - 1;
            if (index >= 0 && index < static_cast<long>(flags.size()) &&
                !flags[static_cast<std::size_t>(index)]) {
                logger().debug("معلم " + teacher.first_name.value_or("") + " " +
                               teacher.last_name.value_or("") + "  از تدریس در زنگ " + std::to_string(slot) +
                               " روز " + std::to_string(day_id) +
                               " منع شده است، می\u200cتوانید از تنظیمات معلم رفع محدودیت کنید.");
                return false;
            }
        }
    }
    return is_free(teacher, day_id, slot);
}

// Checks presence, then stored cells, then patterns. It ignores the per-period restrictions, which
// is_teacher_available tests before calling it.
bool TeacherSelectorV2::is_free(const Teacher& teacher, int day_id, int slot) {
    const int teacher_id = teacher.id.value_or(0);
    // The days as read once, while the record still has the text read then.
    const TeacherMeta* m = meta(teacher_id);
    // Stays true when the teacher has no days recorded, so a blank record means present on every
    // day.
    bool at_school = true;
    if (teacher.available_days && !teacher.available_days->empty()) {
        at_school = m && m->teacher.available_days == teacher.available_days
                        ? m->available_days.count(day_id) > 0
                        : IdList(teacher.available_days).includes(day_id, IdList::Blank::every_id);
    }
    if (!at_school) return false;
    if (stored_periods_of(teacher_id).count({day_id, slot}) > 0) return false;
    // Goes through the patterns of all classes, since a teacher busy in one class cannot take the
    // same period in another.
    for (const auto& [classroom_id, pattern] : *patterns) {
        auto day = pattern.find(day_id);
        if (day == pattern.end()) continue;
        const long index = slot - 1;
        // A period beyond the pattern's list for that day holds no lesson there, so it does not
        // block the teacher.
        if (index < 0 || index >= static_cast<long>(day->second.size())) continue;
        const auto& entry = day->second[static_cast<std::size_t>(index)];
        if (!entry) continue;
        // Holding either half makes the teacher busy for the whole period, so a half-period lesson
        // is not paired with a second one here. An absent teacher id matches nobody.
        if (entry->t_id_1 == teacher_id || entry->t_id_2 == teacher_id) return false;
    }
    return true;
}

// Asks whether some teacher with the subject as a main subject could take the period now. It walks
// the full teacher list and not the ranked candidates, so the cut to ten does not affect the
// answer, and it stops at the first match.
bool TeacherSelectorV2::_has_specialized_teacher(const Subject& subject, int day_id, int slot,
                                                 int classroom_id) {
    const auto classroom = classroom_record(classroom_id);
    for (const auto& teacher : teacher_vm->get_all_teachers()) {
        if (scheduler::is_grade_forbidden_for_teacher(classroom, teacher)) continue;
        if (scheduler::is_classroom_forbidden_for_teacher(classroom, teacher)) continue;
        if (!is_teacher_available(teacher, day_id, slot)) continue;
        if (_get_remaining_hours_for_subject(teacher.id.value_or(0), subject.id.value_or(0)) <= 0) continue;
        if (contains(IdList(teacher.main_subject_ids).id_set(), subject.id)) return true;
    }
    return false;
}

bool TeacherSelectorV2::_has_specialized_teacher(const Subject& subject, int day_id, int slot,
                                                 const Classroom& classroom) {
    // Only the id is passed on, so the class is read from storage again and other fields of the
    // given record are not used. A class without an id is looked up as 0.
    return _has_specialized_teacher(subject, day_id, slot, classroom.id.value_or(0));
}

// The group key is itself the list of subject ids, so parsing it gives the answer. The budgets are
// checked first, so a text that is not one of this teacher's groups yields an empty list.
std::vector<int> TeacherSelectorV2::_get_subject_ids_for_group(int teacher_id, const std::string& group_id) {
    auto teacher = teacher_hours_cache.find(teacher_id);
    if (teacher == teacher_hours_cache.end() || teacher->second.count(group_id) == 0) return {};
    return IdList(group_id).ids();
}

}  // namespace tavirel::scheduler
