/*
 * Tests the handover of the login token from the main school file to the annex file. Which file
 * the repositories read and write depends on a shared switch, so the order is fixed: read the data
 * with the main file selected, switch to the annex, then copy. The helpers leave the main file
 * selected when they return.
 */
#include "viewmodels/switch_school_view_model.h"

#include <gtest/gtest.h>

#include "repositories/cache_manger/cache_manager_repository.h"
#include "repositories/school/school_repository.h"
#include "utils/encryption_helper.h"
#include "viewmodels/structure_file_fixture.h"

namespace tavirel {
namespace {

class SwitchSchoolViewModelTest : public testing::StructureFileFixture {
protected:
    void SetUp() override {
        StructureFileFixture::SetUp();
        arrange_reference();
        // The annex file needs its tables before a token can be stored in it; afterwards the main
        // file is selected again, as the tests expect.
        db::switch_db(true);
        db::init_db();
        db::switch_db(false);
    }
    // The selection outlives a test, and a failed assertion or a last step may leave the annex
    // selected.
    void TearDown() override { db::switch_db(false); }
    static std::optional<std::string> stored_token(bool aux) {
        db::switch_db(aux);
        auto token = AppMetaRepository(std::make_shared<EncryptionHelper>()).load("token");
        db::switch_db(false);
        return token;
    }
    static void store_token(bool aux, const std::string& token) {
        db::switch_db(aux);
        AppMetaRepository(std::make_shared<EncryptionHelper>()).save("token", token);
        db::switch_db(false);
    }
    SwitchSchoolViewModel vm{std::make_shared<CacheManagerRepository>(),
                             std::make_shared<SchoolRepository>()};
};

TEST_F(SwitchSchoolViewModelTest, TokenOfTheMainFileReachesTheAnnexOnly) {
    add_school(3, 6, false, "اصلی");
    store_token(false, "main-token");
    const auto data = vm.get_main_school_data();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->school.name, "اصلی");
    EXPECT_EQ(data->token, "main-token");

    db::switch_db(true);
    vm.copy_main_data_to_aux_school(data);
    // With the annex selected there is no main school data, so it must be fetched before
    // switching.
    EXPECT_FALSE(vm.get_main_school_data());
    db::switch_db(false);
    EXPECT_EQ(stored_token(true), "main-token");
    EXPECT_EQ(stored_token(false), "main-token");
    // The annex keeps its own school record.
    db::switch_db(true);
    EXPECT_EQ(count("School"), 0);
}

TEST_F(SwitchSchoolViewModelTest, NothingToHandOverWritesNothing) {
    store_token(true, "annex-token");
    // No school in the main file.
    store_token(false, "main-token");
    // A token alone isn't enough: without a school record there is nothing to hand over.
    EXPECT_FALSE(vm.get_main_school_data());
    db::switch_db(true);
    vm.copy_main_data_to_aux_school(std::nullopt);
    db::switch_db(false);
    EXPECT_EQ(stored_token(true), "annex-token");

    // A school but no token, or the emptied token of a rejected login.
    add_school(3, 6, false);
    // Removes the token stored above, so that the first round has a school but no token row at
    // all.
    sql("DELETE FROM AppMeta");
    // The school data is still returned in both rounds; it is the copy that must skip a missing or
    // empty token, or it would overwrite the annex's own one.
    for (auto token : {std::optional<std::string>(), std::optional<std::string>("")}) {
        if (token) store_token(false, *token);
        const auto data = vm.get_main_school_data();
        ASSERT_TRUE(data);
        db::switch_db(true);
        vm.copy_main_data_to_aux_school(data);
        db::switch_db(false);
        EXPECT_EQ(stored_token(true), "annex-token");
    }
}

}  // namespace
}  // namespace tavirel
