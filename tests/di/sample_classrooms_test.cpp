#include "di/sample_classrooms.h"

#include <gtest/gtest.h>

#include "database/db.h"
#include "di/di_container.h"
#include "di/provider_test_support.h"
#include "seeders/seeders.h"
#include "support/temp_data_dir.h"

namespace tavirel {
namespace {

using SampleClassroomsTest = testing::SeededProviderTest;

TEST_F(SampleClassroomsTest, TheSharedViewModelsAddTheStagesClassesWithTheirGrids) {
    auto c = db::get_connection();
    c->execute(
        "INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, is_including_thursday) "
        "VALUES (2, 'مدرسه', '12345', '09121234567', 4, 0)");
    c->commit();
    seed_classrooms();
    auto rows = c->query(
        "SELECT c.name, COUNT(s.id) FROM Classrooms c LEFT JOIN Schedules s ON s.classrooms_id = c.id "
        "GROUP BY c.id ORDER BY c.id");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].text_at(0), "هفتم1");
    EXPECT_EQ(rows[2].text_at(0), "هفتم3");
    EXPECT_EQ(rows[0].int_at(1), 5 * 4);  // five working days of four periods
}

}  // namespace
}  // namespace tavirel
