/*
 * Sits between its callers and the school repository: most calls pass straight through, while a
 * few add rules of their own. Those rules cover the fallback for a school's name, the errors
 * raised when the daily slot count is missing, and the list of working days. The object keeps no
 * school data between calls, so each question goes to the repository again.
 */
#include "viewmodels/school_view_model.h"

#include <stdexcept>
#include <utility>

#include "models/support/user_error.h"

namespace tavirel {

namespace {

// The names of the timetable's working days. They are this view-model's own
// and differ from the Days table in Sunday, which has no joiner here.
const std::map<int, std::string>& six_day_week() {
    // Built on first use and then shared, so callers that need a different week must change a
    // copy. The joiner is written as an escape because it cannot be seen in the text.
    static const std::map<int, std::string> days = {
        {1, "شنبه"}, {2, "یکشنبه"}, {3, "دوشنبه"}, {4, "سه\u200cشنبه"}, {5, "چهارشنبه"}, {6, "پنجشنبه"},
    };
    return days;
}

}  // namespace

SchoolViewModel::SchoolViewModel(std::shared_ptr<SchoolRepositoryInterface> repo) : repo_(std::move(repo)) {}

bool SchoolViewModel::is_elementary_school(const School& school) const {
    return school.stage_id == elementary_stage_id;
}

std::vector<School> SchoolViewModel::get_all_schools() { return repo_->get_all(); }

std::optional<School> SchoolViewModel::get_single_school() { return repo_->get_single_school(); }

std::optional<School> SchoolViewModel::get_school(int school_id) { return repo_->get_by_id(school_id); }

std::optional<int> SchoolViewModel::add_school_or_update_admin_data(const School& entity) {
    return repo_->add_school_or_update_admin_data(entity);
}

void SchoolViewModel::add_school(std::optional<int> stage_id, std::optional<std::string> name,
                                 std::optional<std::string> code, std::optional<std::string> admin_mobile,
                                 std::optional<int> total_slots_per_day,
                                 std::optional<std::string> admin_name,
                                 std::optional<std::string> academic_year, std::optional<std::string> type,
                                 bool is_including_thursday) {
    // The values fill School by position, so their order must follow its fields; two swapped
    // strings would still compile. The id stays empty because a new school has none yet.
    repo_->create(School{std::nullopt, stage_id, std::move(name), std::move(code), std::move(admin_mobile),
                         total_slots_per_day, std::move(admin_name), std::move(academic_year),
                         std::move(type), is_including_thursday});
}

void SchoolViewModel::update_school(int school_id, std::optional<int> stage_id,
                                    std::optional<std::string> name, std::optional<std::string> code,
                                    std::optional<std::string> admin_mobile,
                                    std::optional<int> total_slots_per_day,
                                    std::optional<std::string> admin_name,
                                    std::optional<std::string> academic_year, std::optional<std::string> type,
                                    bool is_including_thursday) {
    // The id is given twice, as the record to update and inside the new value, so the two agree.
    repo_->update(school_id, School{school_id, stage_id, std::move(name), std::move(code),
                                    std::move(admin_mobile), total_slots_per_day, std::move(admin_name),
                                    std::move(academic_year), std::move(type), is_including_thursday});
}

void SchoolViewModel::delete_school(int school_id) { repo_->delete_(school_id); }

std::string SchoolViewModel::get_school_name(int school_id) {
    const auto school = get_school(school_id);
    // An unknown id yields unknown_name, whereas a school that exists without a name yields an
    // empty string.
    if (!school) return unknown_name;
    return school->name.value_or("");
}

// Throws a user error instead of returning a default, with separate messages for no school at all
// and for a school without a slot count. Callers therefore get a number that was really stored.
int SchoolViewModel::get_total_slots_per_day() {
    auto school = get_single_school();
    if (!school) throw UserError<>(no_school_defined);
    if (!school->total_slots_per_day) throw UserError<>("برای مدرسه تعداد زنگ\u200cهای روز ثبت نشده است.");
    return *school->total_slots_per_day;
}

bool SchoolViewModel::is_school_setup_complete() { return get_single_school().has_value(); }

std::map<int, std::string> SchoolViewModel::get_school_work_days(const School& school) const {
    // A copy, so that removing a day leaves the shared map whole for the next call.
    std::map<int, std::string> days = six_day_week();
    // Key 6 is Thursday, the last entry; without it keys 1 to 5 remain and need no renumbering.
    if (!school.is_including_thursday) days.erase(6);
    return days;
}

}  // namespace tavirel
