#include "viewmodels/attendance_view_model.h"

#include "utils/attendance_constants.h"

namespace tavirel {

namespace {

// A stored month (text or number) as the text it is keyed by.
std::string month_text(const json::Json& month) {
    if (month.is_string()) return month.get<std::string>();
    if (month.is_number_integer()) return std::to_string(month.get<long long>());
    if (month.is_null()) return "";
    return month.dump();
}

const std::string* month_name(const std::string& number) {
    const auto& names = MONTH_NUMBER_TO_NAME();
    const auto it = names.find(number);
    return it == names.end() ? nullptr : &it->second;
}

}  // namespace

AttendanceViewModel::AttendanceViewModel(std::shared_ptr<AttendanceRepositoryInterface> attendance_repository)
    : repo(std::move(attendance_repository)) {}

void AttendanceViewModel::mark_attendance(int student_id, const std::string& month, int day, bool is_absent,
                                          const std::optional<std::string>& note) {
    if (const auto record = get_by_student_and_day(student_id, month, day); record && record->id) {
        delete_attendance(*record->id);
        return;
    }
    Attendance a;
    a.student_id = student_id;
    a.month = month;
    a.day = day;
    a.is_absent = is_absent;
    a.note = note;
    create_attendance(a);
}

void AttendanceViewModel::save_absences(const std::vector<AbsenceState>& states) {
    if (!states.empty()) repo->set_absences(states);
}

bool AttendanceViewModel::update_justification(int attendance_id, bool is_justified,
                                               const std::optional<std::string>& note) {
    auto record = get_attendance_by_id(attendance_id);
    if (!record) return false;
    record->is_justified = is_justified;
    if (note) record->note = note;
    update_attendance(attendance_id, *record);
    return true;
}

std::vector<json::Json> AttendanceViewModel::get_total_absences_per_student_sorted() {
    auto summary = repo->get_students_absence_summary();
    for (auto& entry : summary) {
        const std::string month = month_text(entry.value("last_absent_month", json::Json()));
        const json::Json day = entry.value("last_absent_day", json::Json());
        const bool has_day = !day.is_null() && !(day.is_number() && day.get<double>() == 0);
        if (!month.empty() && has_day) {
            const auto* name = month_name(month);
            entry["last_absent_date"] = month_text(day) + " " + (name ? *name : std::string());
        } else {
            entry["last_absent_date"] = "-";
        }
    }
    return summary;
}

std::vector<json::Json> AttendanceViewModel::get_all_absences_for_student(int student_id) {
    auto absences = repo->get_all_absences_for_student(student_id);
    for (auto& entry : absences)
        if (const auto* name = month_name(month_text(entry.value("month", json::Json()))))
            entry["month"] = *name;
    return absences;
}

void AttendanceViewModel::create_attendance(const Attendance& attendance) { repo->create(attendance); }

void AttendanceViewModel::update_attendance(int attendance_id, const Attendance& updated) {
    repo->update(attendance_id, updated);
}

void AttendanceViewModel::delete_attendance(int attendance_id) { repo->delete_(attendance_id); }

std::optional<Attendance> AttendanceViewModel::get_attendance_by_id(int attendance_id) {
    return repo->get_by_id(attendance_id);
}

std::vector<Attendance> AttendanceViewModel::get_all_attendances() { return repo->get_all(); }

std::optional<Attendance> AttendanceViewModel::get_by_student_and_day(int student_id,
                                                                      const std::string& month, int day) {
    return repo->get_by_student_and_date(student_id, month, day);
}

std::vector<Attendance> AttendanceViewModel::get_monthly_absences(const std::string& classroom_name,
                                                                  const std::string& month) {
    return repo->get_monthly_absences(classroom_name, month);
}

std::vector<json::Json> AttendanceViewModel::get_absences_for_date(const std::string& month, int day) {
    return repo->get_absences_for_date(month, day);
}

std::vector<json::Json> AttendanceViewModel::get_absences_by_month(const std::string& month) {
    return repo->get_absences_by_month(month);
}

json::Json AttendanceViewModel::get_absence_counts_for_student(int student_id) {
    return repo->get_absence_counts_for_student(student_id);
}

}  // namespace tavirel
