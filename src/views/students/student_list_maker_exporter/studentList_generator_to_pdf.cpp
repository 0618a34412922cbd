/*
 * Turns one class's students into an HTML table and hands it to an HtmlToPdf that prints it. The
 * constructor does the whole job in order: paths and year, the signal connection, the student
 * fetch, then the page is built and rendering starts; the result comes back through
 * `_on_rendered`. The helpers above the class serve `_build_table`: one constant table supplies
 * headers, widths and student fields, and a measuring pass repeats the page's own column layout.
 * That pass runs only if a listed name is long enough to need planned line breaks, and it must
 * stay in step with the markup and the stylesheet.
 */
#include "views/students/student_list_maker_exporter/studentList_generator_to_pdf.h"

#include <QDir>
#include <algorithm>
#include <optional>
#include <string>

#include "di/student_record_providers.h"
#include "utils/platform.h"
#include "utils/unicode_text.h"
#include "viewmodels/student_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/auto_table.h"
#include "views/components/pdf/file_names.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/planned_paragraph.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/table_start.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {

namespace {

// A row ties a header to its CSS width and, through a member pointer, to the Student field printed
// under it, so header, measuring and cell code share one list. A row with a `field` key needs a
// non-null `value`, since optional columns are read through it unchecked. The first three rows are
// taken by position and must stay the row number, last name and name.
struct Column {
    const char* header;
    int width;
    const char* field;  // the settings key that adds it; null for the fixed ones
    std::optional<std::string> Student::*value;
};

// In printed order.
const Column kColumns[] = {
    {"ردیف", 35, nullptr, nullptr},
    {"نام خانوادگی", 90, nullptr, &Student::last_name},
    {"نام", 80, nullptr, &Student::name},
    {"نام پدر", 80, "father_name", &Student::fathers_name},
    {"کد ملی", 80, "code", &Student::code},
    {"تاریخ تولد", 80, "birthday", &Student::birthday},
    {"شماره موبایل پدر", 100, "father_mobile", &Student::fathers_mobile_number},
    {"شماره موبایل مادر", 100, "mother_mobile", &Student::mothers_mobile_number},
    {"شماره موبایل دانش\u200cآموز", 100, "student_mobile", &Student::student_mobile_number},
    {"تلفن منزل", 100, "home_phone", &Student::home_phone},
    {"آدرس", 150, "address", &Student::address},
    {"وضعیت سلامتی", 100, "health_status", &Student::health_status},
    {"یادداشت\u200cهای مهم", 120, "important_notes", &Student::important_notes},
};

// Compares member pointers, not headers or keys. A new phone column has to be added here too, or
// it is both measured and printed as ordinary text.
bool is_phone(const Column& c) {
    return c.value == &Student::fathers_mobile_number || c.value == &Student::mothers_mobile_number ||
           c.value == &Student::student_mobile_number || c.value == &Student::home_phone;
}

// The width of one of the thirteen named columns, or none.
std::optional<int> width_of(const QString& header) {
    // Matches by header text alone, so a custom column the user titles "نام" also gets 80 and is
    // treated as a named column, in the measuring and in the markup alike.
    for (const auto& c : kColumns)
        if (header == QString::fromUtf8(c.header)) return c.width;
    return std::nullopt;
}

// Ends in a semicolon so that a further declaration, such as `name_style`, can be appended
// directly: 35 gives "width:35px;".
QString width_style(int width) {
    return QStringLiteral("width:") + QString::number(width) + QStringLiteral("px;");
}

// The table's room between its outer rules' centres, as read back from
// printed lists, and its cells' padding and rules; a custom column's
// widest (max-width).
constexpr double table_px = 674;
// Repeats the stylesheet's "padding: 2px" and "border: 1px" for th and td; the two have to change
// together, or the planned widths no longer match the page.
constexpr TableCellBox cell_box{.down = 2, .across = 2, .rule = 1};
// The 100 is the max-width of .custom-column in the stylesheet; with padding on both sides and one
// rule it comes to 100 + 4 + 1 = 105.
constexpr double custom_most = 100 + 2 * cell_box.across + cell_box.rule;

// How wide a column of the cell's text asks to be, and how wide its line
// is: every cell holds one line (white-space: nowrap) that goes on only at
// a break chance.
std::pair<double, double> asks_of(const PrintedCell& cell, double px, bool bold = false) {
    std::vector<PrintedText::Run> runs = cell.runs(px, bold);
    for (auto& run : runs) run.whole = true;
    const PrintedText::Extent extent = PrintedText::shipped().extent(runs);
    return {TableStart::column_width(extent.least, cell_box),
            TableStart::column_width(extent.advance, cell_box)};
}

// A name the page would break as a long word: its lines are planned.
bool is_long(const std::optional<std::string>& name) {
    // A missing name is never long, so it cannot switch the list to planned widths.
    return name && !long_word_breaks(QString::fromStdString(*name)).empty();
}

// What the list's table holds besides its students.
struct ListTable {
    // Filled by position in `_build_table`, so the order of the members matters: swapping two of
    // the three strings would still compile but measure the wrong text. The headers are the three
    // fixed ones, then the optional ones, then the custom ones or a single blank one. The pointers
    // refer to `kColumns`, which lives as long as the program.
    QStringList headers;
    std::vector<const Column*> optional;
    qsizetype custom_columns = 0;
    QString title, school_line, class_line;
    int max_rows = 0;
};

// The columns' widths as the page lays the table out by its cells as
// typed, the names plain.
std::vector<int> column_widths(const ListTable& list_table, const std::vector<Student>& list, double px) {
    // Feeds the layout the same cells that `_build_table` writes, in the same columns and with the
    // same set widths. A change to a cell's text, width or boldness there needs the same change
    // here, or names are broken for a column of another width.
    const QStringList& headers = list_table.headers;
    const auto& optional = list_table.optional;
    const std::size_t n = static_cast<std::size_t>(headers.size());
    AutoTable table(n);
    // `set` is the outer width from a cell's CSS, or none where the cell has no width style. Only
    // a custom column's widest is capped at `custom_most`; its least is passed on as measured.
    const auto ask = [&](std::size_t column, const PrintedCell& cell, std::optional<double> set,
                         bool custom = false, bool bold = false) {
        auto [least, most] = asks_of(cell, px, bold);
        table.cell(column, least, custom ? std::min(most, custom_most) : most, set);
    };
    // A CSS width covers the content only, while the layout counts padding and rule too: 90
    // becomes 90 + 4 + 1 = 95.
    const auto set_of = [](int width) { return width + 2 * cell_box.across + cell_box.rule; };
    for (std::size_t i = 0; i < n; ++i) {
        const auto w = width_of(headers[static_cast<qsizetype>(i)]);
        // Headers are bold on the page, so they are measured bold. One without a named width, the
        // blank header included, counts as custom, just as it gets the custom-column class in the
        // markup.
        ask(i, PrintedCell(headers[static_cast<qsizetype>(i)]),
            w ? std::optional<double>(set_of(*w)) : std::nullopt, !w, true);
    }
    // With two optional and three custom columns n is 8 and the custom ones are 5 to 7. With
    // neither, n is 4 and column 3 is the blank one, whose body cells carry no class and so are
    // not capped.
    const std::size_t customs_from = 3 + optional.size();
    int number = 0;
    for (const Student& s : list) {
        // 35, 90 and 80 also stand in `kColumns` and in the row markup of `_build_table`; the
        // three places have to agree.
        ask(0, PrintedCell(QString::number(++number)), set_of(35));
        ask(1, PrintedCell(qtext(s.last_name)), set_of(90));
        ask(2, PrintedCell(qtext(s.name)), set_of(80));
        for (std::size_t k = 0; k < optional.size(); ++k) {
            const Column* c = optional[k];
            const QString value = qtext(s.*(c->value));
            ask(3 + k, is_phone(*c) ? phone_cell(value) : PrintedCell(value), set_of(c->width));
        }
    }
    // A student's row ends in empty cells, the custom columns' and the
    // blank one's.
    if (!list.empty())
        for (std::size_t k = customs_from; k < n; ++k)
            ask(k, PrintedCell(), std::nullopt,
                k < customs_from + static_cast<std::size_t>(list_table.custom_columns));
    // The blank rows' number cells have no width style on the page, so none is set here.
    for (int blank = number + 1; blank <= list_table.max_rows; ++blank)
        ask(0, PrintedCell(QString::number(blank)), std::nullopt);
    // The heading's spanning cells, those across fewer columns first.
    struct Across {
        std::size_t from, to;
        const QString* text;
    };
    std::vector<Across> spans = {{3, n, &list_table.class_line}, {0, 3, &list_table.school_line}};
    std::stable_sort(spans.begin(), spans.end(),
                     [](const Across& a, const Across& b) { return a.to - a.from < b.to - b.from; });
    spans.push_back({0, n, &list_table.title});
    for (const Across& s : spans) {
        const auto [least, most] = asks_of(PrintedCell(*s.text), px, true);
        table.span(s.from, s.to, least, most);
    }
    return table.widths(table_px);
}

}  // namespace

// The by-value arguments are moved into the members before the body runs, so the body must read
// `config`, `classroom` and `school`, not the parameters. A negative `max_rows` becomes 0, which
// means no blank rows. The HtmlToPdf is a child of this object and is deleted with it.
StudentListGeneratorToPDF::StudentListGeneratorToPDF(School school_, Classroom classroom_,
                                                     StudentListConfig config_, const QString& path,
                                                     int font_size_, int max_rows_, QObject* parent)
    : QObject(parent),
      student_vm(get_student_viewmodel()),
      classroom(std::move(classroom_)),
      school(std::move(school_)),
      font_size(font_size_),
      max_rows(std::max(0, max_rows_)),
      config(std::move(config_)),
      pdf_(new HtmlToPdf(this)) {
    // Set even when the caller gives a path; `output_path` then need not end in this name.
    file_name = clean_file_name(config.title) + QLatin1Char('_') + clean_file_name(qtext(classroom.name)) +
                QStringLiteral(".pdf");
    output_path =
        !path.isEmpty() ? path : QDir(QString::fromStdString(platform::downloads_dir())).filePath(file_name);
    // Must be set before the page is built, since the heading prints it; a school without a year
    // leaves it empty.
    year = QString::fromStdString(school.get_reversed_academic_year().value_or(std::string()));
    pdf_->load_failed_line = QString::fromUtf8(load_error);
    pdf_->print_failed_line = QString::fromUtf8(save_error);
    // Connected, like the failure lines above are set, before `start`, so that no result can
    // arrive unheard.
    connect(pdf_, &HtmlToPdf::finished, this, &StudentListGeneratorToPDF::_on_rendered);

    students = student_vm->get_student_list_by_classroom_name(classroom.name.value_or(std::string()),
                                                              config.sort_by_farsi);
    pdf_->start({{_build_html(students), output_path,
                  HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(2, 2, 12, 0))}});
}

StudentListGeneratorToPDF::~StudentListGeneratorToPDF() = default;

void StudentListGeneratorToPDF::_on_rendered(const QStringList& paths) { emit finished(paths); }

QString StudentListGeneratorToPDF::_build_html(const std::vector<Student>& listed) const {
    return QStringLiteral("<body>") + _style() + _build_table(qtext(classroom.name), listed) +
           QStringLiteral("</body>");
}

QString StudentListGeneratorToPDF::_style() const {
    const QString f = QString::number(font_size);
    // The row height follows the font size and is cut to a whole pixel: 12 gives 19.2, so 19.
    const QString h = QString::number(static_cast<int>(font_size * 1.6));
    return QStringLiteral("<style>\n@page { size: A4 portrait; margin: 0; }\n") + embedded_font_face() +
           QStringLiteral(
               "body { font-family: 'IRANSans', sans-serif; direction: rtl; margin: 0; padding: 0; }\n"
               // No padding at the foot: under a table that fills the sheet
               // it would spill alone onto a blank page.
               ".page { page-break-after: always; padding: 5mm 5mm 0 12mm; box-sizing: border-box; }\n"
               "table { width: 100%; border-collapse: collapse; }\n"
               ".page-break-avoid { page-break-inside: avoid; }\n"
               "th, td { border: 1px solid #000; padding: 2px; text-align: right; font-size: ") +
           f + QStringLiteral("px; height: ") + h +
           QStringLiteral(
               "px; overflow: hidden; text-overflow: ellipsis; white-space: nowrap; }\n"
               "tbody tr:nth-child(even) { background-color: #f9f9f9; }\n"
               "th { background-color: #f0f0f0; font-size: ") +
           f +
           QStringLiteral(
               "px; }\n"
               ".header-cell { background: linear-gradient(to bottom, #e0e0e0, #f5f5f5); font-weight: bold; "
               "color: #333; }\n"
               ".custom-column { max-width: 100px; }\n"
               "</style>\n");
}

// Works in one of two ways. Normally the browser sizes the columns from the cell styles and names
// are only escaped. If any shown name is long, the widths are computed first, the table is fixed
// to them, and each name is set in lines made for its column.
QString StudentListGeneratorToPDF::_build_table(const QString& classroom_name,
                                                const std::vector<Student>& list) const {
    const QString title = escape_html(stretch_farsi_text(config.title));
    // Kept unescaped for the measuring, which needs the text as seen; only the copy for the markup
    // is escaped.
    const QString school_text = qtext(school.type) + QLatin1Char(' ') +
                                text::first_code_points(qtext(school.name), 22) + QLatin1Char(' ');
    const QString school_line = escape_html(school_text);

    std::vector<const Column*> optional_columns;
    // Walks `kColumns`, so the optional columns keep its order whatever the order in the settings.
    for (const auto& c : kColumns)
        if (c.field && config.shows(QString::fromLatin1(c.field))) optional_columns.push_back(&c);
    QStringList headers;
    for (int i = 0; i < 3; ++i) headers << QString::fromUtf8(kColumns[i].header);
    for (const Column* c : optional_columns) headers << QString::fromUtf8(c->header);
    headers << config.custom_columns;
    // The class line spans the columns after the third, so there must be at least one: without
    // this blank column its colspan would be 0.
    if (headers.size() == 3) headers << QString();
    const int n = static_cast<int>(headers.size());

    // A long father's name matters only when its column is printed.
    const bool shows_father = config.shows(QStringLiteral("father_name"));
    // A list of names the page would break as long words sets each name's
    // lines in its column as the page lays the table out by the names
    // plain, and keeps those widths: a chance the line does not take would
    // draw the letters beside it apart.
    const bool planned = std::any_of(list.begin(), list.end(), [&](const Student& s) {
        return is_long(s.last_name) || is_long(s.name) || (shows_father && is_long(s.fathers_name));
    });
    // Stays empty unless the list is planned; `name_cell` indexes it only in that case.
    std::vector<int> widths;
    if (planned)
        widths = column_widths(
            {headers, optional_columns, config.custom_columns.size(), stretch_farsi_text(config.title),
             school_text,
             QStringLiteral("کلاس: ") + classroom_name + QStringLiteral(" | سال تحصیلی: ") + year, max_rows},
            list, font_size);
    const auto name_cell = [&](const std::optional<std::string>& name, std::size_t column) {
        if (!planned) return escape_html(qtext(name));
        const double inside = cell_box.inside(widths[column]);
        return PlannedParagraph(inside).name(qtext(name), font_size).html(PrintedText::shipped());
    };
    // Set in the planned lines, a name goes on at its blanks as they do.
    const QString name_style = planned ? QStringLiteral(" white-space: normal;") : QString();

    QString html = QStringLiteral("<div class=\"page\"><table class=\"page-break-avoid\"");
    if (planned) {
        html += QStringLiteral(" style=\"table-layout: fixed;\"><colgroup>");
        // Under the fixed layout these column widths take precedence over the width styles of the
        // cells, which are still written.
        for (const int w : widths) html += QStringLiteral("<col style=\"width: %1px;\">").arg(w);
        // The closing bracket is left off on purpose: the next literal starts with it, and so
        // closes either this tag or, in an unplanned list, the opening table tag.
        html += QStringLiteral("</colgroup");
    }
    html +=
        QStringLiteral(
            "><thead>"
            "<tr><th colspan=\"") +
        QString::number(n) + QStringLiteral("\" class=\"header-cell\" style=\"text-align:center\">") + title +
        QStringLiteral("</th></tr><tr><th colspan=\"3\" class=\"header-cell\" style=\"text-align:center\">") +
        school_line + QStringLiteral("</th><th colspan=\"") + QString::number(n - 3) +
        QStringLiteral("\" class=\"header-cell\" style=\"text-align:center\">کلاس: ") +
        escape_html(classroom_name) + QStringLiteral(" | سال تحصیلی: ") + on_one_line(year) +
        QStringLiteral("</th></tr><tr>");
    for (const QString& header : headers) {
        if (const auto w = width_of(header))
            html += QStringLiteral("<th class=\"header-cell\" style=\"") + width_style(*w) +
                    QStringLiteral("\">");
        else
            html += QStringLiteral("<th class=\"header-cell custom-column\">");
        html += escape_html(header) + QStringLiteral("</th>");
    }
    html += QStringLiteral("</tr></thead><tbody>");

    int number = 0;
    for (const Student& s : list) {
        ++number;
        // Counts the cells written so far and is also the index of the next column, which is how
        // the father's name finds its width in `widths`.
        int cells = 3;
        html += QStringLiteral("<tr><td style=\"width:35px;\">") + QString::number(number) +
                QStringLiteral("</td><td style=\"width:90px;") + name_style + QStringLiteral("\">") +
                name_cell(s.last_name, 1) + QStringLiteral("</td><td style=\"width:80px;") + name_style +
                QStringLiteral("\">") + name_cell(s.name, 2) + QStringLiteral("</td>");
        for (const Column* c : optional_columns) {
            const bool father = c->value == &Student::fathers_name;
            html += QStringLiteral("<td style=\"") + width_style(c->width) +
                    (father ? name_style : QString()) + QStringLiteral("\">") +
                    (is_phone(*c) ? mobile_markup(qtext(s.*(c->value)))
                     : father     ? name_cell(s.fathers_name, static_cast<std::size_t>(cells))
                                  : escape_html(s.*(c->value))) +
                    QStringLiteral("</td>");
            ++cells;
        }
        for (qsizetype i = 0; i < config.custom_columns.size(); ++i, ++cells)
            html += QStringLiteral("<td class=\"custom-column\"></td>");
        // Adds a cell only for the blank column, when there are neither optional nor custom ones;
        // otherwise `cells` has already reached n.
        for (; cells < n; ++cells) html += QStringLiteral("<td></td>");
        html += QStringLiteral("</tr>");
    }
    // Numbering goes on from the last student: 28 students with `max_rows` 40 give blank rows 29
    // to 40, and 40 students or more give none.
    for (int blank = number + 1; blank <= max_rows; ++blank) {
        html += QStringLiteral("<tr><td>") + QString::number(blank) + QStringLiteral("</td>");
        for (int i = 1; i < n; ++i) html += QStringLiteral("<td></td>");
        html += QStringLiteral("</tr>");
    }
    return html + QStringLiteral("</tbody></table></div>");
}

}  // namespace tavirel
