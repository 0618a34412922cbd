#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "models/score.h"
#include "models/student.h"
#include "models/support/json_writer.h"
#include "models/support/user_error.h"
#include "repositories/attendance/attendance_repository_interface.h"
#include "repositories/classroom_from_students/classroom_from_students_interface.h"
#include "repositories/discipline_step/discipline_step_repository_interface.h"
#include "repositories/score/score_repository_interface.h"
#include "repositories/student/student_repository_interface.h"
#include "repositories/subject/subject_repository_interface.h"

namespace tavirel {

// The whole-school report over a period of Jalali days.
struct SchoolReport {
    struct DateRange {
        std::string from;  // as the caller gave them
        std::string to;
        std::vector<std::string> months;  // month names, by code point
    };
    struct Summary {
        int total_students = 0;
        int total_absences = 0;
        int recurrent_absentees = 0;
        int active_students = 0;
        int inactive_students = 0;
        // Two decimals; the integer 0 when no score was expected.
        json::Json score_coverage_percent = 0;
        int discipline_cases = 0;
    };
    struct Absence {
        Student student;
        std::string month;
        std::optional<int> day;
        std::optional<std::string> classroom;
        std::optional<std::string> note;
        bool justified = false;
    };
    struct RecurrentAbsentee {
        Student student;
        int count = 0;
        std::optional<std::string> classroom;
    };
    struct Absences {
        int total = 0;
        std::vector<RecurrentAbsentee> recurrent;
        std::vector<Absence> all;
    };
    struct Activity {
        std::vector<Student> active;
        std::vector<Student> inactive;
    };
    struct SubjectCoverage {
        int subject_id = 0;
        std::string name;
        json::Json coverage = 0;  // two decimals, or the integer 0
    };
    struct Scores {
        // One entry per subject, so that two subjects of one name stay two.
        std::vector<SubjectCoverage> subjects_coverage;
        json::Json overall_coverage = 0;  // not rounded
    };
    struct DisciplineCase {
        Student student;
        std::optional<std::string> step_title;
        std::optional<std::string> description;
        std::optional<int> step_number;
        std::optional<std::string> completed_at;
    };
    struct Discipline {
        std::vector<DisciplineCase> cases;
        std::vector<Student> students_involved;
    };

    DateRange date_range;
    Summary summary;
    Absences absences;
    Activity activity;
    Scores scores;
    Discipline discipline;
};

// Thrown for a period bound that is no "YYYY/MM/DD" Jalali date.
class ReportDateError : public UserError<std::invalid_argument> {
public:
    ReportDateError() : UserError("فرمت تاریخ نامعتبر. از YYYY/MM/DD استفاده کنید.") {}
};

class SchoolReportViewModel {
public:
    // Expected scores per student, subject and month.
    static constexpr int scores_per_month = 5;

    // Without the derived classes every subject is expected of every
    // student.
    SchoolReportViewModel(std::shared_ptr<StudentRepositoryInterface> student_repo,
                          std::shared_ptr<ScoreRepositoryInterface> score_repo,
                          std::shared_ptr<AttendanceRepositoryInterface> attendance_repo,
                          std::shared_ptr<DisciplineStepRepositoryInterface> discipline_repo,
                          std::shared_ptr<SubjectRepositoryInterface> subject_repo,
                          std::shared_ptr<ClassroomFromStudentsRepositoryInterface> classroom_repo = nullptr);

    // The names of the months the period touches (by code point) and each
    // month's days in date order. Throws ReportDateError.
    using Period = std::pair<std::vector<std::string>, std::map<std::string, std::vector<int>>>;
    static Period parse_date_range(const std::string& from_date, const std::string& to_date);

    // Every student with a class name (blanks count), in Persian order.
    std::vector<Student> get_students_in_range();
    static bool is_recurrent_absence(int count, int threshold = 5) { return count >= threshold; }

    SchoolReport generate_report(const std::string& from_date, const std::string& to_date);
    // Prints the summary in eight lines to standard output.
    static void log_report(const SchoolReport& report);

    // Sections, each over the report's students.
    SchoolReport::Absences generate_absences_report(
        const std::vector<std::string>& months, const std::map<std::string, std::vector<int>>& days_per_month,
        const std::vector<Student>& students);
    SchoolReport::Activity generate_activity_report(const std::vector<std::string>& months,
                                                    const std::vector<Student>& students,
                                                    const std::vector<SchoolReport::Absence>& absences);
    SchoolReport::Scores generate_scores_report(const std::vector<std::string>& months,
                                                const std::vector<Student>& students);
    SchoolReport::Discipline generate_discipline_report(const std::string& from_date,
                                                        const std::string& to_date,
                                                        const std::vector<Student>& students);

    const std::shared_ptr<StudentRepositoryInterface> student_repo;
    const std::shared_ptr<ScoreRepositoryInterface> score_repo;
    const std::shared_ptr<AttendanceRepositoryInterface> attendance_repo;
    const std::shared_ptr<DisciplineStepRepositoryInterface> discipline_repo;
    const std::shared_ptr<SubjectRepositoryInterface> subject_repo;
    const std::shared_ptr<ClassroomFromStudentsRepositoryInterface> classroom_repo;

private:
    // What the sections read per student, read once for the whole school.
    struct Records {
        std::unordered_map<int, std::vector<Score>> scores;
        std::unordered_set<int> with_steps;
    };
    Records read_records(const std::vector<std::string>& months);
    SchoolReport::Activity activity(const std::vector<std::string>& months,
                                    const std::vector<Student>& students,
                                    const std::vector<SchoolReport::Absence>& absences,
                                    const Records& records);
    SchoolReport::Scores scores(const std::vector<std::string>& months, const std::vector<Student>& students,
                                const Records& records);
    SchoolReport::Discipline discipline(const std::string& from_date, const std::string& to_date,
                                        const std::vector<Student>& students, const Records& records);
};

}  // namespace tavirel
