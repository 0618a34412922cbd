/*
 * Decides whether a teacher can take a period by checking two edge limits of the day before the
 * inherited is_free test. read_day_restrictions fills day_restrictions from the restriction view
 * model for each teacher in teacher_meta, and is_teacher_available looks the limits up there
 * without asking the view model again. The table depends on teacher_meta, so both the constructor
 * and _build_static_teacher_meta end with that read.
 */
#include "logic/scheduler/v2/services_backup/teacher_selector_v2.h"

#include <string>

#include "utils/logging/setup_logger.h"
#include "viewmodels/teacher_day_restriction_viewmodel.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel::scheduler::v2::services_backup {

namespace {

logging::SafeLoggerWrapper& logger() {
    static logging::SafeLoggerWrapper log = logging::get_scheduler_logger();
    return log;
}

}  // namespace

TeacherSelectorV2::TeacherSelectorV2(const SolverViewModels& view_models, std::optional<int> num_slots_in,
                                     std::shared_ptr<TeacherDayRestrictionViewModel> restrictions)
    : scheduler::TeacherSelectorV2(view_models, num_slots_in),
      teacher_day_restriction_vm(std::move(restrictions)) {
    if (!teacher_day_restriction_vm)
        teacher_day_restriction_vm =
            std::make_shared<TeacherDayRestrictionViewModel>(teacher_available_slot_vm, school_vm);
    // The base constructor cannot reach this class's own rebuild, and the view model is not set
    // until now, so the first read happens here.
    read_day_restrictions();
}

void TeacherSelectorV2::_build_static_teacher_meta() {
    scheduler::TeacherSelectorV2::_build_static_teacher_meta();
    read_day_restrictions();
}

void TeacherSelectorV2::read_day_restrictions() {
    // Teachers no longer in teacher_meta must not keep old limits.
    day_restrictions.clear();
    for (const auto& [teacher_id, meta] : teacher_meta) {
        auto& days = day_restrictions[teacher_id];
        for (const auto& r : teacher_day_restriction_vm->get_restrictions_by_teacher(teacher_id))
            days[r.day_id] = {r.can_take_first_slot, r.can_take_last_slot};
    }
}

bool TeacherSelectorV2::is_teacher_available(const Teacher& teacher, int day_id, int slot) {
    const int teacher_id = teacher.id.value_or(0);
    DayRestriction limits;
    if (auto t = day_restrictions.find(teacher_id); t != day_restrictions.end())
        if (auto d = t->second.find(day_id); d != t->second.end()) limits = d->second;
    // Periods count from 1; with one period a day this check and the next apply to the same
    // period.
    if (slot == 1 && !limits.can_first) {
        logger().debug("معلم " + std::to_string(teacher_id) +
                       " از گرفتن زنگ اول روز منع شده است می\u200cتوانید از تنظیمات معلم لغو کنید. " +
                       std::to_string(day_id));
        return false;
    }
    if (slot == num_slots && !limits.can_last) {
        logger().debug("معلم " + std::to_string(teacher_id) +
                       " از گرفتن زنگ آخر روز منع شده است می\u200cتوانید از تنظیمات معلم لغو کنید " +
                       std::to_string(day_id));
        return false;
    }
    return is_free(teacher, day_id, slot);
}

}  // namespace tavirel::scheduler::v2::services_backup
