#pragma once

#include <string>
#include <vector>

#include "models/attendance.h"
#include "models/support/json_writer.h"
#include "repositories/base_repository.h"

namespace tavirel {

// The state one day of one student should have after a save.
struct AbsenceState {
    int student_id = 0;
    std::string month;
    int day = 0;
    bool is_absent = false;
};

// Storage of absences. Besides the base operations it answers the absence
// queries of the entry grids, the absence list and the absence reports.
class AttendanceRepositoryInterface : public BaseRepository<Attendance> {
public:
    virtual std::optional<Attendance> get_by_student_and_date(int student_id, const std::string& month,
                                                              int day) = 0;
    // Adds the row, replacing the student's row of that month and day.
    int create(const Attendance& attendance) override = 0;
    // The absent days, in that month, of the students of that class.
    virtual std::vector<Attendance> get_monthly_absences(const std::string& classroom_name,
                                                         const std::string& month) = 0;
    // One map per student with absences: student_id, name, last_name, code,
    // classroom_name, total_absences, last_absent_month, last_absent_day;
    // the most recent last absence first.
    virtual std::vector<json::Json> get_students_absence_summary() = 0;
    // One map per absent day (month, day, is_justified, note), in school
    // order.
    virtual std::vector<json::Json> get_all_absences_for_student(int student_id) = 0;
    // One map per student absent that day, by class name, then first name.
    // day may be the integer or its decimal text.
    virtual std::vector<json::Json> get_absences_for_date(const std::string& month, const db::Value& day) = 0;
    // One map per student absent in that month, with the list of days, the
    // notes joined and whether any absence was justified.
    virtual std::vector<json::Json> get_absences_by_month(const std::string& month) = 0;
    // Brings every listed day to its state in one transaction: an absent day
    // gets an unjustified absence without note unless one is stored, a
    // present day loses its record. Saving the same states again changes
    // nothing, and a failure leaves every day as it was.
    virtual void set_absences(const std::vector<AbsenceState>& states) = 0;
    // {"justified": n, "unjustified": m}
    virtual json::Json get_absence_counts_for_student(int student_id) = 0;
};

}  // namespace tavirel
