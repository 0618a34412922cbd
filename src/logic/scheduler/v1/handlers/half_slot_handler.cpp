#include "logic/scheduler/v1/handlers/half_slot_handler.h"

#include "logic/scheduler/v1/handlers/full_slot_handler.h"
#include "logic/scheduler/v1/utils/scheduler_log.h"
#include "viewmodels/classroom_view_model.h"
#include "viewmodels/schedule_view_model.h"

namespace tavirel::scheduler::v1 {

namespace {

std::string text_of(const std::optional<std::string>& t) { return t.value_or(""); }

std::optional<Schedule> cell_at(const StructuredSchedule& schedule, int day_id, int slot) {
    const auto it = schedule.find(day_id);
    if (it == schedule.end()) return std::nullopt;
    for (const auto& cell : it->second)
        if (cell.slot == slot) return cell;
    return std::nullopt;
}

bool odd_and_positive(int hours) { return hours > 0 && hours % 2 != 0; }

}  // namespace

HalfSlotHandler::HalfSlotHandler(std::shared_ptr<ClassroomViewModel> classroom_vm,
                                 std::shared_ptr<ScheduleViewModel> schedule_vm,
                                 std::shared_ptr<TeacherViewModel> teacher_vm,
                                 std::shared_ptr<DayViewModel> day_vm,
                                 std::shared_ptr<SubjectViewModel> subject_vm, bool)
    : schedule_vm(schedule_vm),
      classroom_vm(classroom_vm),
      assignment_strategy(schedule_vm),
      subject_picker(schedule_vm, subject_vm),
      teacher_selector(teacher_vm, schedule_vm),
      updater(schedule_vm, true),
      continuer(schedule_vm, classroom_vm, teacher_vm, subject_vm, day_vm, teacher_selector, updater,
                assignment_strategy, true) {}

bool HalfSlotHandler::handle_half_subjects_first(const std::vector<Classroom>& classrooms, const Day& day,
                                                 int slot, int) {
    auto& logger = scheduler_log();
    const int day_id = day.id.value_or(0);
    const std::string day_name = text_of(day.name);
    const std::string period = std::to_string(slot);
    logger.info("\n📌 شروع بررسی دروس ترکیبی در روز " + day_name + " - زنگ " + period);

    for (const auto& c : classrooms) {
        const int c_id = c.id.value_or(0);
        const std::string c_name = text_of(c.name);
        const auto schedule = schedule_vm->get_structured_classroom_schedule(c_id);
        if (!schedule.count(day_id)) {
            logger.info("⛔ کلاس " + c_name + " برنامهای در روز " + day_name + " ندارد.");
            continue;
        }
        const auto e = cell_at(schedule, day_id, slot);
        if (!e || e->get_slot_status() != SlotStatus::BOTH_EMPTY) {
            logger.info("⏩ زنگ " + period + " در کلاس " + c_name + " قبلاً پر شده یا یافت نشد.");
            continue;
        }
        for (const auto& s : subject_picker.get_half_subject_candidates_by_slot(c_id, slot, day_id)) {
            const std::string s_name = text_of(s.name);
            const int r = schedule_vm->get_remained_hours(c_id, s.id.value_or(0));
            logger.info("🔎 بررسی درس " + s_name + " در کلاس " + c_name +
                        " (ساعت باقیمانده: " + std::to_string(r) + ")");
            if (AssignmentStrategy::should_fill_half_slot_s2(r)) {
                logger.info("✅ درس " + s_name + " در کلاس " + c_name +
                            " نیاز به تخصیص نصفی دارد. دنبال جفت میگردیم...");
                const auto p = assignment_strategy.find_compatible_half_subject(c_id, s.id.value_or(0));
                if (!p) {
                    logger.info("❌ برای درس " + s_name + " جفت مناسبی پیدا نشد.");
                    continue;
                }
                const std::string p_name = text_of(p->name);
                logger.info("👫 جفت پیدا شد: " + p_name);
                for (const auto& o : classrooms) {
                    if (o.id == c.id) continue;
                    if (!classroom_vm->is_calassroom_can_get_the_subject(o, *p) ||
                        !classroom_vm->is_calassroom_can_get_the_subject(o, s))
                        continue;
                    const int o_id = o.id.value_or(0);
                    const auto f =
                        cell_at(schedule_vm->get_structured_classroom_schedule(o_id), day_id, slot);
                    if (!f || f->get_slot_status() != SlotStatus::BOTH_EMPTY) continue;
                    if (!odd_and_positive(schedule_vm->get_remained_hours(o_id, p->id.value_or(0)))) continue;
                    if (!odd_and_positive(schedule_vm->get_remained_hours(o_id, s.id.value_or(0)))) continue;
                    const auto teacher_1 =
                        teacher_selector.find_available_teacher(s, day_id, slot, c, &continuer);
                    const auto teacher_2 =
                        teacher_selector.find_available_teacher(*p, day_id, slot, o, &continuer, teacher_1);
                    if (!teacher_1 || !teacher_2 || teacher_1->id == teacher_2->id) continue;
                    // Each teacher also teaches the other class for half the period.
                    if (!swap_respects_bans(c, o, *teacher_1, *teacher_2)) continue;
                    updater.update(*e, s.id, p->id, teacher_1->id, teacher_2->id);
                    updater.update(*f, p->id, s.id, teacher_2->id, teacher_1->id);
                    logger.info("🟢 تخصیص ترکیبی موفق:");
                    logger.info("   ↪ " + c_name + ": " + s_name + " + " + p_name);
                    logger.info("   ↪ " + text_of(o.name) + ": " + p_name + " + " + s_name);
                    continuer.continue_subject_allocation(s, teacher_1, day_id, c, slot);
                    continuer.continue_subject_allocation(*p, teacher_2, day_id, c, slot);
                    return true;
                }
                logger.info(
                    "⚠️ کلاس دوم برای ترکیب پیدا نشد. تلاش برای تخصیص "
                    "یکطرفه "
                    "در " +
                    c_name);
                const auto teacher_1 =
                    teacher_selector.find_available_teacher(s, day_id, slot, c, &continuer);
                const auto teacher_2 =
                    teacher_selector.find_available_teacher(*p, day_id, slot, c, &continuer, teacher_1);
                if (!teacher_1 || !teacher_2) {
                    logger.info("❌ معلمان برای تخصیص یکطرفه در " + c_name + " در دسترس نیستند.");
                    continue;
                }
                if (!teacher_selector.is_teacher_sustainable(*teacher_1, s, day_id) ||
                    !teacher_selector.is_teacher_sustainable(*teacher_2, *p, day_id))
                    logger.info(
                        "⚠️ هشدار: یکی از معلمان ممکن است در روزهای آینده نتواند "
                        "ادامه "
                        "دهد.");
                updater.update(*e, s.id, p->id, teacher_1->id, teacher_2->id);
                logger.info("🟢 تخصیص یکطرفه موفق در " + c_name + ": " + s_name + " + " +
                            p_name);
                continuer.continue_subject_allocation(s, teacher_1, day_id, c, slot);
                continuer.continue_subject_allocation(*p, teacher_2, day_id, c, slot);
                return true;
            }
            logger.info("✅ درس: " + s_name + " برای تخصیص به کلاس " + c_name +
                        " بصورت یک زنگ کامل انتخاب شد.");
            const auto teacher = teacher_selector.find_available_teacher(s, day_id, slot, c, &continuer);
            if (!teacher) continue;
            updater.update(*e, s.id, s.id, teacher->id, teacher->id);
            logger.info("✅ تخصیص کامل: " + s_name + " با معلم " + text_of(teacher->first_name) + " " +
                        text_of(teacher->last_name));
            continuer.continue_subject_allocation(s, teacher, day_id, c, slot);
            return true;
        }
    }
    logger.info("❌ هیچ ترکیب موفقی در زنگ " + period + " - روز " + day_name + " پیدا نشد.");
    return false;
}

}  // namespace tavirel::scheduler::v1
