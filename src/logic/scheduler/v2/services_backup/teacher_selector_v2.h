#pragma once

#include <map>
#include <memory>
#include <optional>

#include "logic/scheduler/common/solver_view_models.h"
#include "logic/scheduler/common/teacher_selector_v2.h"
#include "models/teacher.h"

namespace tavirel {
class TeacherDayRestrictionViewModel;
}

namespace tavirel::scheduler::v2::services_backup {

// Whether a teacher may take the first and the last period of a day.
struct DayRestriction {
    bool can_first = true;
    bool can_last = true;
    bool operator==(const DayRestriction&) const = default;
};

// The earlier teacher model of the solver generators. It ranks candidates,
// keeps the hour budgets and sums up the stored hours as the current one
// does, but limits a teacher's periods only by whether he may take the first
// and the last period of each day; his other periods are open whatever his
// availability row says. Nothing in the program builds it.
class TeacherSelectorV2 : public scheduler::TeacherSelectorV2 {
public:
    // The limits come from `restrictions`, or when none is given from the
    // teachers' period availability. std::runtime_error when the periods
    // per day must come from the school and there is none.
    explicit TeacherSelectorV2(const SolverViewModels& view_models,
                               std::optional<int> num_slots = std::nullopt,
                               std::shared_ptr<TeacherDayRestrictionViewModel> restrictions = {});

    // The teachers' profiles and the limits of their days, read afresh.
    void _build_static_teacher_meta();
    bool is_teacher_available(const Teacher& teacher, int day_id, int slot) override;

    std::shared_ptr<TeacherDayRestrictionViewModel> teacher_day_restriction_vm;
    // Teacher id -> day id -> limits, read once; a later record of a day
    // replaces an earlier one, and a day without one has no limit.
    std::map<int, std::map<int, DayRestriction>> day_restrictions;

private:
    void read_day_restrictions();
};

}  // namespace tavirel::scheduler::v2::services_backup
