/*
 * Keeps the record of which teacher receives the papers of a subject in a classroom, and can fill
 * it from the timetable. Single reads and writes go straight to the delivery repository; the fill
 * reads the timetable cells, looks up their classrooms and writes through assign_teacher, the same
 * path as a manual assignment. The pair of subject and classroom is the key used to look a row up,
 * to clear the pair and to decide whether the fill may write.
 */
#include "viewmodels/exam/exam_paper_delivery_view_model.h"

#include <unordered_map>
#include <utility>

namespace tavirel {

ExamPaperDeliveryViewModel::ExamPaperDeliveryViewModel(
    std::shared_ptr<ExamPaperDeliveryRepositoryInterface> exam_paper_repo,
    std::shared_ptr<ScheduleRepositoryInterface> schedule_repo,
    std::shared_ptr<ClassroomRepositoryInterface> classroom_repo)
    : exam_paper_repo_(std::move(exam_paper_repo)),
      schedule_repo_(std::move(schedule_repo)),
      classroom_repo_(std::move(classroom_repo)) {}

void ExamPaperDeliveryViewModel::assign_teacher(int subject_id, int classroom_id, int teacher_id,
                                                std::optional<int> grade_id, std::optional<int> major_id) {
    exam_paper_repo_->save_or_update(subject_id, classroom_id, teacher_id, grade_id, major_id);
}

std::optional<ExamPaperDelivery> ExamPaperDeliveryViewModel::get_by_subject_and_classroom(int subject_id,
                                                                                          int classroom_id) {
    return exam_paper_repo_->get_by_subject_and_classroom(subject_id, classroom_id);
}

void ExamPaperDeliveryViewModel::unassign(int subject_id, int classroom_id) {
    // One lookup gives one row, so it is repeated until none is left. A row without an id cannot
    // be deleted and would be found again forever, hence the return.
    while (auto row = exam_paper_repo_->get_by_subject_and_classroom(subject_id, classroom_id)) {
        if (!row->id) return;
        exam_paper_repo_->delete_(*row->id);
    }
}

std::vector<ExamPaperDelivery> ExamPaperDeliveryViewModel::get_all() { return exam_paper_repo_->get_all(); }

int ExamPaperDeliveryViewModel::delete_all() { return exam_paper_repo_->delete_all(); }

void ExamPaperDeliveryViewModel::delete_(int id) { exam_paper_repo_->delete_(id); }

void ExamPaperDeliveryViewModel::delete_by_major(int major_id) {
    exam_paper_repo_->delete_by_major(major_id);
}

std::vector<FilledDelivery> ExamPaperDeliveryViewModel::auto_fill_from_schedule() {
    const auto all_schedules = schedule_repo_->get_all();
    std::vector<FilledDelivery> filled;
    // A class has many cells; read each class once.
    std::unordered_map<int, std::optional<Classroom>> classrooms;
    for (const auto& cell : all_schedules) {
        if (!cell.classrooms_id) continue;
        const int classroom_id = *cell.classrooms_id;
        auto it = classrooms.find(classroom_id);
        // An id with no classroom is cached as an empty optional as well, so it is looked up once
        // and its cells are skipped below.
        if (it == classrooms.end())
            it = classrooms.emplace(classroom_id, classroom_repo_->get_by_id(classroom_id)).first;
        const auto& classroom = it->second;
        if (!classroom) continue;
        const std::pair<std::optional<int>, std::optional<int>> halves[] = {
            {cell.subject_id_1, cell.teacher_id_1}, {cell.subject_id_2, cell.teacher_id_2}};
        for (const auto& [subject_id, teacher_id] : halves) {
            // An id of 0 counts as no subject or teacher, like an absent one.
            if (!subject_id || !teacher_id || *subject_id == 0 || *teacher_id == 0) continue;
            // Asked afresh every time, so a row this call wrote wins over
            // later halves of the same subject and class.
            if (exam_paper_repo_->get_by_subject_and_classroom(*subject_id, classroom_id)) continue;
            // If class 5 has subject 3 with teacher 7 in one cell and subject 3 with teacher 9 in
            // a later one, only {5, 3, 7} is written.
            assign_teacher(*subject_id, classroom_id, *teacher_id, classroom->grade_id, classroom->major_id);
            filled.push_back({classroom_id, *subject_id, *teacher_id});
        }
    }
    return filled;
}

}  // namespace tavirel
