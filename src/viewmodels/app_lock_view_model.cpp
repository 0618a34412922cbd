#include "viewmodels/app_lock_view_model.h"

#include <exception>

namespace tavirel {

AppLockViewModel::AppLockViewModel(std::shared_ptr<AppLockRepositoryInterface> app_lock_repository)
    : _repo(std::move(app_lock_repository)) {
    load_lock_status();
}

std::optional<bool> AppLockViewModel::lock_state() {
    try {
        return _repo->is_lock_enabled();
    } catch (...) {
        return std::nullopt;
    }
}

bool AppLockViewModel::is_lock_enabled() { return lock_state().value_or(false); }

void AppLockViewModel::load_lock_status() {
    try {
        _lock_enabled = _repo->is_lock_enabled();
        emit lock_status_changed(_lock_enabled);
    } catch (const std::exception& e) {
        emit error_occurred(QStringLiteral("خطا در بارگذاری وضعیت قفل: ") + QString::fromUtf8(e.what()));
    } catch (...) {
        emit error_occurred(QStringLiteral("خطا در بارگذاری وضعیت قفل: "));
    }
}

}  // namespace tavirel
