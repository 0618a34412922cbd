/*
 * Imports student lists from HTML pages and from workbooks through the view-model, and compares
 * three things: the returned result, the text printed on the way and the rows left in the
 * database. Some lists are stored test files; others are built in a temporary directory, cell by
 * cell, to hold control characters, NULs, overlong values or hostile sizes. Standard output is
 * captured around the imports, and GoogleTest allows one capture at a time, so each must be
 * collected before the next begins. Tests that loop over several files empty the student table
 * between successful imports, because rows left from one pass would change the counts of the next.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "support/crafted_workbook.h"
#include "support/test_data.h"
#include "utils/spreadsheet/sheet.h"
#include "viewmodels/student_fixture.h"

namespace tavirel {
namespace {

// The name is simply appended, so it may hold a relative path: one case below uses ../ to reach a
// neighbouring directory.
std::string students_file(const std::string& name) { return testing::test_data_path("students/" + name); }

class StudentImportTest : public testing::StudentFixture {
protected:
    // Looks a student up by the Latin-digit code. The check is an EXPECT because ASSERT cannot be
    // used in a function that returns a value; with no match a default Student is returned, so the
    // comparisons that follow fail instead of front() being called on an empty vector.
    Student by_code(const std::string& code) {
        auto found = students->search({{"code", code}});
        EXPECT_EQ(found.size(), 1u) << code;
        return found.empty() ? Student{} : found.front();
    }
    // Filled by record in the order of the calls. It lives as long as the test, so a test that
    // imports more than once has to clear it between passes.
    std::vector<int> progress;
    StudentViewModel::Progress record = [this](int p) { progress.push_back(p); };
};

TEST_F(StudentImportTest, StatisticsPage) {
    ::testing::internal::CaptureStdout();
    const auto r = vm.import_from_html(students_file("statistics_page.html"), record);
    // Collected before the checks, since an ASSERT that returns early would otherwise leave the
    // capture open for the next test.
    const std::string printed = ::testing::internal::GetCapturedStdout();

    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.count, 2);
    EXPECT_EQ(r.classrooms, (std::set<std::string>{"1001", "1002"}));  // the second table is not read
    ASSERT_TRUE(r.grade);
    EXPECT_EQ(r.grade->id, 10);  // not the script's or the comment's grade
    ASSERT_TRUE(r.major);
    EXPECT_EQ(r.major->id, 2);  // label and value in two elements
    // Comparing the whole vector pins the order and the number of reports as well as their values;
    // a repeated or missing step fails.
    EXPECT_EQ(progress, (std::vector<int>{40, 60, 80}));
    EXPECT_NE(printed.find("[SKIP] ردیف ناقص یا نامعتبر رد شد: "), std::string::npos);

    const auto first = by_code("1234567890");
    EXPECT_EQ(first.name, "محمد");
    EXPECT_EQ(first.last_name, "رضایی");
    EXPECT_EQ(first.fathers_name, "حسن");
    EXPECT_EQ(first.sort, 1);  // read from a Persian digit
    EXPECT_EQ(first.birthday, "1392/01/14");
    EXPECT_EQ(first.classroom_name, "1001");
    EXPECT_EQ(first.address, "تهران، خیابان آزادی");
    EXPECT_EQ(first.fathers_mobile_number, "09121234567");
    EXPECT_EQ(first.home_phone, "02144556677");
    const auto second = by_code("0012345678");  // stored in Latin digits
    EXPECT_EQ(second.fathers_mobile_number, "09127654321");
    EXPECT_EQ(second.address, "کرج & حومه");
    EXPECT_EQ(vm.get_student_count(), 2);
}

// Each file is imported twice with hand-made edits between. Fields that the file has no column for
// must survive the second import, and fields that it has must be overwritten.
TEST_F(StudentImportTest, ReimportKeepsWhatTheFileDoesNotCarry) {
    struct Case {
        const char* file;
        bool carries_health;
        bool from_sheet;
    };
    const Case cases[] = {{"statistics_page.html", false, false},
                          {"student_list.xlsx", true, true},
                          {"student_list.xls", true, true}};
    for (const auto& c : cases) {
        // The table is emptied so that the first import inserts the students and only the second
        // one meets existing rows.
        sql("DELETE FROM Students");
        // Used for both imports of a case, so the second run differs from the first only in what
        // the table already holds. The output is captured and dropped.
        auto import = [&] {
            ::testing::internal::CaptureStdout();
            auto r = c.from_sheet ? vm.import_from_excel(students_file(c.file))
                                  : vm.import_from_html(students_file(c.file));
            ::testing::internal::GetCapturedStdout();
            return r;
        };
        ASSERT_EQ(import().count, c.from_sheet ? 3 : 2) << c.file;
        // The two mobile numbers and the notes stand for data typed in after the import. Health
        // and address are set to values that differ from the files, so that keeping and renewing
        // can be told apart.
        sql("UPDATE Students SET mothers_mobile_number = '09130000000', student_mobile_number = "
            "'09140000000', "
            "important_notes = 'حساسیت دارویی', health_status = 'دیابت', address = 'قدیم' WHERE code = "
            "'1234567890'");
        import();
        const auto s = by_code("1234567890");
        EXPECT_EQ(s.mothers_mobile_number, "09130000000") << c.file;
        EXPECT_EQ(s.student_mobile_number, "09140000000") << c.file;
        EXPECT_EQ(s.important_notes, "حساسیت دارویی") << c.file;
        // The workbooks have a health column and put their own value back; the page has none, so
        // the edited value stays.
        EXPECT_EQ(s.health_status, c.carries_health ? "سالم" : "دیابت") << c.file;
        EXPECT_EQ(s.address, "تهران، خیابان آزادی") << c.file;  // what the file carries is renewed
        // The same count as after the first import: students were matched by code and not added a
        // second time.
        EXPECT_EQ(vm.get_student_count(), c.from_sheet ? 3 : 2) << c.file;
    }
}

// A code is compared by its digits' values and not by the characters used to write them, both when
// a list is imported and when a student is created by hand.
TEST_F(StudentImportTest, ACodeStoredInPersianDigitsIsTheSameStudent) {
    // As an older file keeps it.
    const int old = student("محمد", "رضایی", "۱۲۳۴۵۶۷۸۹۰", "1001");
    // The note is not part of the page, so finding it afterwards shows that this very row was
    // updated.
    sql("UPDATE Students SET important_notes = 'قدیمی' WHERE id = ?", {old});
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(vm.import_from_html(students_file("statistics_page.html")).count, 2);
    ::testing::internal::GetCapturedStdout();
    // The page holds two students and one was there already. Three rows would mean that the old
    // spelling of the code was taken for another person.
    EXPECT_EQ(vm.get_student_count(), 2);
    const auto s = by_code("1234567890");
    // The id is unchanged, so the row was not deleted and inserted anew; rows elsewhere that refer
    // to it would still fit.
    EXPECT_EQ(s.id, old);
    EXPECT_EQ(s.important_notes, "قدیمی");
    // And a student typed in by hand with the code in Persian digits.
    EXPECT_FALSE(vm.create_student({{"name", "x"}, {"last_name", "y"}, {"code", "٠٠١٢٣٤٥٦٧٨"}}));
}

// Both workbook formats have to give the same result, so one set of expectations serves the two
// files.
TEST_F(StudentImportTest, SpreadsheetCopyOfTheTable) {
    for (const char* file : {"student_list.xlsx", "student_list.xls"}) {
        sql("DELETE FROM Students");
        // Without this the second pass would hold the steps of both imports, eight values instead
        // of four.
        progress.clear();
        ::testing::internal::CaptureStdout();
        const auto r = vm.import_from_excel(students_file(file), record);
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(r.error) << file;
        EXPECT_EQ(r.count, 3) << file;
        EXPECT_EQ(r.classrooms, (std::set<std::string>{"1001", "1002", "1003"})) << file;
        ASSERT_TRUE(r.grade) << file;
        EXPECT_EQ(r.grade->id, 10) << file;
        ASSERT_TRUE(r.major) << file;
        EXPECT_EQ(r.major->id, 2) << file;
        EXPECT_EQ(progress, (std::vector<int>{50, 60, 70, 80})) << file;
        EXPECT_NE(printed.find("[INFO] رشته پیدا شده: ریاضی, پایه پیدا شده: دهم"), std::string::npos) << file;
        EXPECT_NE(printed.find("[LOG] پایان واردسازی. تعداد ثبت موفق: 3"), std::string::npos) << file;

        const auto first = by_code("1234567890");  // a number cell
        EXPECT_EQ(first.name, "محمد") << file;
        // A number cell cannot hold a leading zero, so 9121234567 in the sheet has to come out as
        // 09121234567.
        EXPECT_EQ(first.fathers_mobile_number, "09121234567") << file;  // ten digits as a number
        EXPECT_EQ(first.health_status, "سالم") << file;
        EXPECT_EQ(first.sort, 5) << file;  // the code's column
        // This code begins with two zeros, and the lookup compares text, so it is found only if
        // the zeros were kept or restored.
        const auto second = by_code("0012345678");
        EXPECT_EQ(second.fathers_mobile_number, "09127654321") << file;
        EXPECT_EQ(second.home_phone, "") << file;
        EXPECT_EQ(by_code("0023456789").last_name, "حسینی") << file;
    }
}

// Writes the content under the given name and returns the full path for the importer. The file is
// flushed and closed when f goes out of scope, which is before the caller can open it.
std::string written(const QTemporaryDir& dir, const char* name, const std::string& content) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The conversion goes by length and changes no byte, so control characters in the content
    // reach the file as they are.
    f.write(QByteArray::fromStdString(content));
    return path.toStdString();
}

// One table row of fifteen cells with the code in the fourth. The texts are not escaped, so a
// control character or markup passed in lands in the page as it stands. The first cell is 1 in
// every row, which lets a test tell a row's position from the number written in it.
std::string page_row(const std::string& name, const std::string& father, const std::string& code) {
    return "<tr><td>1</td><td>" + name + "</td><td>" + father + "</td><td>" + code +
           "</td><td>پسر</td><td>-</td><td>تهران</td><td>1392/01/14</td><td>ایرانی</td><td>اسلام</td>"
           "<td>1001</td><td>تهران</td><td>-</td><td>09121234567</td><td></td></tr>";
}

// Of five rows only the first is good. The second and third hold a control character in the name
// and the father's name, the fourth has no name, and the fifth has a lone control character for a
// name. That makes one stored and four skipped.
TEST_F(StudentImportTest, TheSummaryCountsTheRowsLeftOutAndNamesTheFirstReasons) {
    QTemporaryDir dir;
    const std::string page =
        "<html><body><p>پایه: دهم</p><table>" + page_row("رضایی محمد", "حسن", "1234567890") +
        page_row("کریمی\x01 زهرا", "علی", "0012345678") + page_row("موسوی مریم", "رضا\x1b", "0023456789") +
        page_row("", "حسین", "0034567890") + page_row("\x1f", "", "0045678901") + "</table></body></html>";
    ::testing::internal::CaptureStdout();
    const auto r = vm.import_from_html(written(dir, "rows.html", page));
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.count, 1);
    EXPECT_EQ(r.skipped, 4);
    // skipped counts every refused row, but the list of reasons stops at reasons_kept. This is an
    // ASSERT because the lines below index the list.
    ASSERT_EQ(r.skip_reasons.size(), StudentImportResult::reasons_kept);
    // rfind with start position 0 can match only at the very beginning, so a result of 0 means
    // that the text starts with this prefix. The number 2 is the row's position, since its own
    // first cell says 1.
    EXPECT_EQ(r.skip_reasons[0].rfind("ردیف 2: ", 0), 0u) << r.skip_reasons[0];
    EXPECT_NE(r.skip_reasons[0].find("نویسه کنترلی"), std::string::npos) << r.skip_reasons[0];
    EXPECT_NE(r.skip_reasons[1].find("نویسه کنترلی"), std::string::npos) << r.skip_reasons[1];
    EXPECT_EQ(r.skip_reasons[2], "ردیف 4: نام خالی است");
    EXPECT_EQ(vm.get_student_count(), 1);
}

// The clean list is imported first to learn its numbers, and the other list is judged against
// them: two fewer stored, two more skipped. The expectations therefore hold for whatever length
// the list has.
TEST_F(StudentImportTest, AWorkbookRowWhoseNameHoldsAControlCharacterIsLeftOutAndSaysSo) {
    ::testing::internal::CaptureStdout();
    const auto plain = vm.import_from_excel(students_file("student_list.xlsx"));
    // The clean import stored the same students; left in place they would hide the two missing
    // rows in the final count.
    sql("DELETE FROM Students");
    // The same list with a start-of-heading in one name and a bell in another.
    const auto r = vm.import_from_excel(students_file("control_characters.xlsx"));
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.count, plain.count - 2);
    EXPECT_EQ(r.skipped, plain.skipped + 2);
    // Counts the reasons that speak of a control character; each comparison adds 0 or 1. Other
    // reasons may be in the list, which is why its size is not checked.
    int control = 0;
    for (const std::string& reason : r.skip_reasons)
        control += reason.find("نویسه کنترلی") != std::string::npos;
    EXPECT_EQ(control, 2);
    EXPECT_EQ(vm.get_student_count(), plain.count - 2);
}

TEST_F(StudentImportTest, AWorkbookCellWithANulIsImportedWithTheRestOfItsText) {
    // One student row from column A, the code in D, as the spreadsheet
    // program escapes a NUL.
    const std::vector<std::string> plain = {
        "1",      "رضایی محمد", "حسن",  "1234567890",   "پسر", "-",           "تهران",       "1392/01/14",
        "ایرانی", "اسلام",      "1001", "تهران، آزادی", "-",   "09121234567", "02144556677", "سالم"};
    // Collects the compared fields in a fixed order, as optionals so that plain and nullable
    // fields fit one vector. The id is left out, because every pass stores a new row.
    const auto stored = [](const Student& s) {
        return std::vector<std::optional<std::string>>{
            s.name,           s.last_name, s.fathers_name, s.code,          s.birthday,
            s.classroom_name, s.address,   s.home_phone,   s.health_status, s.fathers_mobile_number};
    };
    struct Case {
        const char* field;
        // Zero-based position in the plain row: 0 is column A, so 3 is column D with the code.
        std::size_t cell;
        std::string written;
    };
    // The first case writes the value that the cell already has and so gives the untouched row. It
    // has to stay first, because its stored result is what the others are compared with. In the
    // rest, _x0000_ is the escaped NUL and should vanish: 12345_x0000_67890 is stored as
    // 1234567890.
    const Case cases[] = {
        {"none", 0, "1"},
        {"name", 1, "رضا_x0000_یی_x0000_ محمد"},
        {"father's name", 2, "_x0000_حسن"},
        {"code", 3, "12345_x0000_67890"},
        {"birthday", 7, "1392/01/14_x0000_"},
        {"class name", 10, "10_x0000_01"},
        {"address", 11, "تهران،_x0000_ آزادی"},
        {"home phone", 14, "021_x0000_44556677"},
        {"health", 15, "سا_x0000__x0000_لم"},
    };
    QTemporaryDir dir;
    // Empty until the first pass fills it, then left unchanged.
    std::optional<std::vector<std::optional<std::string>>> expected;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        // A fresh copy for each case, so that exactly one cell differs from the plain row.
        auto cells = plain;
        cells[c.cell] = c.written;
        // The same path is written again in every pass, so the import has to follow the write
        // directly.
        const QString path = dir.filePath("list.xlsx");
        ASSERT_TRUE(testing::write_crafted_xlsx(path, testing::inline_row(1, cells)));
        sql("DELETE FROM Students");
        ::testing::internal::CaptureStdout();
        const auto r = vm.import_from_excel(path.toStdString());
        ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(r.error);
        EXPECT_EQ(r.count, 1);
        EXPECT_EQ(r.skipped, 0);
        // The class name shown to the caller is cleaned like the stored one: 10_x0000_01 must be
        // reported as 1001.
        EXPECT_EQ(r.classrooms, std::set<std::string>{"1001"});
        ASSERT_EQ(vm.get_student_count(), 1);
        const auto row = stored(by_code("1234567890"));
        if (!expected) expected = row;  // the row without a NUL
        EXPECT_EQ(row, *expected);
    }
    // Index 6 is the address in the order used by stored. Equal rows alone would also pass if
    // every address were cut short, so the full text is checked once.
    EXPECT_EQ((*expected)[6], "تهران، آزادی");
}

// Nesting is refused as an ordinary import error with a readable reason, and nothing is stored.
TEST_F(StudentImportTest, APageNestedPastAnyExportedTableIsRefusedWithAReason) {
    QTemporaryDir dir;
    std::string deep;
    // Nothing is closed, so each round goes three elements deeper: 150,000 levels from a page of
    // about 750 kB. Code that called itself once per level could run out of stack here.
    for (int i = 0; i < 50'000; ++i) deep += "<table><tr><td>";
    ::testing::internal::CaptureStdout();
    const auto r = vm.import_from_html(written(dir, "deep.html", deep + "x"));
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->rfind("خطا در خواندن HTML: ", 0), 0u) << *r.error;
    EXPECT_NE(r.error->find("تودرتو"), std::string::npos) << *r.error;
    EXPECT_EQ(vm.get_student_count(), 0);
}

// The cells of one row of the statistics table.
std::vector<std::string> row_cells(const std::string& name, const std::string& father,
                                   const std::string& code, const std::string& classroom = "1001",
                                   const std::string& address = "تهران") {
    // Fifteen cells in the same order as page_row, but as a list, so the same data can be written
    // as a page and as a sheet. The class is at index 10 and the address at 11.
    return {"1",      name,    father,    code,    "پسر", "-",           "تهران", "1392/01/14",
            "ایرانی", "اسلام", classroom, address, "-",   "09121234567", ""};
}

// An overlong value costs only its own row. The others are stored, and both file kinds give the
// same reasons with the same row numbers.
TEST_F(StudentImportTest, AValueFarLongerThanItsFieldIsLeftOutForItsRowWithItsReason) {
    // Row 1 is ordinary. Rows 2, 3 and 4 break the limit of 200 with the name, the father's name
    // and the class. Row 5 has an address of 1000 characters, which is accepted, so two rows are
    // stored and three refused.
    const std::vector<std::vector<std::string>> rows = {
        row_cells("رضایی محمد", "حسن", "1234567890"),
        row_cells("کریمی " + std::string(10'000'000, 'x'), "علی", "0012345678"),
        row_cells("موسوی مریم", std::string(300, 'y'), "0023456789"),
        row_cells("حسینی زهرا", "رضا", "0034567890", std::string(300, '7')),
        row_cells("احمدی علی", "حسین", "0045678901", "1001", std::string(1000, 'z')),
    };
    QTemporaryDir dir;
    std::string page = "<html><body><p>پایه: دهم</p><table>";
    std::string sheet;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        page += "<tr>";
        for (const auto& cell : rows[r]) page += "<td>" + cell + "</td>";
        page += "</tr>";
        // Sheet rows are numbered from 1 while r starts at 0. This keeps the workbook's row
        // numbers equal to the positions in the page, as the shared reasons require.
        sheet += testing::inline_row(static_cast<int>(r + 1), rows[r]);
    }
    page += "</table></body></html>";
    const QString workbook = dir.filePath("long.xlsx");
    ASSERT_TRUE(testing::write_crafted_xlsx(workbook, sheet));
    for (const bool from_sheet : {false, true}) {
        SCOPED_TRACE(from_sheet ? "workbook" : "page");
        sql("DELETE FROM Students");
        ::testing::internal::CaptureStdout();
        const auto r = from_sheet ? vm.import_from_excel(workbook.toStdString())
                                  : vm.import_from_html(written(dir, "long.html", page));
        ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(r.error);
        EXPECT_EQ(r.count, 2);
        EXPECT_EQ(r.skipped, 3);
        EXPECT_EQ(r.skip_reasons, (std::vector<std::string>{"ردیف 2: «نام» بیش از 200 نویسه است",
                                                            "ردیف 3: «نام پدر» بیش از 200 نویسه است",
                                                            "ردیف 4: «نام کلاس» بیش از 200 نویسه است"}));
        // A class named by a refused row is no class of the list.
        EXPECT_EQ(r.classrooms, (std::set<std::string>{"1001"}));
        // SQLite's length counts characters, not bytes, so Persian letters count once. The names
        // in the two stored rows come to about twelve characters each, far below 30, while the
        // accepted address must still have its full 1000.
        const auto longest = sql("SELECT MAX(length(name) + length(last_name) + length(fathers_name)), "
                                 "MAX(length(address)) FROM Students")
                                 .rows.at(0);
        EXPECT_LT(longest.int_at(0).value_or(0), 30);
        EXPECT_EQ(longest.int_at(1), 1000);
    }
}

// Files crafted to keep the reader busy for minutes or to fill the memory
// are refused before that, with the reason in Persian.
TEST_F(StudentImportTest, CraftedFilesAreRefusedBeforeTheyTakeTimeOrMemory) {
    QTemporaryDir dir;
    // 100,000 different attributes, a0 to a99999, for a single cell. The names differ so that they
    // cannot be folded into one.
    std::string many;
    for (int i = 0; i < 100'000; ++i) many += " a" + std::to_string(i) + "=\"\"";
    // The first row is a good student, so an empty table afterwards shows that the whole page was
    // refused and not just the crafted row.
    const std::string page =
        "<table>" + page_row("رضایی محمد", "حسن", "1234567890") + "<tr><td" + many + ">x</td></tr></table>";
    // Every cell refers to shared string 0, which is 1,048,576 characters long. The file holds
    // that text once, but copying it for 100 cells would take 104,857,600 characters.
    std::string fan_out;
    for (int r = 1; r <= 100; ++r)
        fan_out += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>0</v></c></row>";
    const QString bomb = dir.filePath("bomb.xlsx");
    ASSERT_TRUE(
        testing::write_crafted_xlsx(bomb, fan_out, "<si><t>" + std::string(1 << 20, 'x') + "</t></si>"));
    struct Case {
        const char* name;
        bool sheet;
        std::string path;
        std::string says;
    };
    const Case cases[] = {
        {"a cell of 100,000 attributes", false, written(dir, "many.html", page),
         "خطا در خواندن HTML: برچسب\u200cهای این صفحه ویژگی\u200cهای بیش از اندازه دارند"},
        {"one text used by every cell", true, bomb.toStdString(),
         std::string("خطا در خواندن فایل اکسل: ") + spreadsheet::sheet_text_too_large},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ::testing::internal::CaptureStdout();
        const auto r = c.sheet ? vm.import_from_excel(c.path) : vm.import_from_html(c.path);
        ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(r.error);
        // Only the beginning is compared, so the message may go on with further detail.
        EXPECT_EQ(r.error->rfind(c.says, 0), 0u) << *r.error;
        EXPECT_EQ(vm.get_student_count(), 0);
    }
}

// Covers damaged, missing and wrongly typed files. Each has to come back as an error in the
// result, not as an exception, with the other fields still empty.
TEST_F(StudentImportTest, UnreadableFilesGiveAnErrorAndStoreNothing) {
    struct Case {
        const char* file;
        bool sheet;
        const char* prefix;
    };
    // The flag picks the import method, whatever the file's extension says. The expected prefix
    // belongs to the method, so the HTML page handed to the workbook import must fail with the
    // workbook prefix.
    const Case cases[] = {
        {"truncated.xlsx", true, "خطا در خواندن فایل اکسل: "},
        {"no_shared_strings.xlsx", true, "خطا در خواندن فایل اکسل: "},
        {"empty_shared_strings.xlsx", true, "خطا در خواندن فایل اکسل: "},
        {"huge_dimension.xlsx", true, "خطا در خواندن فایل اکسل: "},
        {"../spreadsheets/far_cell.xls", true, "خطا در خواندن فایل اکسل: "},
        {"truncated.xls", true, "خطا در خواندن فایل اکسل: "},
        {"statistics_page.html", true, "خطا در خواندن فایل اکسل: "},  // no workbook
        {"missing.xlsx", true, "خطا در خواندن فایل اکسل: "},
        {"windows_1256_page.html", false, "خطا در خواندن HTML: "},
        {"missing.html", false, "خطا در خواندن HTML: "},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStdout();
        const auto r = c.sheet ? vm.import_from_excel(students_file(c.file))
                               : vm.import_from_html(students_file(c.file));
        const std::string printed = ::testing::internal::GetCapturedStdout();
        ASSERT_TRUE(r.error) << c.file;
        EXPECT_EQ(r.error->rfind(c.prefix, 0), 0u) << *r.error;
        // The message goes to two places: the caller gets it in the result, and the same prefix is
        // printed behind an [ERROR] tag.
        EXPECT_NE(printed.find(std::string("[ERROR] ") + c.prefix), std::string::npos) << c.file;
        EXPECT_EQ(r.count, 0) << c.file;
        EXPECT_TRUE(r.classrooms.empty()) << c.file;
        EXPECT_FALSE(r.grade) << c.file;
        EXPECT_EQ(vm.get_student_count(), 0) << c.file;
    }
    // A cut workbook says it is damaged, not that it holds no student table.
    ::testing::internal::CaptureStdout();
    // The table above checked only the prefix for this file; this second import looks at the
    // reason after it.
    const auto cut = vm.import_from_excel(students_file("truncated.xls"));
    ::testing::internal::GetCapturedStdout();
    ASSERT_TRUE(cut.error);
    EXPECT_NE(cut.error->find("آسیب دیده"), std::string::npos) << *cut.error;
    // A page without a table is no error: there is simply nothing to read.
    ::testing::internal::CaptureStdout();
    const auto r = vm.import_from_html(students_file("no_table.html"));
    // Not even a skip or log line is printed for such a page.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_FALSE(r.error);
    EXPECT_EQ(r.count, 0);
}

// A stop is not an error: the result has no error, stopped is set, and count tells how many rows
// went in before it.
TEST_F(StudentImportTest, AStopKeepsTheRowsStoredBeforeIt) {
    struct Case {
        const char* file;
        bool sheet;
        int rows_before_stop;
    };
    // For the second case stop sees 0, 1 and then 2 stored rows, so it answers yes before the
    // third. With 0 it answers yes at once, and nothing is stored.
    const Case cases[] = {
        {"statistics_page.html", false, 1}, {"student_list.xlsx", true, 2}, {"student_list.xlsx", true, 0}};
    for (const auto& c : cases) {
        // The stop condition counts the rows in the table, so students left from the previous case
        // would end this import too early.
        sql("DELETE FROM Students");
        // Asked before each row: the stop comes once the rows wanted were stored.
        const auto stop = [&] { return vm.get_student_count() >= c.rows_before_stop; };
        ::testing::internal::CaptureStdout();
        // The empty braces pass no progress callback, which the import has to accept.
        const auto r = c.sheet ? vm.import_from_excel(students_file(c.file), {}, stop)
                               : vm.import_from_html(students_file(c.file), {}, stop);
        ::testing::internal::GetCapturedStdout();
        EXPECT_FALSE(r.error) << c.file;
        EXPECT_TRUE(r.stopped) << c.file;
        EXPECT_EQ(r.count, c.rows_before_stop) << c.file;
        // Committed: another connection sees them.
        EXPECT_EQ(count("Students"), c.rows_before_stop) << c.file;
    }
    // Never asked to stop: not stopped.
    sql("DELETE FROM Students");
    ::testing::internal::CaptureStdout();
    // A stop callback that keeps answering no must leave the outcome as it is without one.
    const auto whole = vm.import_from_html(students_file("statistics_page.html"), {}, [] { return false; });
    ::testing::internal::GetCapturedStdout();
    EXPECT_FALSE(whole.stopped);
    EXPECT_EQ(whole.count, 2);
}

// Unlike a bad file or a bad row, a database failure leaves the import as an exception, and the
// rows stored before it are kept.
TEST_F(StudentImportTest, ARowThatCannotBeStoredEndsTheImportAndTheRowsBeforeItStay) {
    // The second student of each list is refused by the file itself; the
    // first is stored, and committed, before the error reaches the caller.
    sql("CREATE TRIGGER refuse BEFORE INSERT ON Students WHEN NEW.code = '0012345678' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The trigger stays for both passes. It fires only on inserting this one code, so emptying the
    // table is not affected.
    for (const bool sheet : {false, true}) {
        sql("DELETE FROM Students");
        ::testing::internal::CaptureStdout();
        // A plain try block is used because the message is examined too. It also lets the code go
        // on to the line that ends the output capture after a throw.
        try {
            sheet ? vm.import_from_excel(students_file("student_list.xlsx"))
                  : vm.import_from_html(students_file("statistics_page.html"));
            // Reached only if the import returned normally, which would mean that the failure was
            // swallowed.
            ADD_FAILURE() << "no error reached the caller, sheet " << sheet;
        } catch (const std::exception& e) {
            EXPECT_NE(std::string(e.what()).find("refused"), std::string::npos) << e.what();
        }
        ::testing::internal::GetCapturedStdout();
        // Read on another connection: committed, and nothing after the refused row.
        EXPECT_EQ(sql("SELECT code FROM Students").rows.size(), 1u) << sheet;
        // The one row left is the student before the refused one, so the order of the list was
        // kept.
        EXPECT_EQ(sql("SELECT code FROM Students WHERE code = '1234567890'").rows.size(), 1u) << sheet;
    }
}

}  // namespace
}  // namespace tavirel
