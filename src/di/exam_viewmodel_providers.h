#pragma once

// The shared view-models of the exams page, each stored under its class
// name and built over the shared repositories.

#include <memory>

namespace tavirel {

class ExamScheduleViewModel;
class ExamSupervisorsViewModel;
class QuestionDesignerViewModel;
class ExamPaperDeliveryViewModel;
class SeatAssignmentViewModel;

std::shared_ptr<ExamScheduleViewModel> get_exam_schedule_viewmodel();
std::shared_ptr<ExamSupervisorsViewModel> get_exam_supervisors_viewmodel();
std::shared_ptr<QuestionDesignerViewModel> get_question_designer_viewmodel();
std::shared_ptr<ExamPaperDeliveryViewModel> get_exam_paper_delivery_viewmodel();
std::shared_ptr<SeatAssignmentViewModel> get_seat_assigment_viewmodel();

}  // namespace tavirel
