/*
 * Declares the storage of absences behind the attendance interface. Single-row lookups and the
 * class's monthly list come back as Attendance records, while the report queries return JSON maps
 * ready for display. The class declares no fields of its own, so it keeps no rows between calls.
 */
#pragma once

#include "repositories/attendance/attendance_repository_interface.h"

namespace tavirel {

class AttendanceRepository : public AttendanceRepositoryInterface {
public:
    std::optional<Attendance> get_by_student_and_date(int student_id, const std::string& month,
                                                      int day) override;
    // Returns the id of the new row (a replaced row's id is not kept).
    int create(const Attendance& attendance) override;
    // The id must be a current one: create() replaces the row of the same student, month and day,
    // and an id read before that no longer names it.
    void update(int entity_id, const Attendance& updated) override;
    void delete_(int entity_id) override;
    std::optional<Attendance> get_by_id(int entity_id) override;
    // Not part of the interface, so it can be called only through this concrete class.
    std::optional<Attendance> get_by_student_and_day(int student_id, const std::string& month, int day);
    std::vector<Attendance> get_all() override;
    std::vector<Attendance> search(const SearchArgs& kwargs) override;
    std::vector<Attendance> get_monthly_absences(const std::string& classroom_name,
                                                 const std::string& month) override;
    // An attendance row has no name: always the absent value.
    std::optional<Attendance> get_by_name(const std::string& entity_name) override;
    std::vector<json::Json> get_students_absence_summary() override;
    std::vector<json::Json> get_all_absences_for_student(int student_id) override;
    std::vector<json::Json> get_absences_for_date(const std::string& month, const db::Value& day) override;
    std::vector<json::Json> get_absences_by_month(const std::string& month) override;
    json::Json get_absence_counts_for_student(int student_id) override;
    void set_absences(const std::vector<AbsenceState>& states) override;
};

}  // namespace tavirel
