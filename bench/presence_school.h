#pragma once

#include "logic/scheduler/arrangement/presence_model.h"
#include "synthetic_school.h"

namespace tavirel::bench {

// The weekly arrangement's input over a benchmark school's staff: official
// hours are the teachers' group hours, a day gives two halves per period,
// and the table has one teacher column per class.
scheduler::arrangement::PresenceInput presence_input(const BenchSchool& school);

}  // namespace tavirel::bench
