#pragma once

#include <QString>

namespace tavirel::scheduler::v1 {
class ScheduleValidator;
}

namespace tavirel {

// The editor's side pane: the checker's clashes, periods without a teacher,
// teachers' hours, absent-day placements and each class's missing and
// surplus subjects, as one HTML fragment. Names are escaped.
QString render_schedule_info_html(scheduler::v1::ScheduleValidator& validator);

}  // namespace tavirel
