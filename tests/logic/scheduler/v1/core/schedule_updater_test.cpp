/*
 * Writes lessons into one timetable cell through ScheduleUpdater and reads the cell back from the
 * database. SetUp stores one class with two subjects and two teachers; a test sets the cell,
 * passes the record it reads to update, and compares the stored cell with the expected one as
 * short texts. The updater's mode and the cell's two forbidden flags decide which halves are
 * filled.
 */
#include "logic/scheduler/v1/core/schedule_updater.h"

#include <gtest/gtest.h>

#include "logic/scheduler/common/greedy_fixture.h"

namespace tavirel::scheduler::v1 {
namespace {

class ScheduleUpdaterTest : public testing::GreedyFixture {
protected:
    void SetUp() override {
        GreedyFixture::SetUp();
        add_school(2, 4);
        klass = add_classroom("الف", 7);
        s7 = add_subject("هفت", 2, "7");
        s9 = add_subject("نه", 2, "7");
        t3 = add_teacher("الف", "احمدی", "1");
        t4 = add_teacher("ب", "بهرامی", "1");
    }
    // Gives subject, teacher and flag for each half, such as "7,3,o -,-,F": the first half taken
    // and open, the second empty and forbidden. The dash keeps an empty field apart from any id.
    std::string stored(int day = 1, int slot = 1) {
        const auto c = cell(klass, day, slot);
        auto v = [](const std::optional<int>& x) { return x ? std::to_string(*x) : std::string("-"); };
        return v(c.subject_id_1) + "," + v(c.teacher_id_1) + "," + (c.is_forbidden_slot_1 ? "F" : "o") + " " +
               v(c.subject_id_2) + "," + v(c.teacher_id_2) + "," + (c.is_forbidden_slot_2 ? "F" : "o");
    }
    // Must keep the same layout as stored. Its arguments go half by half, while set_cell and
    // update take both subjects before both teachers.
    std::string cell_text(std::optional<int> s1, std::optional<int> t1, bool f1, std::optional<int> s2,
                          std::optional<int> t2, bool f2) {
        auto v = [](const std::optional<int>& x) { return x ? std::to_string(*x) : std::string("-"); };
        return v(s1) + "," + v(t1) + "," + (f1 ? "F" : "o") + " " + v(s2) + "," + v(t2) + "," +
               (f2 ? "F" : "o");
    }
    int klass = 0, s7 = 0, s9 = 0, t3 = 0, t4 = 0;
};

TEST_F(ScheduleUpdaterTest, WhatEachModeStores) {
    struct Case {
        bool half_mode;
        bool f1, f2;
        bool whole;  // the same subject and teacher twice, else s7/t3 and s9/t4
    };
    const Case cases[] = {{true, false, false, false},  {true, true, false, false},
                          {true, false, true, true},    {false, false, false, true},
                          {false, false, false, false}, {false, true, false, false}};
    for (const auto& c : cases) {
        // Resets the cell, so that nothing written by the previous case remains, and sets the
        // flags before the entry is read.
        set_cell(klass, 1, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, c.f1, c.f2);
        ScheduleUpdater updater(schedule_vm, c.half_mode);
        const Schedule entry = cell(klass, 1, 1);
        if (c.whole)
            updater.update(entry, s7, s7, t3, t3);
        else
            updater.update(entry, s7, s9, t3, t4);
        // A forbidden half stays empty and keeps its flag. Without half mode the second half is
        // empty too, whatever was passed: with the first half forbidden as well, nothing is stored
        // and the text is "-,-,F -,-,o".
        const std::optional<int> s2 = c.whole ? s7 : s9, t2 = c.whole ? t3 : t4;
        const std::optional<int> none;
        const std::string expected =
            cell_text(c.f1 ? none : std::optional<int>(s7), c.f1 ? none : std::optional<int>(t3), c.f1,
                      (c.f2 || !c.half_mode) ? none : s2, (c.f2 || !c.half_mode) ? none : t2, c.f2);
        EXPECT_EQ(stored(), expected) << c.half_mode << c.f1 << c.f2 << c.whole;
        // The record given keeps its old content.
        EXPECT_FALSE(entry.subject_id_1);
    }
}

TEST_F(ScheduleUpdaterTest, EveryWriteCoversBothHalves) {
    ScheduleUpdater half(schedule_vm, true);
    set_cell(klass, 1, 1, s7, std::nullopt, t3, std::nullopt);
    half.update(cell(klass, 1, 1), std::nullopt, s9, std::nullopt, t4);
    EXPECT_EQ(stored(), cell_text(std::nullopt, std::nullopt, false, s9, t4, false));
    // The teachers are left out, which clears them: t4 from the write before does not survive.
    half.update(cell(klass, 1, 1), s7, s7);
    EXPECT_EQ(stored(), cell_text(s7, std::nullopt, false, s7, std::nullopt, false));

    ScheduleUpdater whole(schedule_vm, false);
    // Whole mode drops the second half and the first is given as empty, so this write empties the
    // cell.
    whole.update(cell(klass, 1, 1), std::nullopt, s7, std::nullopt, t3);
    EXPECT_EQ(stored(), cell_text(std::nullopt, std::nullopt, false, std::nullopt, std::nullopt, false));

    Schedule gone = cell(klass, 1, 2);
    // An id with no stored record is ignored without an exception. The count of 0 relies on the
    // write above having emptied the first cell.
    gone.id = 99999;
    EXPECT_NO_THROW(half.update(gone, s7, s7, t3, t3));
    EXPECT_EQ(filled_cells(), 0);
}

}  // namespace
}  // namespace tavirel::scheduler::v1
