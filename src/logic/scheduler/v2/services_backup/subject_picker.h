#pragma once

#include "logic/scheduler/v2/services/subject_picker.h"

namespace tavirel::scheduler::v2::services_backup {

// The earlier subject ranker is the current one: it asks whichever teacher
// model it is given (the earlier TeacherSelectorV2 derives from the
// current) for the teachers of a period, and ranks alike.
using SubjectPicker = v2::SubjectPicker;
using RankedSubject = v2::RankedSubject;

}  // namespace tavirel::scheduler::v2::services_backup
