#pragma once

#include <memory>
#include <optional>
#include <string>

#include "models/school.h"
#include "repositories/app_meta/app_meta_repository.h"
#include "repositories/cache_manger/cache_manager_interface.h"
#include "repositories/school/school_repository_interface.h"

namespace tavirel {

// What the switch to the annex school carries over from the main school.
struct MainSchoolData {
    School school;
    std::optional<std::string> token;  // the stored web-service login
};

// Hands the main school's web-service login to the annex school's file, so
// that the annex counts as logged in with the same account.
class SwitchSchoolViewModel {
public:
    SwitchSchoolViewModel(std::shared_ptr<CacheManagerInterface> cache,
                          std::shared_ptr<SchoolRepositoryInterface> school_repo);

    // Read while the main file is current: its school and stored token.
    // Absent while the annex file is current or when the main file has no
    // school.
    std::optional<MainSchoolData> get_main_school_data();
    // Stores the token under "token" in the file current now; with no data
    // or no (or an empty) token nothing is written, so the file keeps its
    // own login.
    void copy_main_data_to_aux_school(const std::optional<MainSchoolData>& main_school);

    const std::shared_ptr<CacheManagerInterface> cache;
    const std::shared_ptr<SchoolRepositoryInterface> school_repo;
    const std::shared_ptr<AppMetaRepository> app_meta_repo;

private:
    std::optional<std::string> _get_login_token();
};

}  // namespace tavirel
