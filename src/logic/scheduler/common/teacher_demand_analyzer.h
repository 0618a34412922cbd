#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "models/classroom.h"
#include "models/day.h"
#include "models/school.h"
#include "models/support/json_writer.h"
#include "models/teacher.h"

namespace tavirel {
class ScheduleViewModel;
class ClassroomRepositoryInterface;
class DayRepositoryInterface;
class TeacherViewModel;
class SchoolViewModel;
}  // namespace tavirel

namespace tavirel::scheduler {

// What a generator worker asks before it generates.
class TeacherDemandAnalyzerInterface {
public:
    virtual ~TeacherDemandAnalyzerInterface() = default;
    virtual json::Json analyze_teacher_supply_vs_demand() = 0;
};

// Per working day, the teachers needed (one per class) against the teachers
// present who can teach a whole day, with proposals to move a teacher for a
// while from a day with a surplus to a day with a shortage. Advice only.
class TeacherDemandAnalyzer : public TeacherDemandAnalyzerInterface {
public:
    // One weekday's count, in working-day order.
    struct DayCount {
        int day_id = 0;
        std::string day_name;
        int count = 0;
    };
    // (day id, day name, shortage or surplus)
    using DayGap = std::tuple<int, std::string, int>;

    // Reads the periods per day and the school record now; both are kept for
    // the analyzer's life. Throws when the file has no school.
    TeacherDemandAnalyzer(std::shared_ptr<ScheduleViewModel> schedule_vm,
                          std::shared_ptr<ClassroomRepositoryInterface> classroom_repo,
                          std::shared_ptr<DayRepositoryInterface> days_repo,
                          std::shared_ptr<TeacherViewModel> teacher_vm,
                          std::shared_ptr<SchoolViewModel> school_vm);
    // {"report": {day name: {"needed", "available", "status"}, ...},
    //  "suggestions": [text, ...]} (never an empty list).
    json::Json analyze_teacher_supply_vs_demand() override;

    std::vector<DayCount> get_teacher_demand_by_week(const std::vector<Classroom>& classrooms,
                                                     const std::vector<Day>& days);
    std::vector<DayCount> count_available_teachers_per_day(const std::vector<Teacher>& teachers,
                                                           const std::vector<Day>& days);
    std::vector<std::string> _generate_reallocation_suggestions(const std::vector<Teacher>& teachers,
                                                                const std::vector<DayGap>& shortage_days,
                                                                const std::vector<DayGap>& surplus_days);

    const std::shared_ptr<ScheduleViewModel> schedule_vm;
    const std::shared_ptr<ClassroomRepositoryInterface> classroom_repo;
    const std::shared_ptr<DayRepositoryInterface> days_repo;
    const std::shared_ptr<TeacherViewModel> teacher_vm;
    const int total_slots;
    const std::optional<School> school;
};

}  // namespace tavirel::scheduler
