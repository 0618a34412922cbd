/*
 * Checks how the seating settings are kept as JSON text in the SeatAssignments table and read
 * back. save overwrites the newest row or creates the first one, and load reads the newest, so a
 * save followed by a load returns the same settings apart from room_capacity. The cases use raw
 * SQL to look at the stored text and to plant rows that save would not write. They also fix which
 * gaps in the JSON are filled with defaults and which make load throw.
 */
#include "repositories/exam/seat_assignment/seat_assignment_config_repository.h"

#include <gtest/gtest.h>

#include "../../school_file_fixture.h"

namespace tavirel {
namespace {

class SeatAssignmentConfigRepositoryTest : public testing::SchoolFileTest {
protected:
    SeatAssignmentConfigRepository repo;

    // Builds settings whose number_of_rooms agrees with the room list. Grouped settings also get
    // two grade groups, so that a nested list takes part in the round trip.
    static SeatAssignmentConfig config(std::vector<RoomConfig> rooms, bool simultaneous = true) {
        SeatAssignmentConfig c;
        c.number_of_rooms = static_cast<int>(rooms.size());
        c.include_student_name_on_paper = true;
        c.method = simultaneous ? "simultaneous" : "grouped";
        c.simultaneous_exam = simultaneous;
        if (!simultaneous) c.grouped_grades = {{10, 11}, {12}};
        c.room_configs = std::move(rooms);
        return c;
    }

    static std::vector<db::Row> rows() {
        return db::get_connection()->query(
            "SELECT id, config_json, created_at FROM SeatAssignments ORDER BY id");
    }
};

TEST_F(SeatAssignmentConfigRepositoryTest, RoundTrip) {
    EXPECT_FALSE(repo.load());
    auto c = config({{"کلاس ۱۰۱", 30}, {"سالن اجتماعات", 24}, {"Lab", 12}}, false);
    // room_capacity is not kept: 99 goes in and nothing comes back. It is therefore reset before
    // the whole-object comparison, which would otherwise fail.
    c.room_capacity = 99;
    repo.save(c);
    auto back = repo.load();
    ASSERT_TRUE(back);
    EXPECT_EQ(back->number_of_rooms, 3);
    EXPECT_FALSE(back->room_capacity);
    c.room_capacity.reset();
    EXPECT_EQ(*back, c);

    auto stored = rows().at(0).text_at(1).value();
    EXPECT_NE(stored.find("سالن اجتماعات"), std::string::npos);  // Persian as itself, not escaped
    // rfind with position 0 only tests for a prefix, so this pins the order of the first two
    // members and the spaces after colons and commas.
    EXPECT_EQ(stored.rfind("{\"method\": \"grouped\", \"simultaneous_exam\": false", 0), 0u);

    repo.save(config({}));
    auto empty = *repo.load();
    EXPECT_EQ(empty.number_of_rooms, 0);
    EXPECT_TRUE(empty.room_configs.empty());
    EXPECT_NE(rows().at(0).text_at(1)->find("\"room_configs\": []"), std::string::npos);
}

TEST_F(SeatAssignmentConfigRepositoryTest, SavesOverwriteTheNewestRow) {
    repo.save(config({{"الف", 20}}));
    auto first = rows();
    ASSERT_EQ(first.size(), 1u);
    // Backdating the row makes the new time stamp visible; two quick saves could otherwise carry
    // the same time. The save must keep the id but renew created_at.
    insert("UPDATE SeatAssignments SET created_at = '2000-01-01 00:00:00'");
    repo.save(config({{"ب", 25}}));
    auto second = rows();
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(second[0].at(0), first[0].at(0));
    EXPECT_NE(second[0].text_at(2), "2000-01-01 00:00:00");
    EXPECT_EQ(repo.load()->room_configs.at(0).name, "ب");

    // A second row with a higher id becomes the newest, so the next save replaces its text and not
    // the one saved before it.
    insert("INSERT INTO SeatAssignments (config_json) VALUES ('{\"method\": \"grouped\"}')");
    repo.save(config({{"ج", 5}}));
    auto both = rows();
    ASSERT_EQ(both.size(), 2u);
    EXPECT_NE(both[0].text_at(1)->find("\"ب\""), std::string::npos);  // the older row is left alone
    EXPECT_EQ(repo.load()->room_configs.at(0).name, "ج");

    repo.delete_all();
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(repo.load());
}

TEST_F(SeatAssignmentConfigRepositoryTest, MissingMembersTakeTheirDefaults) {
    // The room carries an unknown member, "extra", which is ignored. The other settings are absent
    // from the text, yet number_of_rooms comes back as 1, in step with the one room listed.
    insert(
        R"(INSERT INTO SeatAssignments (config_json) VALUES ('{"room_configs": [{"name": "x", "capacity": 3, "extra": 1}]}'))");
    auto c = *repo.load();
    EXPECT_TRUE(c.include_student_name_on_paper);
    EXPECT_EQ(c.method, "");
    EXPECT_TRUE(c.simultaneous_exam);
    EXPECT_TRUE(c.grouped_grades.empty());
    EXPECT_EQ(c.number_of_rooms, 1);
    EXPECT_EQ(c.room_configs[0], (RoomConfig{"x", 3}));
}

TEST_F(SeatAssignmentConfigRepositoryTest, UnreadableSettingsAreErrors) {
    // A room without a name is refused before anything is written, so the table stays empty.
    auto nameless = config({{std::nullopt, 10}});
    EXPECT_THROW(repo.save(nameless), std::invalid_argument);
    EXPECT_TRUE(rows().empty());

    // Three ways to fail: text that is not JSON, a room list that is null rather than absent, and
    // a room without a name. An absent member takes its default, but a null list does not.
    const char* bad[] = {"not json", R"({"room_configs": null})", R"({"room_configs": [{"capacity": 1}]})"};
    for (const char* text : bad) {
        repo.delete_all();
        insert("INSERT INTO SeatAssignments (config_json) VALUES (?)", {text});
        EXPECT_ANY_THROW(repo.load()) << text;
        // A failed load leaves the stored text as it was.
        EXPECT_EQ(rows().at(0).text_at(1), text);
    }
}

}  // namespace
}  // namespace tavirel
