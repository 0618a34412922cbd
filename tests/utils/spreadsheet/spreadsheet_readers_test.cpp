/*
 * Runs saved, damaged and crafted workbooks and HTML pages through the readers and compares the
 * rows, or the refusal, with what is expected. read_workbook_sheet picks the .xls or .xlsx reader
 * by the file's ending and returns a named sheet of typed cells; the HTML functions return rows of
 * plain strings. Bad input must end in a SpreadsheetError, so the refusal tests put ADD_FAILURE
 * right after the read, where it runs only if nothing was thrown. Files made by a test live in a
 * temporary folder that goes away with it.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <tuple>

#include "support/crafted_workbook.h"
#include "support/test_data.h"
#include "utils/spreadsheet/html_table.h"
#include "utils/spreadsheet/workbook_reader.h"
#include "utils/spreadsheet/xls_reader.h"
#include "utils/spreadsheet/xlsx_reader.h"

namespace tavirel::spreadsheet {
namespace {

// Workbooks saved by LibreOffice Calc from the .fods files beside them.
std::string workbook(const std::string& name) { return testing::test_data_path("spreadsheets/" + name); }

// Lets a whole row be compared in one statement. The type of a cell is lost on the way, so checks
// that care about it compare the Cell itself.
std::vector<std::string> texts(const Row& row) {
    std::vector<std::string> out;
    for (const auto& c : row) out.push_back(to_text(c));
    return out;
}

TEST(SpreadsheetReaders, XlsxValuesAsSaved) {
    const Sheet sheet = read_xlsx_active_sheet(workbook("values.xlsx"));
    EXPECT_EQ(sheet.name, "مقادیر");
    ASSERT_EQ(sheet.rows.size(), 2u);
    // Fatal, because the lines below index up to the last column.
    ASSERT_EQ(sheet.rows[0].size(), 9u);
    const Row& r = sheet.rows[0];
    EXPECT_EQ(r[0], Cell(std::string("متن")));
    EXPECT_EQ(r[1], Cell(3.0));
    EXPECT_EQ(r[2], Cell(2.5));
    // A date cell arrives as a DateTime and not as the day number a workbook stores.
    EXPECT_EQ(r[5], Cell(DateTime{2024, 3, 20, 0, 0, 0}));
    EXPECT_EQ(r[6], Cell(6.0));  // the formula's saved result
    EXPECT_EQ(r[7], Cell());
    // As text a whole number loses its decimal point, an empty cell becomes an empty string, and a
    // date shows its midnight time.
    EXPECT_EQ(texts(r),
              (std::vector<std::string>{"متن", "3", "2.5", "1", "0", "2024-03-20 00:00:00", "6", "", "0"}));
    // Padded to the last column; a literal "_x0041_" is not an escape.
    EXPECT_EQ(texts(sheet.rows[1]),
              (std::vector<std::string>{"", "", "_x0041_ و <>&", "", "", "", "", "", ""}));
}

TEST(SpreadsheetReaders, XlsAndXlsxGiveTheSameStaffSheet) {
    const Sheet x = read_workbook_sheet(workbook("staff_list.xlsx"));
    Sheet b = read_workbook_sheet(workbook("staff_list.xls"));
    EXPECT_EQ(x.name, "کارکنان");
    EXPECT_EQ(b.name, "کارکنان");
    ASSERT_EQ(x.rows.size(), 11u);
    ASSERT_EQ(b.rows.size(), x.rows.size());
    // The .xls reader gives no saved result for a formula cell (row 11, hours).
    EXPECT_EQ(texts(x.rows[10])[10], "20");
    // The cell itself is still there, just empty, so the columns after it do not shift.
    EXPECT_EQ(b.rows[10][10], Cell());
    // Filled in from the other file so that the loop below can compare all rows, this one
    // included.
    b.rows[10][10] = x.rows[10][10];
    for (std::size_t i = 0; i < x.rows.size(); ++i) EXPECT_EQ(texts(b.rows[i]), texts(x.rows[i])) << i;
    EXPECT_EQ(texts(x.rows[3])[2], "احمدی علی");
    // The loop compared text alone; these two lines check that both readers give a real date.
    EXPECT_EQ(x.rows[8][7], Cell(DateTime{2023, 9, 23, 0, 0, 0}));
    EXPECT_EQ(b.rows[8][7], Cell(DateTime{2023, 9, 23, 0, 0, 0}));
}

TEST(SpreadsheetReaders, TheActiveSheetOfAnXlsx) {
    // The same workbook as saved with its second sheet selected.
    QTemporaryDir dir;
    const std::string copy = dir.filePath("active.xlsx").toStdString();
    ASSERT_TRUE(
        QFile::copy(QString::fromStdString(workbook("staff_list.xlsx")), QString::fromStdString(copy)));
    // QFile::copy carries the permissions over, so a copy of a read-only test file could not be
    // rewritten below.
    QFile::setPermissions(QString::fromStdString(copy), QFile::ReadOwner | QFile::WriteOwner);
    int err = 0;
    zip_t* z = zip_open(copy.c_str(), 0, &err);
    ASSERT_NE(z, nullptr);
    zip_int64_t i = zip_name_locate(z, "xl/workbook.xml", 0);
    ASSERT_GE(i, 0);
    zip_file_t* f = zip_fopen_index(z, static_cast<zip_uint64_t>(i), 0);
    std::string xml;
    char buf[4096];
    // zip_fread gives 0 at the end and -1 on an error; the signed count lets both end the loop.
    for (zip_int64_t n; (n = zip_fread(f, buf, sizeof buf)) > 0;)
        xml.append(buf, static_cast<std::size_t>(n));
    zip_fclose(f);
    const auto at = xml.find("activeTab=\"0\"");
    ASSERT_NE(at, std::string::npos);
    // Both strings are 13 characters long. Tabs are numbered from zero, so 1 is the second sheet.
    xml.replace(at, 13, "activeTab=\"1\"");
    // The last argument leaves the buffer with the caller: libzip reads it when the archive is
    // closed, so xml must stay alive and unchanged until then.
    zip_source_t* src = zip_source_buffer(z, xml.data(), xml.size(), 0);
    ASSERT_GE(zip_file_replace(z, static_cast<zip_uint64_t>(i), src, 0), 0);
    // The changes reach the file only on closing, so the copy must not be read before this.
    ASSERT_EQ(zip_close(z), 0);
    EXPECT_EQ(read_xlsx_active_sheet(copy).name, "راهنما");
}

TEST(SpreadsheetReaders, FilesThatAreNoWorkbooksAreRefusedWithAReason) {
    QTemporaryDir dir;
    auto write = [&](const char* name, const QByteArray& bytes) {
        QFile f(dir.filePath(name));
        // EXPECT and not ASSERT, since a fatal check cannot be used in a function that returns a
        // value.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return dir.filePath(name).toStdString();
    };
    // The last two paths are never written, so a missing file is held to the same rule as a broken
    // one.
    const std::vector<std::string> bad = {
        write("list.xlsx", "not a zip at all"),
        write("list.xls", "not a compound file either, just text"),
        write("empty.xlsx", ""),
        dir.filePath("missing.xlsx").toStdString(),
        dir.filePath("missing.xls").toStdString(),
    };
    for (const auto& path : bad) {
        try {
            read_workbook_sheet(path);
            ADD_FAILURE() << path;
        } catch (const SpreadsheetError& e) {
            // The message must not be empty, since a refusal has to come with a reason.
            EXPECT_GT(std::string(e.what()).size(), 0u) << path;
            // The libraries' own words stay in the log.
            for (const char* english : {"Not a zip archive", "No such file", "archive"})
                EXPECT_EQ(std::string(e.what()).find(english), std::string::npos) << e.what();
        }
    }
    // A real .xls that freexl cannot parse.
    EXPECT_THROW(read_xls_first_sheet(workbook("unreadable.xls")), SpreadsheetError);
    // An .xlsx saved under the old ending goes to the .xls reader and is refused.
    const std::string renamed = dir.filePath("renamed.xls").toStdString();
    QFile::copy(QString::fromStdString(workbook("values.xlsx")), QString::fromStdString(renamed));
    EXPECT_THROW(read_workbook_sheet(renamed), SpreadsheetError);
}

TEST(SpreadsheetReaders, HtmlRowsTakeTheirTdCells) {
    const std::string html =
        "<html><body><TABLE><tr><th>سر</th><td> a </td><td>&nbsp;b<!-- c --> <b>d</b>\n</td></tr>"
        "<TR><TD>&#1777;&#1778;</TD><td><table><tr><td>x</td></tr></table></td></TR></table>"
        "<table><tr></tr></table>";
    const auto rows = read_html_table_rows(html);
    // Rows of all tables are listed in document order: the two outer ones, the nested one and the
    // empty one of the second table.
    ASSERT_EQ(rows.size(), 4u);
    // The heading cell is skipped. Pieces of text inside a cell are trimmed and joined without a
    // blank, so "b" and "d" become "bd".
    EXPECT_EQ(rows[0], (std::vector<std::string>{"a", "bd"}));
    // The nested cell counts twice in the outer row: once as text of the cell around it, once as a
    // cell of its own. Its row then follows separately.
    EXPECT_EQ(rows[1], (std::vector<std::string>{"۱۲", "x", "x"}));
    EXPECT_EQ(rows[2], (std::vector<std::string>{"x"}));
    EXPECT_TRUE(rows[3].empty());
    EXPECT_TRUE(read_html_table_rows("<p>no table</p>").empty());
}

TEST(SpreadsheetReaders, DamagedCopiesOfASavedWorkbookAreRefused) {
    // Made from students/student_list.xlsx and .xls by make_hostile_files.py.
    struct Case {
        const char* file;
        const char* reason;  // part of the message, or "" for any
    };
    // The file with the huge dimension must give exactly the wording for a sheet that is too
    // large; where the reason is empty, the search matches at position 0 and any SpreadsheetError
    // passes.
    const Case cases[] = {
        {"truncated.xlsx", ""},
        {"no_shared_strings.xlsx", "متن‌های مشترک"},
        {"empty_shared_strings.xlsx", ""},
        {"huge_dimension.xlsx", sheet_too_large},
    };
    for (const auto& c : cases) {
        try {
            read_workbook_sheet(testing::test_data_path(std::string("students/") + c.file));
            ADD_FAILURE() << c.file;
        } catch (const SpreadsheetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << c.file << ": " << e.what();
        }
    }
    // The undamaged original is read, which shows that the refusals above come from the damage.
    EXPECT_EQ(read_workbook_sheet(testing::test_data_path("students/student_list.xlsx")).rows.size(), 10u);
}

TEST(SpreadsheetReaders, TheGridFollowsTheValuesNotTheStatedSize) {
    // A sheet stating every row and column the format allows, holding a
    // short list: read as the list.
    const auto stated = read_workbook_sheet(testing::test_data_path("students/huge_dimension.xls"));
    // The same list with an ordinary stated size serves as the measure.
    const auto plain = read_workbook_sheet(testing::test_data_path("students/student_list.xls"));
    ASSERT_EQ(stated.rows.size(), plain.rows.size());
    for (std::size_t i = 0; i < plain.rows.size(); ++i)
        EXPECT_EQ(texts(stated.rows[i]), texts(plain.rows[i]));
    // One value at IV65536 makes a grid of 16 million cells: refused.
    try {
        // Column IV is the 256th, so the grid would be 65,536 × 256 = 16,777,216 cells for one
        // value.
        read_workbook_sheet(workbook("far_cell.xls"));
        ADD_FAILURE() << "far_cell.xls was read";
    } catch (const SpreadsheetError& e) {
        EXPECT_EQ(std::string(e.what()), sheet_too_large);
    }
    // References naming no cell (fourteen letters, a row past 32 bits) are
    // dropped, not put in another column.
    const auto bad = read_workbook_sheet(testing::test_data_path("students/long_references.xlsx"));
    const auto good = read_workbook_sheet(testing::test_data_path("students/student_list.xlsx"));
    // The row count is compared first: a reference to a far row must not add rows either.
    ASSERT_EQ(bad.rows.size(), good.rows.size());
    for (std::size_t i = 0; i < good.rows.size(); ++i)
        EXPECT_EQ(texts(bad.rows[i]), texts(good.rows[i])) << i;
}

TEST(SpreadsheetReaders, ATimeOfDayReadsAsATime) {
    for (const char* file : {"times.xlsx", "times.xls"}) {
        const auto sheet = read_workbook_sheet(workbook(file));
        ASSERT_EQ(sheet.rows.size(), 1u) << file;
        // A time without a date is shown alone, while a cell with both keeps both; the two formats
        // must agree on this.
        EXPECT_EQ(texts(sheet.rows[0]),
                  (std::vector<std::string>{"زنگ اول", "08:30:00", "2024-03-20 10:15:00"}))
            << file;
    }
}

TEST(SpreadsheetReaders, APageGivesItsFirstTableAndItsText) {
    const std::string html =
        "<html><head><title>t</title><style>p{}</style><script>var a = 'پایه';</script></head><body>"
        "<!-- note --><p>پایه</p><p>دهم</p>"
        "<table><tr><th>ردیف</th><td>a</td></tr>"
        "<tr><td>1</td><td><table><tr><th>x</th><td>y</td></tr></table></td></tr></table>"
        "<table><tr><td>second</td></tr></table></body></html>";
    const auto page = read_html_page(html);
    ASSERT_TRUE(page.has_table);
    // Two outer rows and the nested one. The second table is left out here, whereas
    // read_html_table_rows takes the rows of all tables.
    ASSERT_EQ(page.rows.size(), 3u);
    // Heading cells are kept by this function.
    EXPECT_EQ(page.rows[0], (std::vector<std::string>{"ردیف", "a"}));
    // The outer cell gathers the nested text as "xy", and the nested cells then follow one by one.
    EXPECT_EQ(page.rows[1], (std::vector<std::string>{"1", "xy", "x", "y"}));
    EXPECT_EQ(page.rows[2], (std::vector<std::string>{"x", "y"}));
    // Script and comment text must not leak into the page text, where a word like پایه could be
    // mistaken for content.
    EXPECT_EQ(page.text.find("var a"), std::string::npos);
    EXPECT_EQ(page.text.find("note"), std::string::npos);
    // The end of a paragraph becomes a line break, so neighbouring paragraphs do not run together.
    EXPECT_NE(page.text.find("پایه\nدهم"), std::string::npos);
    EXPECT_FALSE(read_html_page("<p>no table</p>").has_table);
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    // The pages built with this run to a million bytes and more; reserving once avoids repeated
    // copying.
    out.reserve(piece.size() * static_cast<std::size_t>(times));
    for (int i = 0; i < times; ++i) out += piece;
    return out;
}

TEST(SpreadsheetReaders, APageNestedBeyondAnyTableIsRefusedBeforeItIsParsed) {
    // These pages nest in different ways. In HTML the slash of a self-closed div is ignored, so
    // 2,000 of them lie 2,000 deep, and a div inside a drawing ends the drawing and nests the same
    // way. The last page is just 900 deep, but 60,000 spans at that depth make 54 million tag
    // levels.
    const std::vector<std::pair<const char*, std::string>> deep = {
        {"nested tables", repeated("<table><tr><td>", 50'000) + "x"},
        {"nested divs", repeated("<div>", 200'000) + "x"},
        {"divs self-closed in HTML", repeated("<div/>", 2'000)},
        {"divs self-closed in a drawing", "<svg>" + repeated("<div/>", 2'000)},
        {"divs in a noscript", "<noscript>" + repeated("<div>", 2'000)},
        {"bold left open", repeated("<b>x", 1'500)},
        // An outer end tag closes them, the parser opens them again at the text.
        {"bold reopened",
         [] {
             std::string html;
             for (int round = 0; round < 3; ++round) {
                 html += "<div>";
                 // The ids differ, 0 to 1799, because an HTML parser reopens no more than three
                 // identical formatting tags. Told apart, they are all opened again, and the depth
                 // grows by 600 a round.
                 for (int i = 0; i < 600; ++i) html += "<b id=" + std::to_string(round * 600 + i) + ">";
                 html += "</div>x";
             }
             return html;
         }()},
        {"cells of nested tables", repeated("<table><td>", 400)},
        // Within the depth, but each of its many tags held that deep.
        {"many tags held deep", repeated("<div>", 900) + repeated("<span></span>", 60'000)},
    };
    for (const auto& [what, html] : deep) {
        // Both entry points must refuse, as either can be handed such a page.
        for (const bool as_page : {true, false}) {
            try {
                if (as_page)
                    read_html_page(html);
                else
                    read_html_table_rows(html);
                ADD_FAILURE() << what << " was read";
            } catch (const SpreadsheetError& e) {
                // The message must speak of nesting; a refusal for another reason does not count.
                EXPECT_NE(std::string(e.what()).find("تودرتو"), std::string::npos)
                    << what << ": " << e.what();
            }
        }
    }
}

TEST(SpreadsheetReaders, LongPagesWhoseTagsCloseThemselvesAreRead) {
    // The counterpart to the deep pages: many tags, little depth. A new cell or row closes the one
    // before it, line breaks and images hold nothing, and markup inside scripts, comments or
    // attribute values opens no tag. A depth count that missed one of these would refuse ordinary
    // pages. The number is the expected count of rows.
    const std::vector<std::tuple<const char*, std::string, std::size_t>> pages = {
        {"cells and rows never closed", "<table>" + repeated("<tr><td>1<td>2<th>3", 20'000) + "</table>",
         20'000},
        {"paragraphs, items and line breaks",
         repeated("<p>a<br><img src=x>", 5'000) + "<ul>" + repeated("<li>b", 5'000) + "</ul>" +
             "<table><tr><td>1</td></tr></table>",
         1},
        {"markup inside scripts and comments",
         "<script>" + repeated("<div>", 5'000) + "</script><!--" + repeated("<div>", 5'000) +
             "--><table><tr><td>1</table>",
         1},
        {"a drawing of many shapes",
         "<svg>" + repeated("<path d='M0 0'/>", 5'000) + "</svg><table><tr><td>1</table>", 1},
        {"bold opened and closed in every cell",
         "<table>" + repeated("<tr><td><b>x</b><td><b>y", 5'000) + "</table>", 5'000},
        {"divs nested as deep as a page may go", repeated("<div>", 900) + "<table><tr><td>1</table>", 1},
        {"a tag in an attribute",
         repeated("<span title='<div><div>'>a</span>", 5'000) + "<table><tr><td>1</table>", 1},
    };
    for (const auto& [what, html, rows] : pages) {
        try {
            const auto page = read_html_page(html);
            EXPECT_EQ(page.rows.size(), rows) << what;
            // Both functions give the same count because these pages hold one table each.
            EXPECT_EQ(read_html_table_rows(html).size(), rows) << what;
        } catch (const SpreadsheetError& e) {
            // Caught here so that a refusal names its page and the remaining pages still run.
            ADD_FAILURE() << what << ": " << e.what();
        }
    }
}

// `count` attributes written into one tag, each with a value.
std::string attributes(int count) {
    std::string out;
    out.reserve(static_cast<std::size_t>(count) * 10);
    // The running number keeps the names distinct, since a repeated attribute name is an error in
    // both HTML and XML.
    for (int i = 0; i < count; ++i) out += " a" + std::to_string(i) + "=\"\"";
    return out;
}

// The parsers compare every attribute of a tag with the ones before it, so
// one tag of very many would take minutes. Such a page or workbook is
// refused before it is parsed; pages of many tags with a few attributes
// each are read.
TEST(SpreadsheetReaders, ATagOfVeryManyAttributesIsRefusedBeforeItIsParsed) {
    // The larger page is ten times as long; with a cost that grows by the square, parsing it would
    // take a hundred times as long.
    for (const int count : {100'000, 1'000'000}) {
        SCOPED_TRACE(count);
        const std::string html = "<table><tr><td" + attributes(count) + ">x</td></tr></table>";
        for (const bool as_page : {true, false}) {
            try {
                if (as_page)
                    read_html_page(html);
                else
                    read_html_table_rows(html);
                ADD_FAILURE() << "read";
            } catch (const SpreadsheetError& e) {
                EXPECT_NE(std::string(e.what()).find("ویژگی\u200cهای بیش از اندازه"), std::string::npos)
                    << e.what();
            }
        }
    }
    QTemporaryDir dir;
    const QString cell = dir.filePath("cell.xlsx");
    // The same limit holds for the XML inside a workbook, here on a single cell tag.
    ASSERT_TRUE(testing::write_crafted_xlsx(cell, "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"" +
                                                      attributes(100'000) + "><is><t>x</t></is></c></row>"));
    try {
        read_workbook_sheet(cell.toStdString());
        ADD_FAILURE() << "the workbook was read";
    } catch (const SpreadsheetError& e) {
        EXPECT_NE(std::string(e.what()).find("ویژگی\u200cهای بیش از اندازه"), std::string::npos) << e.what();
    }

    // Ten attributes on each of 20,000 cells make 200,000 in the page, more than the refused tag
    // of 100,000 had. The limit is therefore per tag and not per page.
    std::string cells = "<table>";
    for (int i = 0; i < 20'000; ++i)
        cells +=
            "<tr><td class='c' id='r" + std::to_string(i) + "' style='x' dir='rtl' a b c d e f>1</td></tr>";
    cells += "</table>";
    EXPECT_EQ(read_html_page(cells).rows.size(), 20'000u);
    // One tag with 2,000 attributes is still read.
    EXPECT_EQ(read_html_table_rows("<table><tr><td" + attributes(2'000) + ">x</td></tr></table>").size(), 1u);
}

// A small file whose one text is used by every cell, or whose parts unpack
// to far more text than any school list, is refused before it fills the
// memory; the reader's own English words stay in the log.
TEST(SpreadsheetReaders, AWorkbookThatExpandsPastTheTextBoundIsRefused) {
    QTemporaryDir dir;
    const std::string megabyte(1 << 20, 'x');
    // Each row holds one cell that points to shared text 0, so 100 rows turn one stored megabyte
    // into 100 in the sheet.
    const auto fan_out_of = [](int rows) {
        std::string out;
        for (int r = 1; r <= rows; ++r)
            out += "<row r=\"" + std::to_string(r) + "\"><c t=\"s\"><v>0</v></c></row>";
        return out;
    };
    const std::string fan_out = fan_out_of(100);
    std::string inline_texts;
    // Seventy texts of a megabyte each, stored in the cells themselves, to show that the bound
    // does not depend on shared texts.
    for (int r = 1; r <= 70; ++r) inline_texts += testing::inline_row(r, {megabyte});
    // Four references of 4,000 characters expand to just 16,000, far below the bound: the DOCTYPE
    // is the reason for this refusal, not the size.
    const std::string entity = "<!DOCTYPE sst [<!ENTITY e \"" + std::string(4000, 'x') + "\">]>";
    struct Case {
        const char* name;
        std::string sheet;
        // No value means the workbook is written without shared texts.
        std::optional<std::string> shared;
        std::string before_sheet;
        const char* says;
    };
    const Case cases[] = {
        {"one text used by every cell", fan_out, "<si><t>" + megabyte + "</t></si>", "",
         sheet_text_too_large},
        {"one text past the bound", fan_out, "<si><t>" + std::string(65 << 20, 'x') + "</t></si>", "",
         sheet_text_too_large},
        {"inline texts past the bound", inline_texts, std::nullopt, "", sheet_text_too_large},
        {"entities that expand", testing::inline_row(1, {"&e;&e;&e;&e;"}), std::nullopt, entity, "DOCTYPE"},
        {"a part cut short", "<row r=\"1\"><c><v>1", std::nullopt, "", "ناقص یا نادرست"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath("bomb.xlsx");
        // The same path is written anew for each case, so each read sees just its own workbook.
        ASSERT_TRUE(testing::write_crafted_xlsx(path, c.sheet, c.shared, c.before_sheet));
        try {
            read_workbook_sheet(path.toStdString());
            ADD_FAILURE() << "read";
        } catch (const SpreadsheetError& e) {
            const std::string what = e.what();
            EXPECT_NE(what.find(c.says), std::string::npos) << what;
            for (const char* english : {"Premature", "Entity", "expands", "bad_alloc"})
                EXPECT_EQ(what.find(english), std::string::npos) << what;
        }
    }
    // An .xls of 137 KB whose one text is used by 9,000 cells: 72 MB of text.
    const QString xls = dir.filePath("bomb.xls");
    ASSERT_TRUE(testing::write_crafted_xls(xls, 8'000, 9'000));
    try {
        read_workbook_sheet(xls.toStdString());
        ADD_FAILURE() << "the .xls was read";
    } catch (const SpreadsheetError& e) {
        EXPECT_EQ(std::string(e.what()), sheet_text_too_large);
    }
    // A tenth of the cells, 7.2 million characters, is read, so it is the amount of text that was
    // refused and not the form of the file.
    ASSERT_TRUE(testing::write_crafted_xls(xls, 8'000, 900));
    EXPECT_EQ(read_workbook_sheet(xls.toStdString()).rows.size(), 900u);
    // Texts within the bound are read as they are.
    const QString fits = dir.filePath("fits.xlsx");
    ASSERT_TRUE(testing::write_crafted_xlsx(fits, fan_out_of(10), "<si><t>" + megabyte + "</t></si>"));
    const Sheet sheet = read_workbook_sheet(fits.toStdString());
    ASSERT_EQ(sheet.rows.size(), 10u);
    // The last text has its full length: a text within the bound is not shortened.
    EXPECT_EQ(std::get<std::string>(sheet.rows[9][0]).size(), megabyte.size());
}

TEST(SpreadsheetReaders, ANulInACellIsDroppedAndTheRestOfItsTextKept) {
    using namespace std::string_literals;
    // As the spreadsheet program escapes it, in each kind of text cell;
    // other escapes and control characters stay.
    QTemporaryDir dir;
    const QString path = dir.filePath("nul.xlsx");
    const std::string sheet =
        "<row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"str\"><v>_x0000_b_x0000_</v></c><c t=\"s\"><v>1</v></c>"
        "</row>" +
        testing::inline_row(2, {"c_x0000__x0000_d", "e_x0001_f", "_x0000_"});
    // The second shared text escapes its own underscore, so it stands for the literal characters
    // _x0000_ and must survive whole.
    ASSERT_TRUE(
        testing::write_crafted_xlsx(path, sheet, "<si><t>سا_x0000_لم</t></si><si><t>_x005F_x0000_</t></si>"));
    const Sheet read = read_workbook_sheet(path.toStdString());
    ASSERT_EQ(read.rows.size(), 2u);
    EXPECT_EQ(texts(read.rows[0]), (std::vector<std::string>{"سالم", "b", "_x0000_"}));
    // The \x01 stands in a string of its own because a hex escape swallows following hex digits,
    // and f is one.
    EXPECT_EQ(texts(read.rows[1]), (std::vector<std::string>{"cd",
                                                             "e\x01"
                                                             "f",
                                                             ""}));

    // A page, as itself or as a reference, also where the parser would put
    // a replacement mark in its place.
    const std::string page =
        "<table><tr><td>a\0b</td><td>c&#0;d&#x0000;e&#00</td><td><textarea>f\0g</textarea></td>"
        "<td>&#1;&#;&#x;&amp;#0;</td></tr></table>"s;
    // A zero reference is dropped in decimal, in hex and without its semicolon. References with no
    // digits stay as text, and an escaped ampersand before #0 is not a reference, so those
    // characters stay too.
    const std::vector<std::string> cells = {"ab", "cde", "fg",
                                            "\x01"
                                            "&#;&#x;&#0;"};
    // Both functions must give the same single row.
    EXPECT_EQ(read_html_table_rows(page), std::vector<std::vector<std::string>>{cells});
    EXPECT_EQ(read_html_page(page).rows, std::vector<std::vector<std::string>>{cells});
}

TEST(SpreadsheetReaders, TextFilesMustBeUtf8) {
    QTemporaryDir dir;
    QFile f(dir.filePath("page.html"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // The bytes 0xFF and 0xFE occur nowhere in valid UTF-8.
    f.write("<td>\xff\xfe</td>");
    // Closing flushes the bytes, so the reader below finds them in the file.
    f.close();
    EXPECT_THROW(read_utf8_file(dir.filePath("page.html").toStdString()), SpreadsheetError);
    // A missing file is reported by the same error type, so a caller needs just one handler.
    EXPECT_THROW(read_utf8_file(dir.filePath("none.html").toStdString()), SpreadsheetError);
}

}  // namespace
}  // namespace tavirel::spreadsheet
