#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/attendance.h"
#include "models/support/json_writer.h"
#include "repositories/attendance/attendance_repository_interface.h"

namespace tavirel {

// Students' absences, keyed by student, school month ("1" for مهر) and day.
class AttendanceViewModel {
public:
    explicit AttendanceViewModel(std::shared_ptr<AttendanceRepositoryInterface> attendance_repository);

    // The entry grids' toggle: removes the day's record when there is one,
    // else records the day with these values.
    void mark_attendance(int student_id, const std::string& month, int day, bool is_absent,
                         const std::optional<std::string>& note = std::nullopt);
    // What the entry grids save: every changed day set to its new state in
    // one transaction, so that saving again after a failure never flips a
    // day back.
    void save_absences(const std::vector<AbsenceState>& states);
    // Rewrites the record's justification; without a note the stored one
    // stays. False when no record has that id.
    bool update_justification(int attendance_id, bool is_justified,
                              const std::optional<std::string>& note = std::nullopt);
    // The per-student summary, each with `last_absent_date` ("12 آذر", or
    // "-" without a last absence).
    std::vector<json::Json> get_total_absences_per_student_sorted();
    // One student's absences with each month number turned into its name.
    std::vector<json::Json> get_all_absences_for_student(int student_id);

    void create_attendance(const Attendance& attendance);
    void update_attendance(int attendance_id, const Attendance& updated);
    void delete_attendance(int attendance_id);
    std::optional<Attendance> get_attendance_by_id(int attendance_id);
    std::vector<Attendance> get_all_attendances();
    std::optional<Attendance> get_by_student_and_day(int student_id, const std::string& month, int day);
    std::vector<Attendance> get_monthly_absences(const std::string& classroom_name, const std::string& month);
    std::vector<json::Json> get_absences_for_date(const std::string& month, int day);
    std::vector<json::Json> get_absences_by_month(const std::string& month);
    json::Json get_absence_counts_for_student(int student_id);

    const std::shared_ptr<AttendanceRepositoryInterface> repo;
};

}  // namespace tavirel
