#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "models/exam/exam_paper_delivery.h"
#include "repositories/classroom/classroom_repository_interface.h"
#include "repositories/exam/exam_paper_delivery/exam_paper_delivery_repository_interface.h"
#include "repositories/schedule/schedule_repository_interface.h"

namespace tavirel {

// A row the timetable fill wrote.
struct FilledDelivery {
    int classroom_id = 0;
    int subject_id = 0;
    int teacher_id = 0;

    bool operator==(const FilledDelivery&) const = default;
};

// Who takes delivery of the exam papers of each subject per classroom, and
// the fill of those rows from the weekly timetable.
class ExamPaperDeliveryViewModel {
public:
    ExamPaperDeliveryViewModel(std::shared_ptr<ExamPaperDeliveryRepositoryInterface> exam_paper_repo,
                               std::shared_ptr<ScheduleRepositoryInterface> schedule_repo,
                               std::shared_ptr<ClassroomRepositoryInterface> classroom_repo);

    void assign_teacher(int subject_id, int classroom_id, int teacher_id, std::optional<int> grade_id,
                        std::optional<int> major_id);
    std::optional<ExamPaperDelivery> get_by_subject_and_classroom(int subject_id, int classroom_id);
    // Deletes every stored row of the pair, whatever its major.
    void unassign(int subject_id, int classroom_id);
    std::vector<ExamPaperDelivery> get_all();
    // Returns the number of rows deleted.
    int delete_all();
    void delete_(int id);
    void delete_by_major(int major_id);
    // For every class of the school and subject it is taught that has no
    // row yet, writes the teacher of the first timetable half that holds
    // it, with the class's grade and major. Returns the rows written, in
    // order; rows that existed are never changed.
    std::vector<FilledDelivery> auto_fill_from_schedule();

private:
    std::shared_ptr<ExamPaperDeliveryRepositoryInterface> exam_paper_repo_;
    std::shared_ptr<ScheduleRepositoryInterface> schedule_repo_;
    std::shared_ptr<ClassroomRepositoryInterface> classroom_repo_;
};

}  // namespace tavirel
