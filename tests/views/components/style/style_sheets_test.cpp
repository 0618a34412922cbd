/*
 * Checks the text that the style getters return, without showing a widget. The button and table
 * tests read single declarations through decl, while the print-style tests look for whole
 * substrings, since there the exact text, the count or the order of the rules matters. The
 * embedded font is decoded and compared with the resource file, and the same base64 text is then
 * looked for inside the report sheets. The last test loads the font as a QFont, once with the
 * default path and once with a path that does not exist.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>

#include "views/assets/fonts/vazir_base64.h"
#include "views/components/style/base_html_style.h"
#include "views/components/style/button_style.h"
#include "views/components/style/combo_style.h"
#include "views/components/style/exam_seat_number_attendance_style.h"
#include "views/components/style/load_embedded_vazirmatn_font.h"
#include "views/components/style/school_report_style.h"
#include "views/components/style/scrollbar_styles.h"
#include "views/components/style/student_attendance_report_style.h"
#include "views/components/style/student_payment_export_style.h"
#include "views/components/style/student_score_report_style.h"
#include "views/components/style/table_styles.h"

namespace tavirel {
namespace {

// The value of one declaration inside the first rule with that selector.
QString decl(const QString& sheet, const QString& selector, const QString& property) {
    // The " {" must follow the selector directly, so "QPushButton" skips "QPushButton:hover {" and
    // "QPushButton#cancel_button {". A selector needs to be passed exactly as the sheet spells it.
    const qsizetype at = sheet.indexOf(selector + QStringLiteral(" {"));
    // The two marker strings tell a missing rule from a missing declaration in the failure
    // message, and neither can equal an expected value.
    if (at < 0) return QStringLiteral("<no rule>");
    const qsizetype end = sheet.indexOf(QLatin1Char('}'), at);
    const QString body = sheet.mid(at, end - at);
    // The line break in front anchors the property name: without it, asking for "color" would also
    // match the end of "background-color". It also means that a declaration written on the same
    // line as the selector is not found.
    QRegularExpression re(QStringLiteral("\\n\\s*") + QRegularExpression::escape(property) +
                          QStringLiteral(": ([^;]*);"));
    auto m = re.match(body);
    return m.hasMatch() ? m.captured(1) : QStringLiteral("<none>");
}

// One row of the table below: the options handed to button_style and the values expected back, as
// literal sheet text with units.
struct ButtonCase {
    const char* name;
    ButtonStyleOptions options;
    const char* background;
    const char* hover;
    const char* pressed;
    const char* padding;
    const char* min_width;
    const char* min_height;
    const char* weight;
};

// Runs each row through button_style and reads the result back with decl. The rows cover how
// options combine: an explicit colour beats the kind, a colour without known shades gets the grey
// hover and pressed pair, and an unknown kind gets the default green.
TEST(ButtonStyle, KindsShadesAndPresets) {
    // Colours are compared as exact text, so "#4caf50" does not find the shades of "#4CAF50" and
    // ends with the grey pair. For sizes, small turns a min_width of 90 into 24px but leaves the
    // bold flag in force, whereas compact overrides small and gives 2px 6px, 20px, 16px and normal
    // weight. Designated initialisers have to follow the member order of ButtonStyleOptions.
    const ButtonCase cases[] = {
        {"defaults", {}, "#4CAF50", "#45a049", "#3e8e41", "8px 16px", "30px", "20px", "bold"},
        {"cancel", {.type = "cancel"}, "#9E9E9E", "#bdbdbd", "#9e9e9e", "8px 16px", "30px", "20px", "bold"},
        {"unknown kind",
         {.type = "group"},
         "#4CAF50",
         "#45a049",
         "#3e8e41",
         "8px 16px",
         "30px",
         "20px",
         "bold"},
        {"grop kind", {.type = "grop"}, "#64B5F6", "#42A5F5", "#2196F3", "8px 16px", "30px", "20px", "bold"},
        {"colour not in table",
         {.background_color = "green"},
         "green",
         "#bdbdbd",
         "#9e9e9e",
         "8px 16px",
         "30px",
         "20px",
         "bold"},
        {"lower-case is another colour",
         {.background_color = "#4caf50"},
         "#4caf50",
         "#bdbdbd",
         "#9e9e9e",
         "8px 16px",
         "30px",
         "20px",
         "bold"},
        {"colour beats kind",
         {.background_color = "#E57373", .type = "accept"},
         "#E57373",
         "#EF5350",
         "#E53935",
         "8px 16px",
         "30px",
         "20px",
         "bold"},
        {"shades without a kind",
         {.background_color = "#FFCC80"},
         "#FFCC80",
         "#FFB74D",
         "#FFA726",
         "8px 16px",
         "30px",
         "20px",
         "bold"},
        {"compact wins over small",
         {.type = "add", .small = true, .compact = true},
         "#81C784",
         "#66BB6A",
         "#4CAF50",
         "2px 6px",
         "20px",
         "16px",
         "normal"},
        {"small replaces min width",
         {.min_width = 90, .type = "cancel", .small = true},
         "#9E9E9E",
         "#bdbdbd",
         "#9e9e9e",
         "4px 8px",
         "24px",
         "20px",
         "bold"},
        {"small keeps bold flag",
         {.bold = false, .small = true},
         "#4CAF50",
         "#45a049",
         "#3e8e41",
         "4px 8px",
         "24px",
         "20px",
         "normal"},
        {"own min width",
         {.min_width = 90, .type = "cancel"},
         "#9E9E9E",
         "#bdbdbd",
         "#9e9e9e",
         "8px 16px",
         "90px",
         "20px",
         "bold"},
        {"own padding",
         {.background_color = "#f44336", .padding = "3px 5px"},
         "#f44336",
         "#e53935",
         "#d32f2f",
         "3px 5px",
         "30px",
         "20px",
         "bold"},
    };
    for (const ButtonCase& c : cases) {
        // Adds the row's name to a failure, which would otherwise show just the two differing
        // values.
        SCOPED_TRACE(c.name);
        const QString s = button_style(c.options);
        EXPECT_EQ(decl(s, "QPushButton", "background-color"), c.background);
        EXPECT_EQ(decl(s, "QPushButton:hover", "background-color"), c.hover);
        EXPECT_EQ(decl(s, "QPushButton:pressed", "background-color"), c.pressed);
        EXPECT_EQ(decl(s, "QPushButton", "padding"), c.padding);
        EXPECT_EQ(decl(s, "QPushButton", "min-width"), c.min_width);
        EXPECT_EQ(decl(s, "QPushButton", "min-height"), c.min_height);
        EXPECT_EQ(decl(s, "QPushButton", "font-weight"), c.weight);
        // These three values do not depend on the options, so they are the same for each row.
        EXPECT_EQ(decl(s, "QPushButton", "color"), "white");
        EXPECT_EQ(decl(s, "QPushButton#cancel_button", "background-color"), "#f44336");
        EXPECT_EQ(decl(s, "QPushButton:disabled", "background-color"), "#ccc");
    }
    // The overload taking a plain string stands for options with just the type set.
    EXPECT_EQ(button_style(QStringLiteral("soft_blue")), button_style({.type = "soft_blue"}));
}

TEST(WidgetSheets, TableKeepsSelectionBlueAndCarriesTheScrollBars) {
    const QString table = get_table_style();
    EXPECT_TRUE(table.contains("QTableWidget::item:selected:!active"));
    EXPECT_EQ(decl(table, "QTableWidget::item:alternate", "background-color"), "#f7f9ff");
    // The table repeats every scroll-bar rule but the scroll area's.
    const QString bars = get_scrollbar_style();
    // Cutting at the first vertical scroll-bar rule drops the scroll area's rule, which comes
    // before it. The table sheet must end with exactly this remainder, so a rule appended after
    // the scroll bars would fail here.
    const QString without_area = bars.mid(bars.indexOf("QScrollBar:vertical"));
    EXPECT_TRUE(table.endsWith(without_area));
    EXPECT_FALSE(table.contains("QScrollArea"));
    // A second call must give the same text, so the getter may not add to a string it keeps
    // between calls.
    EXPECT_EQ(table, get_table_style());
}

TEST(PrintStyles, EmbeddedFontDecodesToTheShippedFile) {
    QFile shipped(":/views/assets/fonts/Vazir-FD.ttf");
    // The rest compares against this resource, so the test stops if it cannot be opened.
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    const QByteArray file = shipped.readAll();
    const QString b64 = get_vazir_base_64();
    EXPECT_FALSE(b64.contains('\n'));
    // Base64 writes 4 characters for each started group of 3 bytes, padding included. The division
    // comes first and rounds down: 4 bytes give (4 + 2) / 3 = 2 groups and 8 characters.
    EXPECT_EQ(b64.size(), (file.size() + 2) / 3 * 4);
    // By default Qt skips characters that are not base64. With this option a stray one makes the
    // decoding fail, and the comparison below shows it.
    const QByteArray font = QByteArray::fromBase64(b64.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    EXPECT_EQ(font, file);
    // The length is given because the literal begins with a zero byte; without it QByteArray would
    // stop there and be empty.
    EXPECT_EQ(font.left(4), QByteArray("\x00\x01\x00\x00", 4));  // TrueType outlines
}

TEST(PrintStyles, FontFaceGettersHoldTheFontOnce) {
    const QString b64 = get_vazir_base_64();
    const QString sheets[] = {get_student_attendance_report_style(), get_student_payment_style(),
                              get_student_score_report_style(), get_exam_seat_number_attendance_style()};
    for (const QString& s : sheets) {
        // The font is by far the longest part of a sheet, so a second copy would nearly double its
        // size.
        EXPECT_EQ(s.count(b64), 1);
        EXPECT_TRUE(s.contains("font-family: 'IRANSans';"));
        EXPECT_TRUE(s.contains("base64," + b64 + ") format('woff2')"));
    }
    EXPECT_TRUE(
        get_exam_seat_number_attendance_style().contains("font-weight: 300;\n    font-style: normal;\n}"));
    // The school report sheet declares no font face of its own, which is why it is not in the
    // array above.
    EXPECT_FALSE(get_school_report_style().contains("@font-face"));
    // Rule order decides: level-2 headings of the payment reports end grey.
    const QString pay = get_student_payment_style();
    // The search for "h2 {" cannot hit the grouped rule, where a comma follows "h2". With equal
    // specificity the later rule wins in CSS, so swapping the two would change the colour.
    EXPECT_GT(pay.lastIndexOf("h2, h4 {"), pay.indexOf("h2 {"));
    EXPECT_TRUE(get_student_score_report_style().contains("page-break-before: always"));
}

// The three places are the name of the font face, its local() source and the font-family list of
// the text. The Tahoma call checks each of them, so a family passed in has to reach all three.
TEST(PrintStyles, BaseHtmlStyleNamesTheFamilyThreeTimes) {
    EXPECT_EQ(base_html_style().count("'Vazir FD'"), 3);
    const QString t = base_html_style("Tahoma");
    EXPECT_TRUE(t.contains("font-family: 'Tahoma';"));
    EXPECT_TRUE(t.contains("src: local('Tahoma');"));
    // The name stands here twice, quoted as the chosen family and bare as the fallback, which is
    // why the count above includes the quotes.
    EXPECT_TRUE(t.contains("font-family: 'Tahoma', Tahoma, sans-serif;"));
    EXPECT_TRUE(t.contains("direction: rtl !important;"));
}

// A path that cannot be loaded still yields a usable font at the same 10 points, not an error.
// QFont::family gives the name that was asked for, so this holds on a machine without Tahoma too.
TEST(PrintStyles, FontLoaderFallsBackToTahoma) {
    const QFont vazir = load_vazirmatn_font_from_file();
    EXPECT_EQ(vazir.family(), "Vazir FD");
    EXPECT_EQ(vazir.pointSize(), 10);
    const QFont missing = load_vazirmatn_font_from_file("views/assets/fonts/no-such-font.ttf");
    EXPECT_EQ(missing.family(), "Tahoma");
    EXPECT_EQ(missing.pointSize(), 10);
}

}  // namespace
}  // namespace tavirel
