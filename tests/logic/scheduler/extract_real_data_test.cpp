/*
 * Exports a small school database to JSON and compares the written file and the console message
 * with exact texts. Each test gets a fresh temporary folder from the fixture, so exports can't
 * meet those of another test. Standard output is captured around the call, which lets the tests
 * check the success message as well as its absence on failure.
 */
#include "logic/scheduler/extract_real_data.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <string>

#include "support/empty_school_file_test.h"

namespace tavirel::testing {
namespace {

class ExtractRealDataTest : public EmptySchoolFileTest {
protected:
    // A file that can't be opened reads as an empty string, so a missing export fails the
    // comparison with the expected text.
    static std::string read(const QString& path) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) return {};
        return f.readAll().toStdString();
    }
    std::string file(const char* name) const { return QDir(out.path()).filePath(name).toStdString(); }

    // Deletes the folder and the exports in it when the fixture is destroyed.
    QTemporaryDir out;
};

TEST_F(ExtractRealDataTest, WritesEveryTableInOrderWithStoredTypesAsIndentedJson) {
    sql("INSERT INTO Stages (name) VALUES ('متوسطه اول')");
    // The code '0123' is text and must keep its leading zero, while the slot count 4 must come out
    // as a bare number.
    sql("INSERT INTO School (stage_id, name, code, admin_mobile, total_slots_per_day, admin_name, "
        "academic_year, type, is_including_thursday) VALUES (1, 'مدرسه \"نمونه\"', '0123', '0912', 4, NULL, "
        "'1404', 'دولتی', 1)");
    sql("INSERT INTO StudyMajors (name) VALUES ('ریاضی')");
    sql("INSERT INTO Teachers (gender, first_name, last_name, study_major_id, available_days, available_hours, "
        "main_subject_ids, forbidden_grade_ids, mobile_number, limited_to_classrooms) VALUES ('آقای', "
        "'علی', ?, '1', '1,2', 24, '3,4', NULL, NULL, '')",
        {std::string("رضا\nیی\x01\\")});

    const std::string path = file("export.json");
    ::testing::internal::CaptureStdout();
    scheduler::extract_real_data(path);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "✅ داده\u200cهای واقعی در فایل " + path + " ذخیره شدند.\n");

    // In a raw string the backslashes stand for themselves, so this is the file's text byte for
    // byte. Tables without rows appear as [], and no newline follows the last brace.
    const std::string expected = R"({
    "School": [
        {
            "id": 1,
            "stage_id": 1,
            "name": "مدرسه \"نمونه\"",
            "code": "0123",
            "admin_mobile": "0912",
            "total_slots_per_day": 4,
            "admin_name": null,
            "academic_year": "1404",
            "type": "دولتی",
            "is_including_thursday": 1
        }
    ],
    "Stages": [
        {
            "id": 1,
            "name": "متوسطه اول"
        }
    ],
    "Grades": [],
    "Majors": [],
    "Classrooms": [],
    "StudyMajors": [
        {
            "id": 1,
            "name": "ریاضی"
        }
    ],
    "Subjects": [],
    "Days": [],
    "Teachers": [
        {
            "id": 1,
            "gender": "آقای",
            "first_name": "علی",
            "last_name": "رضا\nیی\u0001\\",
            "study_major_id": "1",
            "available_days": "1,2",
            "available_hours": 24,
            "main_subject_ids": "3,4",
            "forbidden_grade_ids": null,
            "mobile_number": null,
            "limited_to_classrooms": ""
        }
    ]
})";
    EXPECT_EQ(read(QString::fromStdString(path)), expected);
}

TEST_F(ExtractRealDataTest, ReplacesAnEarlierExportAndDefaultsToTheWorkingDirectory) {
    // The working directory belongs to the whole process, so it is put back before the checks,
    // once the relative path has been read.
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(out.path()));
    QFile stale(QStringLiteral("real_school_data.json"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    // Far longer than an export of empty tables: if the old file were overwritten without being
    // cut, x characters would remain at its end.
    stale.write(std::string(5000, 'x').c_str());
    stale.close();

    ::testing::internal::CaptureStdout();
    scheduler::extract_real_data();
    ::testing::internal::GetCapturedStdout();
    const std::string text = read(QStringLiteral("real_school_data.json"));
    QDir::setCurrent(previous);
    // Searching backwards from position 0 can match at the very start alone, which makes this a
    // prefix test.
    EXPECT_EQ(text.rfind("{\n    \"School\": [],\n    \"Stages\": [],", 0), 0u) << text;
    EXPECT_EQ(text.back(), '}');
    EXPECT_EQ(text.find('x'), std::string::npos);
}

TEST_F(ExtractRealDataTest, AFailureToCreateTheFilePassesToTheCallerAndPrintsNothing) {
    ::testing::internal::CaptureStdout();
    // The parent folders don't exist, so the file can't be created.
    EXPECT_THROW(scheduler::extract_real_data(file("missing/folder/export.json")), std::exception);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace tavirel::testing
