#pragma once

namespace tavirel {

// Adds the sample classes that suit the school's stage to the current school
// file, through the shared view-models. A development aid: nothing in the
// program calls it.
void seed_classrooms();

}  // namespace tavirel
