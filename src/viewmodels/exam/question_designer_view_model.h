#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/exam/question_designer.h"
#include "repositories/cache_manger/cache_manager_interface.h"
#include "repositories/classroom/classroom_repository_interface.h"
#include "repositories/exam/question_designer/question_designer_repository_interface.h"
#include "repositories/schedule/schedule_repository_interface.h"
#include "repositories/teacher/teacher_repository_interface.h"

namespace tavirel {

// Who designs the exam questions of each subject, grade and major, the fill
// from the weekly timetable and the footer of the designers' letters.
class QuestionDesignerViewModel {
public:
    static constexpr const char* cache_key = "question_designer_cache_key";

    QuestionDesignerViewModel(std::shared_ptr<QuestionDesignerRepositoryInterface> repo,
                              std::shared_ptr<CacheManagerInterface> cache,
                              std::shared_ptr<ScheduleRepositoryInterface> schedule_repo,
                              std::shared_ptr<TeacherRepositoryInterface> teacher_repo,
                              std::shared_ptr<ClassroomRepositoryInterface> classroom_repo);

    const std::string deadline_cache_key;
    const std::string term_cache_key;
    const std::string note_cache_key;

    std::vector<QuestionDesigner> get_all();
    std::optional<QuestionDesigner> get_by_subject_and_grade_and_major(int subject_id,
                                                                       std::optional<int> grade_id,
                                                                       std::optional<int> major_id);
    void assign_teacher(int subject_id, std::optional<int> grade_id, int teacher_id,
                        std::optional<int> major_id);
    void remove_assignment(int designer_id);
    // Removes every designer row of that subject, grade and major.
    void unassign(int subject_id, std::optional<int> grade_id, std::optional<int> major_id);
    void save_footer(const std::string& deadline, const std::string& term, const std::string& note);
    std::optional<std::string> get_deadline();
    std::optional<std::string> get_term();
    std::optional<std::string> get_note();
    void delete_all();
    void delete_by_major(int major_id);
    // For every subject and grade the timetable teaches (in classes of any
    // major) that the major has no designer for yet, writes the teacher with
    // the most halves of it among those who list it as a main subject, or
    // among all when none does; equal counts go to the one met first.
    // Returns the number of designers written.
    int auto_fill_from_schedule(int major_id);

private:
    std::shared_ptr<QuestionDesignerRepositoryInterface> question_design_repo_;
    std::shared_ptr<CacheManagerInterface> cache_;
    std::shared_ptr<ScheduleRepositoryInterface> schedule_repo_;
    std::shared_ptr<TeacherRepositoryInterface> teacher_repo_;
    std::shared_ptr<ClassroomRepositoryInterface> classroom_repo_;
};

}  // namespace tavirel
