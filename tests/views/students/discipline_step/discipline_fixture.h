/*
 * Sets up a school under a fixed date and lets tests store discipline steps and read them back as
 * one string per record. The clock and the photo address are members, so they are in force before
 * SetUp runs and until the fixture is destroyed.
 */
#pragma once

#include <QFile>
#include <QLabel>
#include <string>

#include "config/clock.h"
#include "support/fake_http_server.h"
#include "support/scoped_env.h"
#include "views/students/class_records_fixture.h"

namespace tavirel::testing {

// A school with students and their recorded discipline steps; photo
// requests go to a closed local port, so every download fails.
class DisciplineFixture : public ClassRecordsFixture {
protected:
    // 5 مهر 1403.
    clock::ScopedFixedClock fixed{QDateTime(QDate(2024, 9, 26), QTime(10, 0))};
    ScopedEnv photos{"TAVIREL_PHOTO_BASE",
                     "http://127.0.0.1:" + std::to_string(FakeHttpServer::closed_port())};

    // The base set-up comes first, before the school row is inserted.
    void SetUp() override {
        ClassRecordsFixture::SetUp();
        // The name holds angle brackets, an ampersand and quotes, so output that puts it into HTML
        // unescaped would come out different.
        sql("INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, academic_year, type) "
            "VALUES (2, 'شهید <بهشتی> & \"یاران\"', '1234', '0912', 6, '1403-1404', 'دبیرستان')");
    }
    // recorded_at is the same moment as the fixed clock; completed_at is left to the caller and
    // may be empty.
    static int record_step(int student, const std::string& title, std::optional<std::string> completed_at,
                           std::optional<int> step = std::nullopt,
                           std::optional<std::string> note = std::nullopt) {
        return insert(
            "INSERT INTO DisciplineSteps (student_id, title, description, note, completed_at, recorded_at, step) "
            "VALUES (?, ?, 'شرح', ?, ?, '2024-09-26 10:00:00', ?)",
            {student, title, note, completed_at, step});
    }
    // "title|note|completed_at|step" of the student's records, oldest first.
    static std::vector<std::string> steps_of(int student) {
        // A missing note or date reads "-" and a missing step 0, so a bare record gives
        // "title|-|-|0"; a stored step of 0 looks the same.
        std::vector<std::string> out;
        for (
            const auto& r :
            sql("SELECT title, note, completed_at, step FROM DisciplineSteps WHERE student_id = ? ORDER BY id",
                {student})
                .rows)
            out.push_back(r.text_at(0).value_or("") + "|" + r.text_at(1).value_or("-") + "|" +
                          r.text_at(2).value_or("-") + "|" + std::to_string(r.int64_at(3).value_or(0)));
        return out;
    }
};

}  // namespace tavirel::testing
