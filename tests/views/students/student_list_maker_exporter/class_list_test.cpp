/*
 * Checks the class list from the dialog that gathers its settings to the printed PDF. The dialog
 * tests set widgets, confirm, and read the resulting config. The document tests build a generator
 * from a school, a classroom and a config, then search the HTML it makes for its students. The PDF
 * tests wait for the generator's `finished` signal and read words, positions and page counts back
 * from the file. The fixture adds one school before each test, and students and classes are added
 * by the tests that need them, before the dialog or generator that reads them is built.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QWheelEvent>
#include <map>

#include "di/viewmodel_providers.h"
#include "support/exporter_run.h"
#include "support/failing_page_loads.h"
#include "support/pdf_pages.h"
#include "support/pdf_tools.h"
#include "support/printed_table.h"
#include "viewmodels/school_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/students/class_records_fixture.h"
#include "views/students/student_list_maker_exporter/studentList_generator_to_pdf.h"
#include "views/students/student_list_maker_exporter/student_list_config_dialog.h"

namespace tavirel::testing {
namespace {

// Shared helpers: short ways to make the generator's arguments, readers for the HTML it returns,
// and a wait for its result.
class ClassListTest : public ClassRecordsFixture {
protected:
    // Gives {-1, -1} for a widget that is not in the layout, which equals no real cell, so a
    // missing widget fails the comparison.
    static std::pair<int, int> cell_of(QGridLayout* grid, QWidget* w) {
        int row = -1, col = -1, rs = 0, cs = 0;
        const int i = grid->indexOf(w);
        if (i >= 0) grid->getItemPosition(i, &row, &col, &rs, &cs);
        return {row, col};
    }
    // Dereferences the result, so it needs the school that SetUp stores.
    static School school() { return *get_school_viewmodel()->get_single_school(); }
    // Only the name is set; the generator finds the class's students with that alone.
    static Classroom classroom(const std::string& name) {
        Classroom c;
        c.name = name;
        return c;
    }
    // Each of the ten fields gets an entry, false unless listed in `fields`, so the map has the
    // same keys as the one the dialog gathers.
    static StudentListConfig config(const QString& title = "لیست", std::vector<QString> fields = {},
                                    QStringList custom = {}) {
        StudentListConfig c;
        c.title = title;
        for (const char* key :
             {"code", "birthday", "father_name", "father_mobile", "mother_mobile", "student_mobile",
              "home_phone", "address", "health_status", "important_notes"})
            c.fields[key] = false;
        for (const auto& f : fields) c.fields[f] = true;
        c.custom_columns = custom;
        return c;
    }
    // The pattern is a regular expression, so any special character in it has to be escaped by the
    // caller.
    static int count_of(const QString& html, const QString& pattern) {
        return static_cast<int>(html.count(QRegularExpression(pattern)));
    }
    // The cells of the body's row `n` (from 1).
    static QStringList body_row(const QString& html, int n) {
        // Everything after the first <tbody>, so heading rows are not counted. The split relies on
        // <tr> following <tbody> directly: text between them would become the first part and shift
        // each row by one.
        const QString body = html.section(QStringLiteral("<tbody>"), 1);
        const QStringList rows = body.split(QStringLiteral("<tr>"), Qt::SkipEmptyParts);
        QStringList cells;
        // A cell with markup inside is not matched. A row past the end gives an empty list,
        // because value() returns an empty string there.
        auto it = QRegularExpression(QStringLiteral("<td[^>]*>([^<]*)</td>")).globalMatch(rows.value(n - 1));
        while (it.hasNext()) cells << it.next().captured(1);
        return cells;
    }
    // The spy is attached once the generator exists, so `finished` has to come from the event loop
    // that wait() runs, not from the constructor. A timeout after two minutes returns an empty
    // list, as a failure does; the count check tells the two apart.
    static QStringList wait(StudentListGeneratorToPDF& e) {
        QSignalSpy spy(&e, &StudentListGeneratorToPDF::finished);
        spy.wait(120000);
        EXPECT_EQ(spy.count(), 1);
        return spy.isEmpty() ? QStringList() : spy[0][0].toStringList();
    }

    void SetUp() override {
        ClassRecordsFixture::SetUp();
        // The name has characters that need escaping and is longer than the 22 characters the list
        // prints. The 22nd is the blank after the "&", counted before escaping: 8 + 1 + 4 + 1 + 5
        // + 1 + 1 + 1 = 22.
        add_school(3, 4, false, "دبیرستان شهید بهشتی & یاران <منطقه دو>");
    }
};

TEST_F(ClassListTest, ConfigDialogGathersTheChosenSettings) {
    // Seven classes, because the grid holds six in a row: the sixth is at (0, 5) and the seventh
    // starts the next row.
    for (const char* name : {"701", "702", "703", "704", "705", "706", "707"}) add_derived_class(name);
    StudentListConfigDialog dialog({.classrooms = {classroom("703")},
                                    .current_font_size = 14,
                                    .current_max_rows = 32,
                                    .min_font_size = 12,
                                    .max_font_size = 18,
                                    .min_max_rows = 24,
                                    .max_max_rows = 40});
    ASSERT_EQ(dialog.class_checkboxes.size(), 7);
    EXPECT_EQ(cell_of(dialog.class_grid, dialog.class_checkboxes[5]), std::make_pair(0, 5));
    EXPECT_EQ(cell_of(dialog.class_grid, dialog.class_checkboxes[6]), std::make_pair(1, 0));
    QStringList checked;
    for (auto* cb : dialog.class_checkboxes)
        if (cb->isChecked()) checked << cb->text();
    // The class passed in is matched by name and is the only one ticked at the start.
    EXPECT_EQ(checked, QStringList{"703"});
    EXPECT_EQ(dialog.spin_rows->minimum(), 24);
    EXPECT_EQ(dialog.spin_rows->value(), 32);
    // The preview follows the font size: 12, 14 and 16 give heights of 29, 32 and 35.
    EXPECT_EQ(dialog.preview_box->height(), 32);

    // Slider and spin box are tied both ways, so one is set here and the other further down.
    dialog.slider_font->setValue(16);
    EXPECT_EQ(dialog.spin_font->value(), 16);
    EXPECT_EQ(dialog.preview_box->height(), 35);
    dialog.spin_font->setValue(12);
    EXPECT_EQ(dialog.slider_font->value(), 12);
    EXPECT_EQ(dialog.preview_box->height(), 29);
    // The wheel leaves every value alone.
    for (QWidget* w : std::initializer_list<QWidget*>{dialog.slider_font, dialog.spin_font,
                                                      dialog.slider_rows, dialog.spin_rows}) {
        // An angle delta of 120 is one notch of a common mouse wheel, which would change an
        // ordinary slider or spin box by at least a step.
        QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(w, &wheel);
    }
    EXPECT_EQ(dialog.spin_font->value(), 12);
    EXPECT_EQ(dialog.spin_rows->value(), 32);

    // Five editors; the second goes and a sixth comes: no gap in the grid.
    for (int i = 0; i < 5; ++i) dialog._add_column();
    const QStringList headings{"شماره", "  نمره  ", "", "تکلیف", "حضور"};
    for (int i = 0; i < 5; ++i) dialog.columns[i]->setText(headings[i]);
    // The line edit sits in its own frame, and the frame is what is removed. The later editors
    // must then move up a place, or cell (0, 1) would stay empty.
    dialog._remove_column(qobject_cast<QFrame*>(dialog.columns[1]->parentWidget()));
    dialog._add_column();
    dialog.columns.back()->setText("جدید");
    // 5 - 1 + 1 editors, four to a row, so the last one is at (4 / 4, 4 % 4) = (1, 0).
    ASSERT_EQ(dialog.columns.size(), 5);
    for (int k = 0; k < 5; ++k)
        EXPECT_EQ(cell_of(dialog.columns_layout, dialog.columns[k]->parentWidget()),
                  std::make_pair(k / 4, k % 4));

    dialog.title_input->setText("  لیست کلاس  ");
    dialog.field_checkboxes.at("address")->setChecked(true);
    dialog.class_checkboxes[0]->setChecked(true);
    dialog.sort_sida_rb->setChecked(true);
    dialog._confirm();
    ASSERT_TRUE(dialog.config);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.config->title, "لیست کلاس");
    // The removed "نمره" is gone, the blank heading is left out, and the column added last comes
    // last.
    EXPECT_EQ(dialog.config->custom_columns, (QStringList{"شماره", "تکلیف", "حضور", "جدید"}));
    EXPECT_TRUE(dialog.config->shows("address"));
    EXPECT_FALSE(dialog.config->shows("code"));
    EXPECT_EQ(dialog.config->fields.size(), 10u);
    EXPECT_EQ(dialog.config->font_size, 12);
    EXPECT_EQ(dialog.config->max_rows, 32);
    ASSERT_EQ(dialog.config->selected_classes.size(), 2u);
    // The classes come in the grid's order, not the order of choosing: 703 was ticked from the
    // start and 701 only just before confirming.
    EXPECT_EQ(dialog.config->selected_classes[0].name, "701");
    EXPECT_EQ(dialog.config->selected_classes[1].name, "703");
    EXPECT_FALSE(dialog.config->sort_by_farsi);
}

// Without a class, confirming leaves the config unset and the dialog usable, so the same dialog
// can be corrected and confirmed again.
TEST_F(ClassListTest, ConfigDialogRefusesNoClassAndFillsADefaultTitle) {
    add_derived_class("701");
    StudentListConfigDialog dialog;
    EXPECT_EQ(dialog.spin_rows->minimum(), 20);
    EXPECT_EQ(dialog.spin_rows->value(), 30);
    dialog._confirm();
    EXPECT_FALSE(dialog.config);
    EXPECT_EQ(last_box(), "لطفاً حداقل یک کلاس انتخاب کنید.");
    // A title of blanks counts as empty, because it is trimmed before the default is chosen.
    dialog.title_input->setText("   ");
    dialog.class_checkboxes[0]->setChecked(true);
    dialog._confirm();
    ASSERT_TRUE(dialog.config);
    EXPECT_EQ(dialog.config->title, "لیست دانش\u200cآموزان انتخابی");
    EXPECT_TRUE(dialog.config->sort_by_farsi);
}

TEST_F(ClassListTest, DocumentColumnsRowsAndHeadings) {
    // Fewer students than rows, so that 32 - 25 = 7 numbered rows remain blank.
    for (int i = 0; i < 25; ++i)
        add_student("نام" + std::to_string(i), "خانوادگی" + std::to_string(i), "701");
    struct Case {
        const char* what;
        StudentListConfig config;
        int max_rows;
        int columns;
        int students;
        int blank_rows;
    };
    // With nothing chosen there are the number, the last name, the first name and one blank
    // column: 4. With everything chosen there are 3 + 10 fields + 2 custom columns: 15.
    const std::vector<Case> cases = {
        {"no option: four columns", config(), 32, 4, 25, 7},
        {"every field and two custom columns",
         config("لیست",
                {"code", "birthday", "father_name", "father_mobile", "mother_mobile", "student_mobile",
                 "home_phone", "address", "health_status", "important_notes"},
                {"نمره", "آدرس"}),
         32, 15, 25, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StudentListGeneratorToPDF e(school(), classroom("701"), c.config, "/nonexistent/x.pdf", 14,
                                    c.max_rows);
        const QString html = e._build_html(e.students);
        EXPECT_EQ(static_cast<int>(e.students.size()), c.students);
        // Three heading rows come before the body, so 32 rows asked for give 35 in all.
        EXPECT_EQ(count_of(html, "<tr>"), 3 + c.max_rows);
        EXPECT_TRUE(html.contains(QStringLiteral("<th colspan=\"%1\" class=\"header-cell\"").arg(c.columns)));
        EXPECT_TRUE(html.contains(
            QStringLiteral(
                "<th colspan=\"%1\" class=\"header-cell\" style=\"text-align:center\">کلاس: 701 | سال تحصیلی: <span style=\"white-space: nowrap\">1404-1403</span></th>")
                .arg(c.columns - 3)));
        // The heading spans must agree with the cells in a body row: the class heading takes
        // columns - 3, so 1 of 4 or 12 of 15.
        EXPECT_EQ(body_row(html, 1).size(), c.columns);
        EXPECT_EQ(body_row(html, 1)[0], "1");
        EXPECT_EQ(body_row(html, c.max_rows)[0], QString::number(c.max_rows));
        EXPECT_EQ(body_row(html, c.max_rows).size(), c.columns);
        if (c.blank_rows) {
            // Row 26 is the first without a student. mid(1) skips its number, and the other cells
            // must be empty.
            EXPECT_EQ(body_row(html, c.students + 1).mid(1).join(""), "");
        }
    }
    StudentListGeneratorToPDF plain(school(), classroom("701"), config(), "/nonexistent/x.pdf", 14, 32);
    // The blank column that stands in when no field or custom column is chosen has an empty
    // heading.
    EXPECT_TRUE(plain._build_html(plain.students).contains("<th class=\"header-cell custom-column\"></th>"));
    StudentListGeneratorToPDF all(school(), classroom("701"), cases[1].config, "/nonexistent/x.pdf", 14, 32);
    const QString html = all._build_html(all.students);
    // A custom column named like a field takes that field's heading width.
    EXPECT_TRUE(html.contains(
        "custom-column\">نمره</th><th class=\"header-cell\" style=\"width:150px;\">آدرس</th></tr>"));
    // Cuts out the first body row, so that the two custom cells are counted once and not for each
    // of the 32 rows.
    EXPECT_EQ(count_of(html.section("<tbody>", 1).section("</tr>", 0, 0), "class=\"custom-column\""), 2);
}

// Every student of the class is listed, in the chosen order, however many
// rows were asked for; those rows only set how far blank numbered rows go.
TEST_F(ClassListTest, DocumentListsTheWholeClassAndFillsUpToTheRows) {
    struct Case {
        int students;
        int max_rows;
    };
    // An empty class, one shorter than the rows, one that just fits, and three that are longer.
    // With 34 students and 32 rows asked for, 34 rows must come out.
    for (const Case c : {Case{0, 24}, Case{25, 32}, Case{32, 32}, Case{34, 32}, Case{45, 40}, Case{41, 24}}) {
        // A class name for each case, such as "34-32", keeps students added for earlier cases out
        // of the list, as all cases share one store.
        const std::string klass = std::to_string(c.students) + "-" + std::to_string(c.max_rows);
        SCOPED_TRACE(klass);
        // Stored last first, so that only the row numbers set give the order.
        for (int k = c.students; k >= 1; --k)
            sql("UPDATE Students SET sort = ? WHERE id = ?",
                {k, add_student("نام" + std::to_string(k), "خانوادگی" + std::to_string(k), klass)});
        StudentListConfig by_number = config();
        // Order by the stored number. By name, "خانوادگی10" would sort before "خانوادگی2" as text,
        // and the check of each row would fail.
        by_number.sort_by_farsi = false;
        StudentListGeneratorToPDF e(school(), classroom(klass), by_number, "/nonexistent/x.pdf", 14,
                                    c.max_rows);
        EXPECT_EQ(static_cast<int>(e.students.size()), c.students);
        const QString html = e._build_html(e.students);
        const int rows = std::max(c.students, c.max_rows);
        EXPECT_EQ(count_of(html.section("<tbody>", 1), "<tr>"), rows);
        for (int k = 1; k <= rows; ++k) {
            const QStringList cells = body_row(html, k);
            ASSERT_EQ(cells.size(), 4) << k;
            EXPECT_EQ(cells[0], QString::number(k));
            EXPECT_EQ(cells[1],
                      k <= c.students ? QString::fromStdString("خانوادگی" + std::to_string(k)) : "");
            EXPECT_EQ(cells[2], k <= c.students ? QString::fromStdString("نام" + std::to_string(k)) : "");
        }
    }
}

TEST_F(ClassListTest, DocumentEscapesCutsTheSchoolNameAndSizesRows) {
    // Quotes are included because they need escaping as well: the double quote becomes &quot; and
    // the single one &#x27;.
    const int s = add_student("علی & <رضا>", "احمدی \"'", "7/1 & <ب>");
    sql("UPDATE Students SET address = 'خیابان <آزادی> & ۲' WHERE id = ?", {s});
    struct Case {
        int font;
        const char* height;
    };
    // The row height grows with the font. The three values agree with 1.6 times the size, cut to
    // whole pixels: 14 * 1.6 = 22.4 gives 22.
    for (const Case c : {Case{14, "height: 22px;"}, Case{15, "height: 24px;"}, Case{12, "height: 19px;"}}) {
        StudentListGeneratorToPDF e(school(), classroom("7/1 & <ب>"),
                                    config("عنوان & <ب>", {"address"}, {"<x>"}), {}, c.font, 30);
        EXPECT_TRUE(e._style().contains("font-size: " + QString::number(c.font) + "px; " + c.height))
            << c.font;
    }
    StudentListGeneratorToPDF e(school(), classroom("7/1 & <ب>"), config("عنوان & <ب>", {"address"}, {"<x>"}),
                                {}, 14, 30);
    const QString html = e._build_html(e.students);
    EXPECT_TRUE(html.contains("علی &amp; &lt;رضا&gt;"));
    EXPECT_TRUE(html.contains("احمدی &quot;&#x27;"));
    EXPECT_TRUE(html.contains("خیابان &lt;آزادی&gt; &amp; ۲"));
    EXPECT_TRUE(html.contains("کلاس: 7/1 &amp; &lt;ب&gt;"));
    EXPECT_TRUE(html.contains("&lt;x&gt;</th>"));
    // A raw tag from a name must not reach the page, where it would be read as markup and vanish
    // from the text.
    EXPECT_FALSE(html.contains("<رضا>"));
    // The school line: type, the first 22 characters of the name, a blank.
    EXPECT_TRUE(html.contains(">دبیرستان دبیرستان شهید بهشتی &amp;  </th>"));
    // The heading is stretched; the file name keeps the title as typed.
    EXPECT_TRUE(html.contains(escape_html(stretch_farsi_text("عنوان & <ب>"))));
    // The title and the class name are joined by "_". The characters "/", "<" and ">" each become
    // "_", while "&" stays, so "7/1 & <ب>" turns into "7_1 & _ب_".
    EXPECT_EQ(e.file_name, "عنوان & _ب__7_1 & _ب_.pdf");
    // With an empty path given, the file goes to the download folder under that name.
    EXPECT_EQ(e.output_path, download("عنوان & _ب__7_1 & _ب_.pdf"));
}

// A list whose table just fills the sheet (36 rows at 14 px, the editor's
// defaults, and the like at other sizes) prints one page, not a blank
// second one.
TEST_F(ClassListTest, AListThatFillsTheSheetPrintsOnePage) {
    // Class 701 fills its 36 rows with students. Class 702 is given none, so its sheets are made
    // of blank numbered rows alone, which take up room just the same.
    for (int i = 1; i <= 36; ++i) add_student("نام" + std::to_string(i), "خانوادگی", "701");
    struct Case {
        int font_size, rows;
        const char* klass;
    };
    for (const Case c : {Case{14, 36, "701"}, Case{16, 32, "702"}, Case{18, 29, "702"}}) {
        StudentListGeneratorToPDF e(school(), classroom(c.klass), config(), {}, c.font_size, c.rows);
        const QStringList paths = wait(e);
        ASSERT_EQ(paths.size(), 1) << c.font_size;
        const QString info = program_output("pdfinfo", {paths[0]});
        EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << c.font_size << "\n"
                                                                         << info.toStdString();
        const QString text = pdf_plain_text(paths[0]);
        // One page alone could also mean that rows were lost, so the last row's number has to be
        // found in the text.
        EXPECT_TRUE(text.contains(QString::number(c.rows))) << c.font_size;
        keep_pdf(paths[0], "class_list_" + QString::number(c.font_size));
    }
}

// A class longer than the rows asked for goes on over the next sheet, under
// the heading again, and no student is lost at a sheet's foot.
TEST_F(ClassListTest, ALongClassGoesOnOverTheNextSheet) {
    for (int k = 1; k <= 45; ++k)
        sql("UPDATE Students SET sort = ? WHERE id = ?",
            {k, add_student("نام", "خانوادگی" + std::to_string(k), "701")});
    StudentListConfig by_number = config("لیست حضور");
    // The order by number puts student k on row k, which the pairing of numbers and names below
    // depends on.
    by_number.sort_by_farsi = false;
    StudentListGeneratorToPDF e(school(), classroom("701"), by_number, {}, 14, 40);
    const QStringList paths = wait(e);
    ASSERT_EQ(paths.size(), 1);
    keep_pdf(paths[0], "class_list_45");
    ASSERT_EQ(pdf_page_count(paths[0]), 2);
    // The heading on each sheet.
    for (int page : {1, 2}) EXPECT_TRUE(pdf_plain_text(paths[0], page).contains("سال تحصیلی")) << page;
    // Each row's number level with its student's last name (the word of
    // letters and the student's digits), on one sheet or the other.
    std::map<int, std::pair<int, double>> number_at, name_at;  // from the number: page, height
    // The extracted word may have its digits after or before the letters. Just one of the two
    // groups is filled, so joining both gives the student's number.
    static const QRegularExpression number_re("^\\d+$"), name_re("^\\D+(\\d+)$|^(\\d+)\\D+$");
    for (const PdfWord& w : pdf_words(paths[0])) {
        const auto name = name_re.match(w.text);
        // Names are tested first. A word of digits alone counts as a row number only when it lies
        // right of 500, where the number column of this right-to-left table is, so digits in the
        // headings are passed over.
        if (name.hasMatch())
            name_at[(name.captured(1) + name.captured(2)).toInt()] = {w.page, w.box.center().y()};
        else if (number_re.match(w.text).hasMatch() && w.box.left() > 500)
            number_at[w.text.toInt()] = {w.page, w.box.center().y()};
    }
    for (int k = 1; k <= 45; ++k) {
        SCOPED_TRACE(k);
        // Checked before the lookups below, because operator[] on a missing key would insert a
        // zero entry and compare that.
        ASSERT_TRUE(name_at.count(k));
        ASSERT_TRUE(number_at.count(k));
        EXPECT_EQ(name_at[k].first, number_at[k].first);
        // Within 3 units of height is the same row. The page is compared as well, since equal
        // heights on two sheets would otherwise pass.
        EXPECT_NEAR(name_at[k].second, number_at[k].second, 3);
    }
    EXPECT_EQ(name_at[1].first, 1);
    EXPECT_EQ(name_at[45].first, 2);
    EXPECT_TRUE(pdf_page_ends_on_a_rule(paths[0], 1));
}

// Students of long compound names, and fathers' names as long, beside the
// class's mobiles, addresses and notes: read back from the page, each name
// goes on to a further line only at a blank or after a non-joiner, the one
// typed without them only where its letters part. Left to itself, the page
// would break the longest between two joined letters.
TEST_F(ClassListTest, LongNamesGoOnOnlyAtTheirSeams) {
    const auto& last_names = long_compound_names();
    // The fathers' names are the same list shifted by five places and wrapped round at its end, so
    // both columns print every long name, in different rows.
    for (std::size_t i = 0; i < last_names.size(); ++i)
        insert(
            "INSERT INTO Students (name, last_name, code, fathers_name, classroom_name) VALUES (?, ?, ?, ?, '701')",
            {std::string(i % 2 ? "سیدمحمدمهدی" : "علی"), last_names[i], std::to_string(3000 + i),
             last_names[(i + 5) % last_names.size()]});
    StudentListGeneratorToPDF e(school(), classroom("701"),
                                config("لیست", {"father_name", "father_mobile", "mother_mobile",
                                                "student_mobile", "address", "important_notes"}),
                                {}, 14, 12);
    const QStringList paths = wait(e);
    ASSERT_EQ(paths.size(), 1);
    keep_pdf(paths[0], "class_list_long_names");
    // Expected names are taken from the generator's own list, which is in the order of the printed
    // rows, not the order of insertion.
    QStringList last, first, fathers;
    for (const Student& s : e.students) {
        last << QString::fromStdString(*s.last_name);
        first << QString::fromStdString(*s.name);
        fathers << QString::fromStdString(*s.fathers_name);
    }
    // From the left: the six fields in reverse, the father's the last of
    // them, then the first name, the last name and the row's number.
    std::vector<NameColumn> columns = {
        {7, QStringLiteral("نام خانوادگی"), PrintedNames(last, too_long_names())},
        {6, QStringLiteral("نام"), PrintedNames(first)},
        {5, QStringLiteral("نام پدر"), PrintedNames(fathers, too_long_names())}};
    // Nine columns: the number, two names and six fields. With fields chosen there is no blank
    // column, so from the left the fields are 0 to 5, the first name 6, the last name 7 and the
    // number 8.
    read_name_columns(paths[0], 9, columns);
}

TEST_F(ClassListTest, WritesARealPdfAndReportsAFailureWithAnEmptyList) {
    add_student("مریم", "کاظمی", "701");
    add_student("سارا", "احمدی", "701");
    {
        StudentListGeneratorToPDF e(school(), classroom("701"), config("لیست حضور", {"code"}), {}, 14, 10);
        const QStringList paths = wait(e);
        // The path is built from the title and the class name, as no output path was given.
        ASSERT_EQ(paths, QStringList{download("لیست حضور_701.pdf")});
        const QString text = pdf_plain_text(paths[0]);
        EXPECT_TRUE(text.contains("کاظمی")) << text.toStdString();
        EXPECT_TRUE(text.contains("سال تحصیلی"));
    }
    // Again: the file is replaced.
    {
        StudentListGeneratorToPDF e(school(), classroom("701"), config("لیست حضور", {"code"}), {}, 14, 10);
        EXPECT_EQ(wait(e), QStringList{download("لیست حضور_701.pdf")});
    }
    // The generator is built inside the callback, so that all it prints is captured. A path in a
    // missing folder makes the write fail, and `finished` must still come once, with an empty
    // list.
    EXPECT_EQ(standard_output_of([&] {
                  StudentListGeneratorToPDF broken(school(), classroom("701"), config(),
                                                   "/nonexistent/folder/x.pdf", 14, 10);
                  EXPECT_EQ(wait(broken), QStringList());
              }),
              "❌ خطا در ذخیره فایل PDF\n");
    // Here the page fails to load before anything can be written, and the message names that step
    // instead of the saving.
    EXPECT_EQ(standard_output_of_failed_load([&] {
                  StudentListGeneratorToPDF unloaded(school(), classroom("701"), config(), {}, 14, 10);
                  EXPECT_EQ(wait(unloaded), QStringList());
              }),
              "❌ خطا در بارگذاری HTML برای چاپ لیست دانش\u200cآموزان\n");
}

}  // namespace
}  // namespace tavirel::testing
