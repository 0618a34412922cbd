#include "viewmodels/switch_school_view_model.h"

#include <utility>

#include "database/db.h"
#include "utils/encryption_helper.h"

namespace tavirel {

SwitchSchoolViewModel::SwitchSchoolViewModel(std::shared_ptr<CacheManagerInterface> cache,
                                             std::shared_ptr<SchoolRepositoryInterface> school_repo)
    : cache(std::move(cache)),
      school_repo(std::move(school_repo)),
      app_meta_repo(std::make_shared<AppMetaRepository>(std::make_shared<EncryptionHelper>())) {}

std::optional<std::string> SwitchSchoolViewModel::_get_login_token() {
    return app_meta_repo->load(AppMetaRepository::TOKEN_KEY);
}

std::optional<MainSchoolData> SwitchSchoolViewModel::get_main_school_data() {
    if (db::is_aux_current()) return std::nullopt;
    auto school = school_repo->get_single_school();
    if (!school) return std::nullopt;
    return MainSchoolData{std::move(*school), _get_login_token()};
}

void SwitchSchoolViewModel::copy_main_data_to_aux_school(const std::optional<MainSchoolData>& main_school) {
    if (!main_school || !main_school->token || main_school->token->empty()) return;
    app_meta_repo->save(AppMetaRepository::TOKEN_KEY, *main_school->token);
}

}  // namespace tavirel
