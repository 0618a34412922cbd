#include "views/id_card_score_sheet/score_sheet/score_sheet_generator_to_pdf.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <utility>

#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/platform.h"
#include "utils/qr_code_generator.h"
#include "utils/unicode_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/student_view_model.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/html_to_pdf.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/style/embedded_font_face.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_back.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_binding_guide.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_cover.h"

namespace tavirel {

namespace {

QString empty_cells(int n, const QString& cell) {
    QString out;
    for (int i = 0; i < n; ++i) out += cell;
    return out;
}

// The student rows' cells (row number, last name, first name, father's
// name) and each entry cell, in pixels.
constexpr int student_cells[] = {40, 90, 80, 80};
constexpr int entry_cell = 30;

double cells_total(int entries) {
    return std::accumulate(std::begin(student_cells), std::end(student_cells), 0) +
           static_cast<double>(entry_cell) * std::max(entries, 0);
}

// The columns' widths as shares of the table, in the proportions of the
// student rows' cells, then the entries: together they are wider than a
// page, and a table fixed to its page's width holds them whatever the names
// in its cells. The rules of the style sheet; each table names its columns
// with bare col elements.
QString column_rules(int entries) {
    const double total = cells_total(entries);
    const auto share = [&](int w) {
        return QString::number(100.0 * w / total, 'f', 3) + QStringLiteral("%");
    };
    QString out = QStringLiteral(".page col { width: ") + share(entry_cell) + QStringLiteral("; }\n");
    for (int i = 0; i < 4; ++i)
        out += QStringLiteral(".page col:nth-child(%1) { width: ").arg(i + 1) + share(student_cells[i]) +
               QStringLiteral("; }\n");
    return out;
}

// The print margins (the wider right one is the binding edge) and the
// padding of each table's page block, in millimetres.
constexpr double margin_left = 2, margin_right = 12, padding_left = 12, padding_right = 5;
// A table's width in CSS pixels: what the margins and the padding leave of A4.
constexpr double table_width = (210 - margin_left - margin_right - padding_left - padding_right) * 96 / 25.4;
// The title cells' size as set, and the least they are made to fit a line.
constexpr double title_px = 16, least_title_px = 11;
// The cells' padding on either side, the titles' and every other cell's,
// and the heading rows' size. The style sheet takes these and title_px from
// here: what a cell's text is measured against is what the page sets.
constexpr double title_padding = 10, cell_padding = 2, heading_px = 12;

// A column's width as the page lays the table out: in whole pixels, a
// little short of its room, less a pixel of outer borders, each column at
// least its share of that rounded down.
double column_width(int cell, int entries) {
    const double laid = std::floor(table_width) - 2;
    return std::floor(laid * cell / cells_total(entries));
}

// What a cell over columns so wide holds on its line: their width less its
// padding and border.
double cell_room(double columns, double padding) { return columns - 2 * padding - 1; }

// A table's title row as printed: the set size where the subject and the
// whole line beside it fit their cells, else as much smaller as they need,
// down to the least size. Where the line is still too long there, the
// teacher's name is cut to the room the rest leaves it, and the class only
// where it is too long for the line by itself.
struct TitleFit {
    double size = title_px;
    QString teacher, classroom;
};

// The longest beginning of `text`, whole letters with their marks, that
// with an ellipsis `fits`; the ellipsis alone where none does. A cut text
// ends in an ellipsis of our own: the engine's would not always show, and
// right to left it draws it over the last letters or past the cell's rule.
QString cut_to(const QString& text, const std::function<bool(const QString&)>& fits) {
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    std::vector<qsizetype> ends;
    for (qsizetype at = letters.toNextBoundary(); at > 0 && at < text.size(); at = letters.toNextBoundary())
        ends.push_back(at);
    const auto shown = [&](std::size_t n) {
        QString kept = n == 0 ? QString() : text.left(ends[n - 1]);
        // A cut at a blank or a non-joiner leaves neither before the ellipsis.
        while (!kept.isEmpty() && (kept.back().isSpace() || kept.back() == QChar(0x200C))) kept.chop(1);
        return kept + QChar(0x2026);
    };
    // From the longest down: a beginning is not always wider than a shorter
    // one, a letter cut from its join taking the wider form that ends a
    // word («…بختی» is wider than «…بختیا»).
    for (std::size_t n = ends.size(); n > 0; --n)
        if (fits(shown(n))) return shown(n);
    return shown(0);
}

TitleFit fit_title(const QString& subject, const QString& term, const QString& teacher,
                   const QString& before_class, const QString& classroom, int entries) {
    const auto room = [](double columns) { return cell_room(columns, title_padding); };
    double subject_columns = 0;
    for (int cell : student_cells) subject_columns += column_width(cell, entries);
    const double line_room = room(column_width(entry_cell, entries) * entries);
    // The line as printed, blanks between its parts as the page sets them.
    const auto line = [&](const QString& name, const QString& classroom_shown) {
        return term + name + before_class + classroom_shown;
    };
    double size = title_px;
    for (auto [text, space] :
         {std::pair{subject, room(subject_columns)}, std::pair{line(teacher, classroom), line_room}})
        if (const double width = PrintedText::shipped().width(text, title_px, true); width > 0)
            size = std::min(size, title_px * space / width);
    TitleFit fit{std::max(least_title_px, std::floor(size * 10) / 10), teacher, classroom};
    const auto fits = [&](const QString& text) {
        return PrintedText::shipped().width(text, fit.size, true) <= line_room;
    };
    if (fits(line(teacher, classroom))) return fit;
    fit.teacher = cut_to(teacher, [&](const QString& name) { return fits(line(name, classroom)); });
    if (!fits(line(fit.teacher, classroom)))
        fit.classroom = cut_to(classroom, [&](const QString& name) { return fits(line(fit.teacher, name)); });
    return fit;
}

// A cell's text as printed on its one line: the text where the cell holds
// it, else cut to the cell's room.
QString fit_cell(const QString& text, double px, double room, bool bold = false) {
    const auto fits = [&](const QString& shown) {
        return PrintedText::shipped().width(shown, px, bold) <= room;
    };
    return fits(text) ? text : cut_to(text, fits);
}

// The students' lines of the cover's codes, one each.
QStringList student_lines(const std::vector<Student>& list) {
    QStringList lines;
    for (const Student& s : list) {
        QString number = qtext(s.fathers_mobile_number);
        if (number.isEmpty()) number = qtext(s.mothers_mobile_number);
        if (number.isEmpty()) number = qtext(s.student_mobile_number);
        if (number.isEmpty()) number = QStringLiteral("--");
        QString name = qtext(s.name);
        if (name.isEmpty()) name = QStringLiteral("نامشخص");
        lines << name + QStringLiteral(": ") + number;
    }
    return lines;
}

// How many of the lines each code takes, in order, for at most `most`
// codes of `capacity` bytes (the lines joined by line feeds): the longest
// first part of the lines that fits, in as few codes as hold it, spread
// evenly over them so that none is denser than it must be. Empty when not
// even the first line fits.
std::vector<int> split_lines(const QStringList& lines, int capacity, int most) {
    std::vector<int> bytes;
    for (const QString& line : lines) bytes.push_back(static_cast<int>(line.toUtf8().size()));
    // At most `codes` codes of at most `limit` bytes, filled in turn from
    // the first line; stops at a line that finds no room.
    const auto fill = [&](int limit, std::size_t codes) {
        std::vector<int> runs;
        int used = 0;
        for (int size : bytes) {
            if (!runs.empty() && used + 1 + size <= limit) {
                used += 1 + size;
                ++runs.back();
                continue;
            }
            if (size > limit || runs.size() == codes) break;
            runs.push_back(1);
            used = size;
        }
        return runs;
    };
    const auto count = [](const std::vector<int>& runs) {
        return std::accumulate(runs.begin(), runs.end(), 0);
    };
    const std::vector<int> widest = fill(capacity, static_cast<std::size_t>(most));
    if (widest.size() < 2) return widest;
    // The smallest limit at which as many codes still take as many lines.
    const int carried = count(widest);
    int low = 1, high = capacity;
    while (low < high) {
        const int mid = low + (high - low) / 2;
        if (count(fill(mid, widest.size())) >= carried)
            high = mid;
        else
            low = mid + 1;
    }
    return fill(low, widest.size());
}

}  // namespace

ScoreSheetGeneratorToPDF::ScoreSheetGeneratorToPDF(School school_, Classroom classroom_, QString note_text_,
                                                   const QString& output_path_, int row_height_,
                                                   int font_size_, int max_rows_, bool sort_by_farsi_,
                                                   QObject* parent)
    : PdfExporter(QStringLiteral("دفتر نمره کلاس ") + qtext(classroom_.name) + QStringLiteral(".pdf"),
                  output_path_, parent),
      school(std::move(school_)),
      classroom(std::move(classroom_)),
      note_text(std::move(note_text_)),
      file_name(QStringLiteral("دفتر نمره کلاس ") + qtext(classroom.name) + QStringLiteral(".pdf")),
      row_height(row_height_),
      font_size(font_size_),
      max_rows(std::max(max_rows_, 0)),
      sort_by_farsi(sort_by_farsi_),
      year(qtext(school.get_reversed_academic_year())) {
    students = get_student_viewmodel()->get_student_list_by_classroom_name(
        qtext(classroom.name).toStdString(), sort_by_farsi);
    qr_base64 = _generate_qr_code_base64_for_students(students);
    sheets = _build_sheets(students);
    html = QStringLiteral("<body>") + _style() + sheets.join(QString()) + QStringLiteral("</body>");
    start();
}

int ScoreSheetGeneratorToPDF::collect_page_need_for_subject(int hours) {
    if (hours <= 0) return 2;
    return std::min(hours, 4);
}

QString ScoreSheetGeneratorToPDF::qr_text(const std::vector<Student>& list) const {
    return student_lines(list).join(QLatin1Char('\n'));
}

QString ScoreSheetGeneratorToPDF::_generate_qr_code_base64_for_students(const std::vector<Student>& list) {
    const QRCodeGenerator generator(2);
    const QStringList lines = student_lines(list);
    std::vector<int> runs = split_lines(lines, generator.capacity(), most_cover_codes);
    if (runs.empty()) runs.push_back(0);  // an empty class, or a first line past any code
    const QDir temp(QString::fromStdString(platform::temp_dir()));
    const QString stem = QStringLiteral("qr_") + QString::number(classroom.id.value_or(0));
    qr_codes.clear();
    int first = 0;
    for (std::size_t k = 0; k < runs.size(); ++k) {
        const QString path = temp.filePath(stem + (k == 0 ? QString() : QStringLiteral("_%1").arg(k + 1)) +
                                           QStringLiteral(".png"));
        generator.generate_qr(lines.mid(first, runs[k]).join(QLatin1Char('\n')).toStdString(),
                              path.toStdString());
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw std::runtime_error("cannot read " + path.toStdString() + ": " +
                                     file.errorString().toStdString());
        if (k == 0) qr_file = path;
        qr_codes.push_back(
            {QStringLiteral("data:image/png;base64,") + QString::fromLatin1(file.readAll().toBase64()),
             first + 1, first + runs[k]});
        first += runs[k];
    }
    qr_students = first;
    cover_notice.clear();
    if (qr_students < static_cast<int>(lines.size()))
        cover_notice =
            QStringLiteral(
                "جلد دفتر نمره کلاس «%1» شماره\u200cهای %2 دانش\u200cآموز نخست از %3 دانش\u200cآموز را در کد "
                "QR دارد؛ بیش از این در جلد جا نمی\u200cشود. جدول\u200cهای دفتر همه دانش\u200cآموزان را دارند.")
                .arg(qtext(classroom.name), QString::number(qr_students), QString::number(lines.size()));
    return qr_codes.front().source;
}

QString ScoreSheetGeneratorToPDF::_build_html(const std::vector<Student>& list) const {
    return QStringLiteral("<body>") + _style() + _build_sheets(list).join(QString()) +
           QStringLiteral("</body>");
}

QStringList ScoreSheetGeneratorToPDF::_build_sheets(const std::vector<Student>& list) const {
    auto classrooms = get_classroom_from_students_viewmodel();
    auto schedule = get_schedule_viewmodel();
    QStringList parts;
    // Each fixed page on a sheet of its own: unbroken, the back page's
    // heading would stand at the foot of the guide.
    const auto sheet = [](const QString& fragment) {
        return QStringLiteral("<div class='sheet'>") + fragment + QStringLiteral("</div>");
    };
    parts << sheet(ScoreSheetBindingGuidePage().generate_html());
    parts << sheet(ScoreSheetBackPageGenerator().generate_back_page_html());
    parts << sheet(ScoreSheetCoverGenerator(qtext(school.name), qtext(school.type), qtext(classroom.name),
                                            year, qr_codes)
                       .generate_cover_html());
    const std::string name = qtext(classroom.name).toStdString();
    for (const Subject& subject : classrooms->get_classroom_subjects_by_students_classroom_name(name)) {
        QString teacher_name = QStringLiteral("_______________ ");
        if (subject.id)
            if (auto teacher = schedule->get_first_teacher_id_by_subject_and_classroom(*subject.id, name))
                teacher_name = qtext(teacher->gender) + QStringLiteral("  ") + qtext(teacher->last_name);
        const QString table = _build_table(qtext(classroom.name), qtext(subject.name), teacher_name, list);
        for (int i = collect_page_need_for_subject(subject.hours.value_or(0)); i > 0; --i) parts << table;
    }
    return parts;
}

QStringList ScoreSheetGeneratorToPDF::_build_parts() const { return split_sheets().parts; }

QList<qsizetype> ScoreSheetGeneratorToPDF::_part_order() const { return split_sheets().order; }

ScoreSheetGeneratorToPDF::Parts ScoreSheetGeneratorToPDF::split_sheets() const {
    // Every sheet and table begins a page of its own, so cutting between
    // them leaves each page as it was. A subject's copies of its table stand
    // side by side and are the same text.
    struct Run {
        qsizetype first;
        qsizetype count;
    };
    std::vector<Run> runs;
    for (qsizetype i = 0; i < sheets.size(); ++i) {
        if (i > 0 && sheets[i] == sheets[i - 1])
            ++runs.back().count;
        else
            runs.push_back({i, 1});
    }
    const qsizetype n = sheets.size();
    const qsizetype unique = static_cast<qsizetype>(runs.size());
    const qsizetype k = std::min<qsizetype>(HtmlToPdf::default_parallel(), unique);
    const QString style = _style();
    Parts out;
    const auto add_part = [&](const QStringList& fragments, qsizetype times) {
        out.parts << QStringLiteral("<body>") + style + fragments.join(QString()) + QStringLiteral("</body>");
        for (qsizetype t = 0; t < times; ++t) out.order << out.parts.size() - 1;
    };
    if (unique == n) {
        if (k <= 1) return {};
        for (qsizetype p = 0, from = 0; p < k; ++p) {
            const qsizetype to = (n * (p + 1)) / k;
            add_part(sheets.mid(from, to - from), 1);
            from = to;
        }
        out.order.clear();
        return out;
    }
    // A repeated table is printed once, as a part of its own; the pages
    // between repeats go in parts of about an equal share of the pages printed.
    const qsizetype per_part = (unique + k - 1) / k;
    QStringList group;
    const auto flush = [&] {
        if (!group.isEmpty()) add_part(std::exchange(group, {}), 1);
    };
    for (const Run& run : runs) {
        if (run.count > 1) {
            flush();
            add_part({sheets[run.first]}, run.count);
            continue;
        }
        group << sheets[run.first];
        if (group.size() >= per_part) flush();
    }
    flush();
    return out;
}

QString ScoreSheetGeneratorToPDF::_style() const {
    return QStringLiteral("<style>\n@page { size: A4 portrait; margin: 0; }\n") + embedded_font_face() +
           QStringLiteral(
               "body { font-family: 'IRANSans', sans-serif; direction: rtl; margin: 0; padding: 0; }\n"
               ".sheet { page-break-after: always; max-height: 294mm; overflow: hidden; }\n"
               // No padding at the foot: under a table that fills the sheet
               // it would spill alone onto a blank page. Each table begins a
               // sheet of its own, so it is whole wherever a sheet holds it;
               // one taller than the sheet (the largest rows and font) goes on
               // to the next, and held whole it would first leave its own
               // sheet blank.
               ".page { page-break-after: always; padding: 5mm %3mm 0 %4mm; box-sizing: border-box; }\n"
               // Fixed: the cells keep their columns' widths, and a name longer
               // than its cell is cut there instead of widening the table past
               // the page's padding.
               ".page table { width: 100%; border-collapse: collapse; table-layout: fixed; }\n"
               ".page td, .page th { border: 1px solid black; padding: %5px; text-align: right; white-space: "
               "nowrap; }\n"
               // Only the cells that hold text are cut: the entry cells stay
               // empty, and clipping them all makes the book slower to print.
               ".page th, .page .student td:nth-child(-n+4) { overflow: hidden; text-overflow: ellipsis; }\n"
               ".page .center { text-align: center; }\n"
               ".page th { background: #f0f0f0; font-weight: bold; }\n"
               // One gradient per cell, not repeated: a repeated one is printed as
               // a picture tiled over the cell, which makes the table pages much
               // slower to print and larger.
               ".page .header-style { background: linear-gradient(to bottom, #e0e0e0, #f5f5f5) no-repeat; "
               "font-weight: bold; color: #333; font-size: %6px; }\n"
               ".page .title { font-size: %7px; padding: 6px %8px; background: #f0f0f0; }\n"
               // A title and a student's cells keep to their one line, also
               // where a long name has a break chance (the page gives a word
               // one after 30 letters): a name too long for its cell is cut
               // to its room, and its row keeps its height.
               ".page .title wbr, .page .student td wbr { display: none; }\n"
               ".page tbody tr:nth-child(even) { background: #f9f9f9; }\n"
               // The row height is the whole row's: the embedded font's own line
               // height would add to it and push the longest tables over a page.
               ".page .student td { height: %1px; box-sizing: border-box; font-size: %2px; line-height: 1.2; "
               "}\n"
               ".page .footer td { background: #e5e5e5; padding: 6px; font-size: 11px; border-top: 2px "
               "solid #999; }\n"
               ".page .note { padding: 5px 10px; border: 1px dashed #999; border-radius: 4px; background: "
               "#f0f0f0; font-style: italic; color: #444; word-break: break-word; white-space: pre-wrap; }\n"
               "%9</style>")
               .arg(row_height)
               .arg(font_size)
               .arg(padding_right)
               .arg(padding_left)
               .arg(cell_padding)
               .arg(heading_px)
               .arg(title_px)
               .arg(title_padding)
               .arg(column_rules(number_of_scores_col));
}

QString ScoreSheetGeneratorToPDF::_build_table(const QString& classroom_name, const QString& subject_name,
                                               const QString& teacher_name,
                                               const std::vector<Student>& list) const {
    const int cols = number_of_scores_col;
    const QString arrow = QStringLiteral("<br><b>&larr;</b>");
    // Over the row number's, last name's and first name's columns.
    double school_columns = 0;
    for (int i = 0; i < 3; ++i) school_columns += column_width(student_cells[i], cols);
    const QString school_line =
        escape_html(fit_cell(qtext(school.type) + QLatin1Char(' ') +
                                 text::first_code_points(qtext(school.name), 22) + QLatin1Char(' '),
                             heading_px, cell_room(school_columns, cell_padding), true));
    QString t = QStringLiteral("<thead>");
    const QString subject = stretch_farsi_text(subject_name);
    const QString term = QStringLiteral("نوبت: .................... | معلم: "),
                  before_class = QStringLiteral(" | کلاس: ");
    const TitleFit fit = fit_title(subject, term, teacher_name, before_class, classroom_name, cols);
    const QString size =
        fit.size < title_px ? QStringLiteral(" style='font-size: %1px;'").arg(fit.size) : QString();
    t += QStringLiteral("<tr><th class='title center' colspan='4'") + size + QStringLiteral(">") +
         escape_html(subject) + QStringLiteral("</th><th class='title' colspan='") + QString::number(cols) +
         QStringLiteral("'") + size + QStringLiteral(">") + term + escape_html(fit.teacher) + before_class +
         escape_html(fit.classroom) + QStringLiteral("</th></tr>");
    t += QStringLiteral("<tr><th class='header-style center' colspan='3'><div class='header-style center'>") +
         school_line + QStringLiteral("</div></th><th class='header-style center'>تاریخ") + arrow +
         QStringLiteral("</th>") + empty_cells(cols, QStringLiteral("<th class='header-style'> </th>")) +
         QStringLiteral("</tr>");
    t += QStringLiteral(
             "<tr><th class='header-style center' colspan='3'>مشخصـــــات دانــش آمــــــوزان</th>"
             "<th class='header-style center'>موضوع") +
         arrow + QStringLiteral("</th>") +
         empty_cells(cols, QStringLiteral("<th class='header-style'> </th>")) + QStringLiteral("</tr>");
    t += QStringLiteral(
        "<tr><th class='header-style' style='width: 35px;'>ردیف</th>"
        "<th class='header-style' style='width: 90px;'>نام خانوادگی</th>"
        "<th class='header-style' style='width: 80px;'>نام</th>"
        "<th class='header-style' style='width: 80px;'>نام پدر</th>");
    for (int i = 1; i <= cols; ++i)
        t += QStringLiteral("<th class='header-style' style='width: 30px;'>") + QString::number(i) +
             QStringLiteral("</th>");
    t += QStringLiteral("</tr></thead>");
    // The heading rows, for every page of the table.
    const QString head = std::exchange(t, QString());
    const QString columns = QStringLiteral("<colgroup>") + empty_cells(4 + cols, QStringLiteral("<col>")) +
                            QStringLiteral("</colgroup>");
    const QString entries = empty_cells(cols, QStringLiteral("<td style='width: 30px;'></td>"));
    // A name cut to its cell's one line, escaped.
    const auto cut_name = [&](int column, const std::optional<std::string>& name) {
        return escape_html(fit_cell(qtext(name), font_size,
                                    cell_room(column_width(student_cells[column], cols), cell_padding)));
    };
    const auto row = [&](int number, const QString& last, const QString& first, const QString& father) {
        return QStringLiteral("<tr class='student'><td style='width: 40px;'>") + QString::number(number) +
               QStringLiteral("</td><td style='width: 90px;'>") + last +
               QStringLiteral("</td><td style='width: 80px;'>") + first +
               QStringLiteral("</td><td style='width: 80px;'>") + father + QStringLiteral("</td>") + entries +
               QStringLiteral("</tr>");
    };
    QString foot;
    if (max_rows < largest_max_rows) {
        const QString note = QString::fromStdString(
            text::to_utf8(text::to_u32(note_text.toStdString()).substr(0, note_limit)));
        foot = QStringLiteral("<tfoot><tr class='footer'><td colspan='") + QString::number(4 + cols) +
               QStringLiteral("'><div class='note'>") + escape_html(note) +
               QStringLiteral("</div></td></tr></tfoot>");
    }
    // max_rows rows to a page, as in a register: a longer class goes on
    // over further pages, each under the heading rows and over the note
    // again, numbered on; the last page is ruled to its foot with blank rows,
    // like a shorter class's, for those who join later.
    const int count = static_cast<int>(list.size());
    const int per_page = max_rows > 0 ? max_rows : std::max(count, 1);
    const int rows = max_rows > 0 ? std::max(1, (count + max_rows - 1) / max_rows) * max_rows : count;
    for (int top = 0; top < std::max(rows, 1); top += per_page) {
        t += QStringLiteral("<div class='page'><table>") + columns + head + QStringLiteral("<tbody>");
        for (int number = top + 1; number <= std::min(top + per_page, rows); ++number) {
            if (number > count) {
                t += row(number, {}, {}, {});
                continue;
            }
            const Student& s = list[static_cast<std::size_t>(number - 1)];
            t += row(number, cut_name(1, s.last_name), cut_name(2, s.name), cut_name(3, s.fathers_name));
        }
        t += QStringLiteral("</tbody>") + foot + QStringLiteral("</table></div>");
    }
    return t;
}

QPageLayout ScoreSheetGeneratorToPDF::page_layout() const {
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait,
                                  QMarginsF(margin_left, 2, margin_right, 0));
}

QString ScoreSheetGeneratorToPDF::load_error() const {
    return QStringLiteral("❌ خطا در بارگذاری HTML برای چاپ دفتر نمره");
}

}  // namespace tavirel
