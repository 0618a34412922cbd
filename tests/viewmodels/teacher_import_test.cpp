#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <stdexcept>

#include "repositories/teacher/teacher_repository.h"
#include "support/crafted_workbook.h"
#include "support/test_data.h"
#include "utils/spreadsheet/sheet.h"
#include "viewmodels/staff_fixture.h"
#include "viewmodels/teacher_view_model.h"

namespace tavirel {
namespace {

std::string workbook(const std::string& name) { return testing::test_data_path("spreadsheets/" + name); }

// One staff row of the administration system's table, ten cells.
std::string staff_row(const std::string& name, const std::string& group, const std::string& hours,
                      const std::string& start = "1402/07/01", const std::string& end = "1403/06/31",
                      const std::string& field = "ریاضی", int extra_cells = 0) {
    std::string row = "<tr><td>1</td><td>123</td><td>" + name + "</td><td>دبیر</td><td>" + group +
                      "</td><td>" + field + "</td><td>" + start + "</td><td>" + end +
                      "</td><td>موظف</td><td>" + hours + "</td>";
    for (int i = 0; i < extra_cells; ++i) row += "<td>extra</td>";
    return row + "</tr>";
}

class TeacherImportTest : public testing::StaffFileFixture {
protected:
    std::string html_file(const std::string& body) {
        const std::string path = dir.filePath("list.html").toStdString();
        QFile f(QString::fromStdString(path));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromStdString("<html><body><table>" + body + "</table></body></html>"));
        return path;
    }
    struct Stored {
        std::string first, last, major, days;
        int hours;
    };
    std::vector<Stored> stored() {
        std::vector<Stored> out;
        for (const auto& r :
             sql("SELECT first_name, last_name, study_major_id, available_days, available_hours, "
                 "gender, main_subject_ids, mobile_number, forbidden_grade_ids, "
                 "limited_to_classrooms FROM Teachers ORDER BY id")
                 .rows) {
            EXPECT_EQ(r.text_at(5), "");
            EXPECT_EQ(r.text_at(6), "1");
            EXPECT_EQ(r.text_at(7), "09");
            EXPECT_FALSE(r.text_at(8));
            EXPECT_FALSE(r.text_at(9));
            out.push_back({*r.text_at(0), *r.text_at(1), *r.text_at(2), *r.text_at(3), *r.int_at(4)});
        }
        return out;
    }

    QTemporaryDir dir;
    TeacherViewModel vm{std::make_shared<TeacherRepository>()};
    std::vector<int> progress;
    TeacherViewModel::Progress bar = [this](int v) { progress.push_back(v); };
};

TEST_F(TeacherImportTest, HtmlRowsWithTwoDatesAndTenCellsBecomeTeachers) {
    const std::string body =
        staff_row("احمدی علی", "آموزشی", "24") +  // imported
        staff_row("رضایی حسن", "خدمات", "24") +   // service staff
        staff_row("نوری مینا", "خدمات آموزشی", "12", "1402/07/01", "1403/06/31", "زیست شناسی") +  // imported
        staff_row("کریمی زهرا", "آموزشی", "36") + staff_row("کریمی زهرا", "آموزشی", "40") +
        staff_row("کریمی زهرا", "آموزشی", "۳۶") +  // 36 in Persian digits
        staff_row("صادقی مریم", "آموزشی", "۱۸", "۱۴۰۲/۰۷/۰۱", "۱۴۰۳/۰۶/۳۱", "فیزیک", 2) +  // imported
        staff_row("بی تاریخ", "آموزشی", "10", "1402/7/1") +  // one real date only
        "<tr><td>1</td><td>2</td><td>نه خانه</td><td>4</td><td>5</td><td>6</td><td>1402/07/01</td>"
        "<td>1403/06/31</td><td>9</td></tr>";
    auto result = vm.import_teachers_from_html(html_file(body), bar);
    EXPECT_EQ(result.count, 3);
    ASSERT_EQ(result.teachers.size(), 3u);
    EXPECT_FALSE(result.teachers[0].id);
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].first, "علی");
    EXPECT_EQ(rows[0].last, "احمدی");
    EXPECT_EQ(rows[0].major, "2");
    EXPECT_EQ(rows[0].hours, 24);
    EXPECT_EQ(rows[1].major, "3");
    EXPECT_EQ(rows[2].last, "صادقی");
    EXPECT_EQ(rows[2].major, "3");
    EXPECT_EQ(rows[2].hours, 18);
    for (const auto& r : rows) {
        const int day = std::stoi(r.days);
        EXPECT_TRUE(day >= 1 && day <= 4) << r.days;
    }
    EXPECT_EQ(progress, (std::vector<int>{11, 22, 33, 44, 55, 66, 77, 88, 100}));
}

TEST_F(TeacherImportTest, ImportingTwiceStoresEveryNameOnce) {
    const std::string path =
        html_file(staff_row("احمدی علی", "آموزشی", "24") + staff_row("احمدی  علی", "آموزشی", "20") +
                  staff_row("", "آموزشی", "20"));
    EXPECT_EQ(vm.import_teachers_from_html(path, bar).count, 3);
    EXPECT_EQ(vm.import_teachers_from_html(path).count, 3);
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].first, "");
    EXPECT_EQ(rows[1].last, "");
    EXPECT_EQ(progress, (std::vector<int>{33, 66, 100}));
}

TEST_F(TeacherImportTest, ANameFarLongerThanAnyIsLeftOutForItsRowWithItsReason) {
    const std::string path =
        html_file(staff_row("احمدی علی", "آموزشی", "24") +
                  staff_row("رضایی " + std::string(10'000'000, 'x'), "آموزشی", "20") +
                  staff_row(std::string(300, 'y'), "آموزشی", "20") + staff_row("نوری مینا", "آموزشی", "12"));
    const auto result = vm.import_teachers_from_html(path, bar);
    EXPECT_EQ(result.count, 2);
    EXPECT_EQ(result.skipped, 2);
    EXPECT_EQ(result.skip_reasons, (std::vector<std::string>{"ردیف 2: «نام» بیش از 200 نویسه است",
                                                             "ردیف 3: «نام» بیش از 200 نویسه است"}));
    const auto rows = stored();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].last, "نوری");
}

TEST_F(TeacherImportTest, HtmlWithoutRowsImportsNothing) {
    auto result = vm.import_teachers_from_html(html_file(""), bar);
    EXPECT_EQ(result.count, 0);
    EXPECT_TRUE(progress.empty());
}

TEST_F(TeacherImportTest, UnreadableFilesReachTheCallerWithAReason) {
    QFile f(dir.filePath("bad.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<td>\xff</td>");
    f.close();
    // Nested past what any exported table nests.
    QFile deep(dir.filePath("deep.html"));
    ASSERT_TRUE(deep.open(QIODevice::WriteOnly));
    for (int i = 0; i < 200'000; ++i) deep.write("<div>");
    deep.close();
    const std::vector<std::pair<std::string, bool>> cases = {
        {dir.filePath("bad.html").toStdString(), true},
        {dir.filePath("missing.html").toStdString(), true},
        {dir.filePath("deep.html").toStdString(), true},
        {dir.filePath("missing.xlsx").toStdString(), false},
        {workbook("unreadable.xls"), false},
        {workbook("no_header.xlsx"), false},
        {html_file("<tr><td>x</td></tr>"), false},  // an HTML page is no workbook
    };
    for (const auto& [path, html] : cases) {
        try {
            if (html)
                vm.import_teachers_from_html(path, bar);
            else
                vm.import_teachers_from_excel(path, bar);
            ADD_FAILURE() << path;
        } catch (const spreadsheet::SpreadsheetError& e) {
            const std::string prefix = html ? "خطا در خواندن HTML: " : "خطا در خواندن فایل اکسل: ";
            EXPECT_EQ(std::string(e.what()).rfind(prefix, 0), 0u) << e.what();
            EXPECT_GT(std::string(e.what()).size(), prefix.size()) << e.what();
        }
    }
    EXPECT_EQ(count("Teachers"), 0);
    EXPECT_TRUE(progress.empty());
}

TEST_F(TeacherImportTest, WorkbooksAreReadByTheirHeaderRow) {
    for (const char* file : {"staff_list.xlsx", "staff_list.xls"}) {
        sql("DELETE FROM Teachers");
        progress.clear();
        auto result = vm.import_teachers_from_excel(workbook(file), bar);
        // Rows 4, 5, 8 (twice) and 11; service staff, full-time hours, a
        // row with one date and a row whose start is a date value are not.
        EXPECT_EQ(result.count, 4) << file;
        const auto rows = stored();
        ASSERT_EQ(rows.size(), 3u) << file;
        EXPECT_EQ(rows[0].first, "علی") << file;  // the name column, not the father's name
        EXPECT_EQ(rows[0].last, "احمدی");
        EXPECT_EQ(rows[0].hours, 24);
        EXPECT_EQ(rows[0].major, "2");
        EXPECT_EQ(rows[1].last, "کریمی");
        EXPECT_EQ(rows[1].hours, 18);
        EXPECT_EQ(rows[1].major, "1");
        EXPECT_EQ(rows[2].last, "صادقی");
        EXPECT_EQ(rows[2].major, "3");
        // The title rows above the header count: 11 rows, first update at row 4.
        EXPECT_EQ(progress, (std::vector<int>{36, 45, 54, 63, 72, 81, 90, 100})) << file;
    }
    // The .xls reader has no saved result for the formula cell of the last row.
    EXPECT_EQ(stored()[2].hours, 0);
}

TEST_F(TeacherImportTest, AStoreFailureStopsAtItsRowAndKeepsTheEarlierOnes) {
    struct FailingFifth : TeacherRepository {
        int calls = 0;
        std::string update_or_create_by_name(const Teacher& t) override {
            if (++calls == 5) throw db::DatabaseError("database is locked", 5);
            return TeacherRepository::update_or_create_by_name(t);
        }
    };
    TeacherViewModel failing{std::make_shared<FailingFifth>()};
    std::string body;
    for (const char* name : {"الف علی", "ب رضا", "پ حسن", "ت مینا", "ث سارا", "ج زهرا"})
        body += staff_row(name, "آموزشی", "20");
    EXPECT_THROW(failing.import_teachers_from_html(html_file(body)), db::DatabaseError);
    EXPECT_EQ(count("Teachers"), 4);
}

TEST_F(TeacherImportTest, AWorkbookNameWithANulIsStoredWithTheRestOfItsText) {
    const std::vector<std::string> header = {"ردیف", "کد",         "نام",         "پست",   "گروه",
                                             "رشته", "تاریخ شروع", "تاریخ پایان", "تدریس", "ساعت"};
    // As the spreadsheet program escapes a NUL.
    for (const char* name : {"احمدی_x0000_ علی", "_x0000_احم_x0000_دی علی_x0000_"}) {
        SCOPED_TRACE(name);
        sql("DELETE FROM Teachers");
        const QString path = dir.filePath("staff.xlsx");
        ASSERT_TRUE(testing::write_crafted_xlsx(
            path, testing::inline_row(1, header) +
                      testing::inline_row(2, {"1", "123", name, "دبیر", "آموزشی", "ریاضی", "1402/07/01",
                                              "1403/06/31", "موظف", "24"})));
        const auto result = vm.import_teachers_from_excel(path.toStdString());
        EXPECT_EQ(result.count, 1);
        EXPECT_EQ(result.skipped, 0);
        const auto rows = stored();
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].first, "علی");
        EXPECT_EQ(rows[0].last, "احمدی");
    }
}

}  // namespace
}  // namespace tavirel
