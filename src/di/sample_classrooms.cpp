#include "di/sample_classrooms.h"

#include "database/seeders/classroom_seeder.h"
#include "di/viewmodel_providers.h"

namespace tavirel {

void seed_classrooms() {
    auto classroom_vm = get_classroom_viewmodel();
    auto school_vm = get_school_viewmodel();
    seed_classrooms(*school_vm, *classroom_vm);
}

}  // namespace tavirel
