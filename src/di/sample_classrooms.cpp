/*
 * Fetches the shared school and classroom view-models and passes them to the seeder's two-argument
 * overload.
 */
#include "di/sample_classrooms.h"

#include "di/viewmodel_providers.h"
#include "viewmodels/seeders/classroom_seeder.h"

namespace tavirel {

void seed_classrooms() {
    auto classroom_vm = get_classroom_viewmodel();
    auto school_vm = get_school_viewmodel();
    seed_classrooms(*school_vm, *classroom_vm);
}

}  // namespace tavirel
