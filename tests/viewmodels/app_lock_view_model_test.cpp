#include "viewmodels/app_lock_view_model.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSignalSpy>

#include "config/config.h"
#include "database/db.h"
#include "repositories/app_lock/app_lock_repository.h"
#include "support/temp_data_dir.h"
#include "utils/encryption_helper.h"

namespace tavirel {
namespace {

class AppLockViewModelTest : public testing::DataDirTest {
protected:
    void SetUp() override { db::init_db(); }
    void spoil_school_file() {
        db::close_all_connections();
        QFile f(QString::fromStdString(config::db_path_main()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(4096, 'x'));
    }
    std::shared_ptr<AppLockRepository> repo =
        std::make_shared<AppLockRepository>(std::make_shared<EncryptionHelper>());
};

TEST_F(AppLockViewModelTest, ReadsTheFlagAnewOnEveryCall) {
    AppLockViewModel vm(repo);
    EXPECT_EQ(vm.lock_state(), false);
    EXPECT_FALSE(vm.is_lock_enabled());
    repo->set_lock(true, "1234", "؟", "پاسخ");
    EXPECT_EQ(vm.lock_state(), true);
    EXPECT_TRUE(vm.is_lock_enabled());
}

TEST_F(AppLockViewModelTest, UnreadableFlagIsUnknownNotOff) {
    repo->set_lock(true, "1234");
    spoil_school_file();
    AppLockViewModel vm(repo);
    EXPECT_EQ(vm.lock_state(), std::nullopt);
    EXPECT_FALSE(vm.is_lock_enabled());

    QSignalSpy errors(&vm, &AppLockViewModel::error_occurred);
    QSignalSpy status(&vm, &AppLockViewModel::lock_status_changed);
    vm.load_lock_status();
    ASSERT_EQ(errors.count(), 1);
    EXPECT_TRUE(errors[0][0].toString().startsWith("خطا در بارگذاری وضعیت قفل: "));
    EXPECT_EQ(status.count(), 0);
}

}  // namespace
}  // namespace tavirel
