#include "views/schedule/components/schedule_html_parts.h"

#include <QAbstractTextDocumentLayout>
#include <QListWidget>
#include <QPrinter>
#include <QRawFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextOption>
#include <QTextTable>
#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "logic/scheduler/v1/validators/schedule_validator.h"
#include "viewmodels/schedule_view_model.h"
#include "viewmodels/subject_view_model.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/dialog/print_dialog.h"
#include "views/components/farsi_text.h"
#include "views/components/pdf/html_escape.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel::schedule_html {

namespace {

void set_frame_margins(QTextDocument& doc, const QMarginsF& margins) {
    QTextFrameFormat frame = doc.rootFrame()->frameFormat();
    frame.setLeftMargin(margins.left());
    frame.setTopMargin(margins.top());
    frame.setRightMargin(margins.right());
    frame.setBottomMargin(margins.bottom());
    doc.rootFrame()->setFrameFormat(frame);
}

// The top of the block's first line and the foot of its last in the
// document; the block's bounding rectangle leaves out how far the layout
// moved lines down to the next page.
std::pair<qreal, qreal> line_span(const QTextDocument& doc, const QTextBlock& block) {
    const qreal at = doc.documentLayout()->blockBoundingRect(block).top();
    const QTextLayout* layout = block.layout();
    if (!layout || layout->lineCount() == 0) return {at, at};
    const QTextLine last = layout->lineAt(layout->lineCount() - 1);
    return {at + layout->lineAt(0).y(), at + last.y() + last.height()};
}

// The top of the row's first lines and the foot of its last.
std::pair<qreal, qreal> row_span(const QTextDocument& doc, const QTextTable& table, int row) {
    qreal top = 0, bottom = -1;
    for (int column = 0; column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(row, column);
        if (cell.row() != row || cell.column() != column) continue;
        const qreal cell_top = line_span(doc, cell.firstCursorPosition().block()).first;
        top = bottom < 0 ? cell_top : std::min(top, cell_top);
        bottom = std::max(bottom, line_span(doc, cell.lastCursorPosition().block()).second);
    }
    return {top, bottom};
}

// Gives the block at `at`, of one tiny line, line spacing down to two
// pixels short of its page's edge: below the foot, whatever the margin
// (never less than four pixels), and still on this page. What follows the
// block in its cell or table starts the next page.
void reach_page_edge(QTextDocument& doc, QTextCursor at) {
    const QTextBlock block = at.block();
    const qreal top = doc.documentLayout()->blockBoundingRect(block).top();
    if (block.layout()->lineCount() == 0) return;
    const QTextLine line = block.layout()->lineAt(0);
    const qreal page = doc.pageSize().height();
    const qreal reach = (std::floor(top / page) + 1) * page - 2;
    QTextBlockFormat spaced;
    spaced.setLineHeight(reach - top - std::ceil(line.ascent() + line.descent() + line.leading()),
                         QTextBlockFormat::LineDistanceHeight);
    at.mergeBlockFormat(spaced);
}

// The formats of a block of one tiny line, of no height of its own.
QTextBlockFormat flat_block() {
    QTextBlockFormat flat;
    flat.setLineHeight(0, QTextBlockFormat::FixedHeight);
    return flat;
}
QTextCharFormat tiny_text() {
    QTextCharFormat tiny;
    tiny.setProperty(QTextFormat::FontPixelSize, 1);
    return tiny;
}

// Puts an empty row without borders and of no height before `row`. Qt's
// layout moves a row that has no line above a page's foot to the next page
// and stretches the row before it down to the foot, which leaves that row
// without its bottom rule; the empty row is stretched instead. With
// `to_page_foot` the empty row reaches almost to the paper's edge, past the
// foot, and `row`, which would run over the foot, starts the next page: its
// one line is a pixel high and the rest is line spacing, which the layout
// does not weigh against the foot. On the next page `row` stands below the
// repeated header rows, their rule its top. (Merging the empty row's cells
// crashes Qt 6.4's layout once a table has two such rows.)
void put_row_on_next_page(QTextDocument& doc, QTextTable& table, int row, bool to_page_foot) {
    QTextCursor edit(&doc);
    edit.beginEditBlock();
    table.insertRows(row, 1);
    QTextTableCellFormat format;
    format.setBorder(0);
    format.setPadding(0);
    for (int column = 0; column < table.columns(); ++column) {
        QTextTableCell cell = table.cellAt(row, column);
        cell.setFormat(format);
        QTextCursor at = cell.firstCursorPosition();
        at.mergeBlockFormat(flat_block());
        at.setBlockCharFormat(tiny_text());
    }
    edit.endEditBlock();
    if (to_page_foot) reach_page_edge(doc, table.cellAt(row, 0).firstCursorPosition());
}

// A row taller than a page breaks at the foot of each page it reaches.
// The columns whose heading spans every heading row name the rows (a
// sheet's label); such a cell of a broken row names its row again at the
// top of each further page, below a block that reaches past the foot, so
// that a reader of that page knows whose row it is.
void name_broken_rows(QTextDocument& doc, QTextTable& table) {
    const int head = table.format().headerRowCount();
    std::vector<int> naming;
    for (int column = 0; head > 0 && column < table.columns(); ++column) {
        const QTextTableCell cell = table.cellAt(0, column);
        if (cell.column() == column && cell.rowSpan() == head) naming.push_back(column);
    }
    const qreal page = doc.pageSize().height();
    const auto page_of = [page](qreal y) { return std::floor(y / page); };
    for (int row = head; !naming.empty() && row < table.rows(); ++row) {
        const auto [top, bottom] = row_span(doc, table, row);
        if (bottom <= top || page_of(top) == page_of(bottom)) continue;
        for (const int column : naming) {
            const QTextTableCell cell = table.cellAt(row, column);
            if (cell.row() != row || cell.rowSpan() != 1) continue;
            const QTextBlock label = cell.firstCursorPosition().block();
            if (label.text().isEmpty() || !label.begin().fragment().isValid()) continue;
            const QTextCharFormat format = label.begin().fragment().charFormat();
            for (qreal named = line_span(doc, label).second; page_of(named) < page_of(bottom);) {
                QTextCursor end = cell.lastCursorPosition();
                end.insertBlock(flat_block(), tiny_text());
                reach_page_edge(doc, end);
                end = cell.lastCursorPosition();
                end.insertBlock(label.blockFormat(), format);
                end.insertText(label.text(), format);
                const qreal again = line_span(doc, end.block()).second;
                if (page_of(again) <= page_of(named)) break;  // the layout kept it on the page
                named = again;
            }
        }
    }
}

// Qt's layout splits a table row over two pages when one of its cells has
// a line left above the page's foot, and moves it to the next page whole
// only when none has, leaving the page above it open at its foot. Every row
// that would start a page, or run over one, starts it after an empty row
// (put_row_on_next_page), below the repeated header rows. Where a split
// row's lines fall counts the gap of the page break, not its height, so
// every split row is moved and kept there if it then stands whole; a row
// taller than a page is put back, to break where it stood, and named on
// each page it runs over (name_broken_rows).
void keep_rows_whole(QTextDocument& doc) {
    const qreal page = doc.pageSize().height();
    const auto page_of = [page](qreal y) { return std::floor(y / page); };
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        const int head = table->format().headerRowCount();
        // Whether the row stands first on its page, under the headings.
        const auto starts_page = [&](int row) {
            return row == head ||
                   page_of(row_span(doc, *table, row).first) > page_of(row_span(doc, *table, row - 1).second);
        };
        for (int row = head + 1; row < table->rows(); ++row) {
            const auto [top, bottom] = row_span(doc, *table, row);
            const qreal above = row_span(doc, *table, row - 1).second;
            if (page_of(top) > page_of(above)) {
                put_row_on_next_page(doc, *table, row, false);
                if (page_of(row_span(doc, *table, row).first) == page_of(above)) {
                    ++row;
                    continue;
                }
                // The row above ends past the foot, where its rule is cut
                // off, and even the empty row went on to the next page (two
                // rules under its headings): the row above starts that page
                // instead, unless it stands first on its own.
                table->removeRows(row, 1);
                if (!starts_page(row - 1)) put_row_on_next_page(doc, *table, row - 1, true);
            } else if (bottom > top && page_of(top) != page_of(bottom)) {
                put_row_on_next_page(doc, *table, row, true);
                const auto [moved_top, moved_bottom] = row_span(doc, *table, row + 1);
                if (page_of(moved_top) == page_of(moved_bottom))
                    ++row;
                else  // taller than a page: it breaks where it stood
                    table->removeRows(row, 1);
            }
        }
        name_broken_rows(doc, *table);
    }
}

// Fonts that draw symbols as outlines, first the one the program already
// depends on, then the one that has the rest (the issue mark).
const QStringList& outline_symbol_fonts() {
    static const QStringList families = {QStringLiteral("DejaVu Sans"), QStringLiteral("Symbola")};
    return families;
}

// Gives each symbol or punctuation mark that its own font lacks the first
// outline font that has it. The system's fallback may be a colour emoji
// font, whose bitmap glyphs Qt's printing leaves empty on paper; the window
// keeps the system's glyph, as its document is another.
void draw_symbols_in_outline_fonts(QTextDocument& doc) {
    std::vector<std::pair<QString, QRawFont>> outlines;  // those installed
    for (const QString& family : outline_symbol_fonts()) {
        QRawFont raw = QRawFont::fromFont(QFont(family));
        if (raw.isValid() && raw.familyName() == family) outlines.emplace_back(family, raw);
    }
    struct Change {
        int from, length;
        QString family;
    };
    std::vector<Change> changes;
    std::map<QString, QRawFont> own_fonts;  // by the fragment's font
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QFont font = fragment.charFormat().font().resolve(doc.defaultFont());
            auto own = own_fonts.find(font.key());
            if (own == own_fonts.end()) own = own_fonts.emplace(font.key(), QRawFont::fromFont(font)).first;
            const QString text = fragment.text();
            for (qsizetype i = 0; i < text.size();) {
                const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                                       ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                                       : text.at(i).unicode();
                const int length = QChar::requiresSurrogates(c) ? 2 : 1;
                if ((QChar::isSymbol(c) || QChar::isPunct(c)) && !own->second.supportsCharacter(c))
                    for (const auto& [family, raw] : outlines)
                        if (raw.supportsCharacter(c)) {
                            changes.push_back({fragment.position() + static_cast<int>(i), length, family});
                            break;
                        }
                i += length;
            }
        }
    if (changes.empty()) return;
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    for (const auto& change : changes) {
        cursor.setPosition(change.from);
        cursor.setPosition(change.from + change.length, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setFontFamilies(QStringList{change.family});
        cursor.mergeCharFormat(format);
    }
    cursor.endEditBlock();
}

}  // namespace

std::map<int, std::vector<Schedule>> cells_by_day(ScheduleViewModel& schedule_vm, int classroom_id,
                                                  const std::map<int, std::string>& days) {
    return group_by_day(schedule_vm.get_classroom_schedule(classroom_id), days);
}

std::map<int, std::vector<Schedule>> group_by_day(const std::vector<Schedule>& cells,
                                                  const std::map<int, std::string>& days) {
    std::map<int, std::vector<Schedule>> out;
    for (const auto& [day, name] : days) out[day];
    for (const auto& cell : cells) {
        auto it = out.find(cell.day_id.value_or(0));
        if (it != out.end()) it->second.push_back(cell);
    }
    for (auto& [day, day_cells] : out)
        std::stable_sort(day_cells.begin(), day_cells.end(),
                         [](const Schedule& a, const Schedule& b) { return a.slot < b.slot; });
    return out;
}

QString subject_name(SubjectViewModel& subject_vm, std::optional<int> subject_id) {
    if (!subject_id || *subject_id == 0 || *subject_id == -1) return {};
    const auto subject = subject_vm.get_subject(*subject_id);
    return subject ? QString::fromStdString(subject->name.value_or("")) : QString();
}

QString issues_tooltip(scheduler::v1::ScheduleValidator& validator, const Schedule& cell) {
    QStringList lines;
    if (const auto issues = validator.get_issues_for_schedule_item(cell))
        for (const auto& text : *issues) lines << escape_html(QString::fromStdString(text));
    return lines.join(QStringLiteral("&#10;"));
}

QString unbroken(const QString& text) { return escape_html(unbreakable(text)); }

QString pair_text(const QString& first, const QString& second, const QString& none) {
    if (!first.isEmpty() && !second.isEmpty() && first != second) return first + " | " + second;
    if (!first.isEmpty()) return first;
    if (!second.isEmpty()) return second;
    return none;
}

QString class_cell_content(const std::vector<Schedule>& day_cells, int slot, SubjectViewModel& subject_vm,
                           TeacherViewModel& teacher_vm, scheduler::v1::ScheduleValidator& validator,
                           bool show_teacher) {
    QString subjects = QStringLiteral("-");
    QString teacher_1, teacher_2, mark;
    for (const auto& cell : day_cells) {
        if (cell.slot != slot) continue;
        subjects = pair_text(escape_html(subject_name(subject_vm, cell.subject_id_1)),
                             escape_html(subject_name(subject_vm, cell.subject_id_2)), QStringLiteral("-"));
        if (show_teacher) {
            teacher_1 =
                QString::fromStdString(teacher_vm.get_teacher_name(cell.teacher_id_1.value_or(0), false));
            teacher_2 =
                QString::fromStdString(teacher_vm.get_teacher_name(cell.teacher_id_2.value_or(0), false));
        }
        const QString tooltip = issues_tooltip(validator, cell);
        if (!tooltip.isEmpty()) mark = "<span title='" + tooltip + "' class='warning-icon'>❗</span>";
        break;
    }
    QString content =
        subjects == QLatin1String("-") ? QStringLiteral("<div class='empty-cell'>-</div>") : mark + subjects;
    if (show_teacher)
        content += "<div class='teacher-name'>" +
                   pair_text(escape_html(teacher_1), escape_html(teacher_2), QStringLiteral("-")) + "</div>";
    return content;
}

QString printed_timetable_rules(const QString& font_family, const QString& cell_padding,
                                const QString& mark_margin_left, const QString& line_class,
                                const QString& line_margin_top) {
    return QStringLiteral(
               "body {\n    margin: 0;\n    padding: 0;\n    font-family: '%1', sans-serif;\n    color: "
               "#000;\n}\n"
               "table {\n    border-collapse: collapse;\n    width: 100%;\n    font-size: 12px;\n}\n"
               "th, td {\n    padding: %2;\n    border: 1px solid #000;\n    vertical-align: top;\n}\n"
               "th {\n    font-weight: bold;\n    text-align: center;\n    background: none;\n}\n"
               ".warning-icon {\n    margin-left: %3;\n    font-weight: bold;\n}\n"
               "%4 {\n    font-size: 11px;\n    margin-top: %5;\n}\n"
               ".empty-cell {\n    color: #555;\n}\n")
        .arg(font_family, cell_padding, mark_margin_left, line_class, line_margin_top);
}

void filter_list(QListWidget* list, const QString& text) {
    const QString term = text.trimmed().toLower();
    for (int i = 0; i < list->count(); ++i) {
        auto* item = list->item(i);
        item->setHidden(!term.isEmpty() && !item->text().toLower().contains(term));
    }
}

QPageLayout landscape_layout() {
    QPageLayout layout = QPrinter().pageLayout();
    layout.setOrientation(QPageLayout::Landscape);
    layout.setUnits(QPageLayout::Millimeter);
    layout.setMargins(QMarginsF(0, 0, 0, 0));
    return layout;
}

QSizeF printable_size(const QPageLayout& layout) { return layout.paintRect(QPageLayout::Inch).size() * 96.0; }

QMarginsF edge_margins(const QPageLayout& layout, double edge_mm) {
    constexpr double own_px = 4.0, px_per_mm = 96.0 / 25.4;
    const QMarginsF paper = layout.margins(QPageLayout::Millimeter);
    const auto side = [&](double margin_mm) { return std::max(own_px, (edge_mm - margin_mm) * px_per_mm); };
    return {side(paper.left()), side(paper.top()), side(paper.right()), side(paper.bottom())};
}

void prepare_print_document(QTextDocument& doc, const QString& html, const QMarginsF& margins) {
    // Qt breaks a word that does not fit its cell anywhere by default.
    QTextOption option = doc.defaultTextOption();
    option.setWrapMode(QTextOption::WordWrap);
    doc.setDefaultTextOption(option);
    doc.setHtml(html);
    draw_symbols_in_outline_fonts(doc);
    set_frame_margins(doc, margins);
}

void print_page(const QString& html, QPrinter& printer, double edge_mm) {
    const QPageLayout layout = printer.pageLayout();
    const QSizeF page = printable_size(layout);
    const QMarginsF margins = edge_margins(layout, edge_mm);
    QTextDocument doc;
    prepare_print_document(doc, html, margins);
    // A document with a page size is printed page for page, scaled to the
    // printer; one without would be laid out at its own width, with margins
    // and page numbers of Qt's.
    doc.setPageSize(page);
    // Words too wide for the area together: a page as many times larger as
    // they need, margins too, comes out that much smaller on the paper, down
    // to the smallest print that still reads (11 px text at 5 px). Words that
    // even that does not hold break where they must.
    constexpr qreal largest_scale = 2.2;
    const qreal room = page.width() - margins.left() - margins.right();
    const qreal needed = doc.size().width() - margins.left() - margins.right();
    if (needed > room + 0.5) {
        const qreal scale = std::min(needed / room, largest_scale);
        if (scale < needed / room) {
            QTextOption option = doc.defaultTextOption();
            option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
            doc.setDefaultTextOption(option);
        }
        set_frame_margins(doc, margins * scale);
        doc.setPageSize(page * scale);
    }
    keep_rows_whole(doc);
    doc.print(&printer);
}

void print_landscape(const QString& html, QWidget* parent) {
    QPrinter printer;
    printer.setPageLayout(landscape_layout());
    if (!print_dialog::run(printer, parent)) {
        message_box::information(parent, QStringLiteral("چاپ لغو شد"), QStringLiteral("فرآیند چاپ لغو شد."));
        return;
    }
    print_page(html, printer, paper_edge_mm);
}

}  // namespace tavirel::schedule_html
