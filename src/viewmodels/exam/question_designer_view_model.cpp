/*
 * Assigns question designers to a subject, grade and major through the repository, one by one or
 * in bulk from the weekly timetable. The bulk fill uses the same lookup and save calls as the
 * single assignment, so both work on the same rows. The footer texts go another way: they sit in
 * the cache under three keys, written together and read one at a time. No designers are held in
 * this object, so a read goes to the repository.
 */
#include "viewmodels/exam/question_designer_view_model.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "models/support/id_list.h"
#include "models/support/insertion_ordered_map.h"
#include "viewmodels/exam/footer_texts.h"

namespace tavirel {

QuestionDesignerViewModel::QuestionDesignerViewModel(
    std::shared_ptr<QuestionDesignerRepositoryInterface> repo, std::shared_ptr<CacheManagerInterface> cache,
    std::shared_ptr<ScheduleRepositoryInterface> schedule_repo,
    std::shared_ptr<TeacherRepositoryInterface> teacher_repo,
    std::shared_ptr<ClassroomRepositoryInterface> classroom_repo)
    : deadline_cache_key(std::string(cache_key) + "_date"),
      term_cache_key(std::string(cache_key) + "-term"),
      note_cache_key(std::string(cache_key) + "-note"),
      question_design_repo_(std::move(repo)),
      cache_(std::move(cache)),
      schedule_repo_(std::move(schedule_repo)),
      teacher_repo_(std::move(teacher_repo)),
      classroom_repo_(std::move(classroom_repo)) {}

std::vector<QuestionDesigner> QuestionDesignerViewModel::get_all() {
    return question_design_repo_->get_all();
}

std::optional<QuestionDesigner> QuestionDesignerViewModel::get_by_subject_and_grade_and_major(
    int subject_id, std::optional<int> grade_id, std::optional<int> major_id) {
    return question_design_repo_->get_by_subject_and_grade_and_major(subject_id, grade_id, major_id);
}

// The repository takes the teacher before the major; both are plain numbers, so swapped arguments
// would still compile.
void QuestionDesignerViewModel::assign_teacher(int subject_id, std::optional<int> grade_id, int teacher_id,
                                               std::optional<int> major_id) {
    question_design_repo_->save_or_update(subject_id, grade_id, teacher_id, major_id);
}

void QuestionDesignerViewModel::remove_assignment(int designer_id) {
    question_design_repo_->delete_(designer_id);
}

void QuestionDesignerViewModel::unassign(int subject_id, std::optional<int> grade_id,
                                         std::optional<int> major_id) {
    // An older file may hold several rows of one key; none may come back.
    while (const auto stored =
               question_design_repo_->get_by_subject_and_grade_and_major(subject_id, grade_id, major_id)) {
        // A row without an id cannot be deleted, and the lookup would keep returning it, so the
        // loop has to end here.
        if (!stored->id) break;
        question_design_repo_->delete_(*stored->id);
    }
}

// An empty text is saved as it is, but load_footer_text reads it back as absent, so saving empty
// texts clears the footer for the getters.
void QuestionDesignerViewModel::save_footer(const std::string& deadline, const std::string& term,
                                            const std::string& note) {
    cache_->save(deadline_cache_key, deadline);
    cache_->save(term_cache_key, term);
    cache_->save(note_cache_key, note);
}

std::optional<std::string> QuestionDesignerViewModel::get_deadline() {
    return load_footer_text(*cache_, deadline_cache_key);
}

std::optional<std::string> QuestionDesignerViewModel::get_term() {
    return load_footer_text(*cache_, term_cache_key);
}

std::optional<std::string> QuestionDesignerViewModel::get_note() {
    return load_footer_text(*cache_, note_cache_key);
}

void QuestionDesignerViewModel::delete_all() { question_design_repo_->delete_all(); }

void QuestionDesignerViewModel::delete_by_major(int major_id) {
    question_design_repo_->delete_by_major(major_id);
}

// Tallies the whole timetable in memory first, then writes the missing designers. For example, if
// teacher 7 has five halves of a subject and teacher 9 has two, but only 9 lists it as a main
// subject, 9 is written; if neither lists it, 7 is.
int QuestionDesignerViewModel::auto_fill_from_schedule(int major_id) {
    const auto all_teachers = teacher_repo_->get_all();
    const auto all_schedules = schedule_repo_->get_all();

    std::unordered_map<int, std::vector<int>> teacher_specialties;
    for (const auto& teacher : all_teachers)
        if (teacher.id) teacher_specialties[*teacher.id] = IdList(teacher.main_subject_ids).ids();

    // The class of a cell is read once per call, not once per half.
    std::unordered_map<int, std::optional<Classroom>> classrooms;
    // An id without a class is remembered too, as an empty optional, so it is not looked up again.
    // The returned reference stays valid while the map grows, since unordered_map does not move
    // its elements.
    auto classroom_of = [&](int classroom_id) -> const std::optional<Classroom>& {
        auto it = classrooms.find(classroom_id);
        if (it == classrooms.end())
            it = classrooms.emplace(classroom_id, classroom_repo_->get_by_id(classroom_id)).first;
        return it->second;
    };

    using Key = std::pair<int, std::optional<int>>;  // subject, grade
    // Both maps keep the order first met, which settles equal counts and the order of writing
    // below; a hash map would leave both to the hash.
    InsertionOrderedMap<Key, InsertionOrderedMap<int, int>> teaching_data;
    for (const auto& cell : all_schedules) {
        if (!cell.classrooms_id) continue;
        const std::pair<std::optional<int>, std::optional<int>> halves[] = {
            {cell.subject_id_1, cell.teacher_id_1}, {cell.subject_id_2, cell.teacher_id_2}};
        for (const auto& [subject_id, teacher_id] : halves) {
            // The halves count separately: a cell with the same subject and teacher in both adds
            // two, and a half lacking either adds nothing. An id of 0 counts as absent.
            if (!subject_id || !teacher_id || *subject_id == 0 || *teacher_id == 0) continue;
            // Every class of the grade counts, whatever its major.
            const auto& classroom = classroom_of(*cell.classrooms_id);
            if (!classroom) continue;
            ++teaching_data[Key{*subject_id, classroom->grade_id}][*teacher_id];
        }
    }

    int auto_filled_count = 0;
    for (const auto& [key, teacher_hours] : teaching_data) {
        const auto& [subject_id, grade_id] = key;
        // A designer already stored for this major is kept and not counted.
        if (question_design_repo_->get_by_subject_and_grade_and_major(subject_id, grade_id, major_id))
            continue;

        // A teacher id missing from the teacher list is no specialist, but can still be chosen
        // when the subject has none.
        auto is_specialist = [&](int teacher_id) {
            auto it = teacher_specialties.find(teacher_id);
            return it != teacher_specialties.end() &&
                   std::find(it->second.begin(), it->second.end(), subject_id) != it->second.end();
        };
        const bool any_specialist =
            std::any_of(teacher_hours.begin(), teacher_hours.end(),
                        [&](const auto& entry) { return is_specialist(entry.first); });
        std::optional<std::pair<int, int>> best;  // teacher, count
        for (const auto& [teacher_id, count] : teacher_hours) {
            if (any_specialist && !is_specialist(teacher_id)) continue;
            if (!best || count > best->second) best = std::pair{teacher_id, count};
        }
        // best is set by now: an inner map is created together with its first teacher, and when
        // any_specialist is true at least one entry passes the filter.
        question_design_repo_->save_or_update(subject_id, grade_id, best->first, major_id);
        ++auto_filled_count;
    }
    return auto_filled_count;
}

}  // namespace tavirel
