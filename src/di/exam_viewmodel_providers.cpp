/*
 * Hands out the exam view-models, building each on its first request and returning the same object
 * from then on. A provider gives DIContainer::get a fixed key and a factory; the factory runs when
 * the key is absent, and asks the repository providers for what the constructor needs. Those calls
 * enter the container again from inside a factory, which works because its lock is recursive.
 * View-models that need the same repository thus share one instance of it.
 */
#include "di/exam_viewmodel_providers.h"

#include "di/repository_providers.h"
#include "viewmodels/exam/exam_paper_delivery_view_model.h"
#include "viewmodels/exam/exam_schedule_view_model.h"
#include "viewmodels/exam/exam_supervisors_view_model.h"
#include "viewmodels/exam/question_designer_view_model.h"
#include "viewmodels/exam/seat_assignment_view_model.h"

namespace tavirel {

// Suppliers one statement at a time, in the constructor's order.

std::shared_ptr<ExamScheduleViewModel> get_exam_schedule_viewmodel() {
    // The stored pointer is cast back with std::any_cast to exactly this type, so another T under
    // the same key would throw std::bad_any_cast.
    return DIContainer::get<ExamScheduleViewModel>("ExamScheduleViewModel", [] {
        auto schedule_repo = get_exam_schedule_repository();
        auto item_repo = get_exam_schedule_item_repository();
        return std::make_shared<ExamScheduleViewModel>(schedule_repo, item_repo);
    });
}

std::shared_ptr<ExamSupervisorsViewModel> get_exam_supervisors_viewmodel() {
    return DIContainer::get<ExamSupervisorsViewModel>("ExamSupervisorsViewModel", [] {
        // C++ leaves the order of evaluating call arguments open; named locals fix the order in
        // which repositories not yet stored are created.
        auto item_repo = get_exam_schedule_item_repository();
        auto supervisor_repo = get_exam_supervisor_repository();
        auto teacher_repo = get_teacher_repository();
        auto schedule_repo = get_schedule_repository();
        auto cache = get_cache_manager_repository();
        return std::make_shared<ExamSupervisorsViewModel>(item_repo, supervisor_repo, teacher_repo,
                                                          schedule_repo, cache);
    });
}

std::shared_ptr<QuestionDesignerViewModel> get_question_designer_viewmodel() {
    return DIContainer::get<QuestionDesignerViewModel>("QuestionDesignerViewModel", [] {
        auto repo = get_question_designer_repository();
        auto cache = get_cache_manager_repository();
        auto schedule_repo = get_schedule_repository();
        auto teacher_repo = get_teacher_repository();
        auto classroom_repo = get_classroom_repository();
        return std::make_shared<QuestionDesignerViewModel>(repo, cache, schedule_repo, teacher_repo,
                                                           classroom_repo);
    });
}

std::shared_ptr<ExamPaperDeliveryViewModel> get_exam_paper_delivery_viewmodel() {
    return DIContainer::get<ExamPaperDeliveryViewModel>("ExamPaperDeliveryViewModel", [] {
        auto exam_paper_repo = get_exam_paper_delivery_repository();
        auto schedule_repo = get_schedule_repository();
        auto classroom_repo = get_classroom_repository();
        return std::make_shared<ExamPaperDeliveryViewModel>(exam_paper_repo, schedule_repo, classroom_repo);
    });
}

std::shared_ptr<SeatAssignmentViewModel> get_seat_assigment_viewmodel() {
    return DIContainer::get<SeatAssignmentViewModel>("SeatAssignmentViewModel", [] {
        // With a single argument there is no order to fix, so the call is nested.
        return std::make_shared<SeatAssignmentViewModel>(get_seat_assignment_repository());
    });
}

}  // namespace tavirel
