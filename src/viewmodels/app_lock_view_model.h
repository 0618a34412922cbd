#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

#include "repositories/app_lock/appLock_repository_interface.h"

namespace tavirel {

// The one object through which the start-up lock is read. (The lock windows'
// operations join it with those windows.)
class AppLockViewModel : public QObject {
    Q_OBJECT
public:
    explicit AppLockViewModel(std::shared_ptr<AppLockRepositoryInterface> app_lock_repository);

    // Asked anew on every call; false when the flag cannot be read.
    bool is_lock_enabled();
    // The stored flag, or no value when it cannot be read; the start-up gate
    // treats an unreadable flag as locked.
    std::optional<bool> lock_state();
    // Reads the flag and announces it; a failure is announced instead.
    void load_lock_status();

signals:
    void lock_status_changed(bool enabled);
    void error_occurred(const QString& message);

private:
    std::shared_ptr<AppLockRepositoryInterface> _repo;
    bool _lock_enabled = false;
};

}  // namespace tavirel
