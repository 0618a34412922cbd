#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/latin_digits.h"
#include "support/pdf_pages.h"
#include "support/printed_html.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/long_words.h"
#include "views/components/pdf/phone_field.h"
#include "views/components/pdf/printed_cell.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/word_breaks.h"
#include "views/components/style/embedded_font_face.h"

namespace tavirel {
namespace {

constexpr double px = 14, room = 600;

// Texts as a school's office types them, drawn with a fixed seed: Latin
// sentences with titles, abbreviations, apostrophes, hyphens, quotes and
// accented letters, Persian between Latin runs, digits in Latin, Persian
// and Arabic-Indic forms alone, in groups, beside an address or a block,
// addresses, and the marks typed after them.
class Texts {
public:
    explicit Texts(unsigned seed) : random_(seed) {}

    QString pick(const std::vector<const char*>& from) {
        return QString::fromUtf8(
            from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(random_)]);
    }
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int between(int a, int b) { return std::uniform_int_distribution<int>(a, b)(random_); }

    // Digits of one form, `count` of them.
    QString digits(int count, int form) {
        static const char16_t zero[] = {u'0', 0x06F0, 0x0660};
        QString out;
        for (int i = 0; i < count; ++i) out += QChar(char16_t(zero[form] + between(0, 9)));
        return out;
    }
    QString in_form(const QString& latin, int form) {
        static const char16_t zero[] = {u'0', 0x06F0, 0x0660};
        QString out = latin;
        for (QChar& c : out)
            if (c.isDigit()) c = QChar(char16_t(zero[form] + c.digitValue()));
        return out;
    }

    QString latin_word() {
        return pick({"Dr.",
                     "Mrs.",
                     "Ms.",
                     "Mr.",
                     "Prof.",
                     "e.g.",
                     "No.",
                     "Ngozi",
                     "Okonkwo-Adeyemi",
                     "and",
                     "Siobhan",
                     "O'Dwyer-Kelly",
                     "came",
                     "Van",
                     "der",
                     "Berg-O'Hara",
                     "Reza",
                     "Karimi-Nia",
                     "Fitz-Gerald",
                     "Anne-Sophie",
                     "Saint-Exupéry",
                     "Zoë",
                     "Müller-Lüdenscheidt",
                     "it's",
                     "O'Hara-Lindqvist",
                     "“late”",
                     "\"sick\"",
                     "'absent'",
                     "U.S.",
                     "Jean-Pierre",
                     "Dupont"});
    }
    QString persian_word() {
        return pick({"معلم", "با", "ولی", "تماس", "گرفت", "کد", "است", "پایان", "حاضر", "نبود", "و", "روز",
                     "بیماری", "علی‌رضا", "قربانی‌مقدم", "گواهی", "شماره"});
    }
    QString number() {
        const int form = between(0, 2);
        switch (between(0, 4)) {
            case 0:
                return digits(between(1, 6), form);
            case 1:
                return digits(between(3, 4), form) + QLatin1Char(' ') + digits(between(3, 4), form);
            case 2:
                // Two mobile numbers typed together.
                return in_form(QStringLiteral("0912123456709351234567"), form);
            case 3:
                return in_form(QStringLiteral("09121234567"), form);
            default:
                return in_form(QStringLiteral("1405/08/12"), form);
        }
    }
    QString address() {
        return pick({"info@sch.example.ir", "madreseh.example.ir/gavahi",
                     "kermani.rafsanjani_1358@school-mail.example.ac.ir",
                     "https://madreseh-shahid.example.ir/gavahi/1405", "www.example.com/a-b_c"});
    }

    // A sentence of words of these kinds, a mark after some, brackets
    // round some.
    QString sentence(const std::vector<std::function<QString()>>& kinds, int fewest, int most) {
        QStringList words;
        const int count = between(fewest, most);
        for (int i = 0; i < count; ++i) {
            QString word = kinds[static_cast<std::size_t>(between(0, static_cast<int>(kinds.size()) - 1))]();
            if (chance(0.15)) word += pick({"،", ".", ",", "؛"});
            words << word;
        }
        if (count > 1 && chance(0.2)) {
            const int a = between(0, count - 1), b = between(a, count - 1);
            words[a].prepend(QLatin1Char('('));
            words[b] += QLatin1Char(')');
        }
        return words.join(QLatin1Char(' '));
    }
    QString note() {
        const auto latin = [this] { return latin_word(); };
        const auto persian = [this] { return persian_word(); };
        const auto number = [this] { return this->number(); };
        const auto address = [this] { return this->address(); };
        switch (between(0, 3)) {
            case 0:
                return sentence({latin, latin, latin, persian}, 2, 8);
            case 1:
                return sentence({persian, persian, latin, number}, 2, 8);
            case 2:
                return sentence({persian, number, number, address}, 2, 6);
            default:
                return sentence({latin, persian, number, address}, 2, 7);
        }
    }
    QString name() {
        const auto latin = [this] {
            return pick({"Dr.", "Mr.", "Ms.", "Seyed", "Reza", "Karimi-Nia", "O'Hara-Lindqvist",
                         "Anne-Sophie", "Saint-Exupéry", "Van", "der", "Berg-O'Hara", "Mary-Jane", "Watson",
                         "Zoë", "Mirzaei-Khorasani", "Fitz-Gerald"});
        };
        const auto persian = [this] {
            return pick({"علی‌رضا", "محمدعلی‌زاده‌فراهانی",
                         "قربانی‌مقدم", "فاطمه‌سادات", "میرلوحی", "حسین‌پور",
                         "کریمی"});
        };
        return sentence({latin, latin, persian}, 1, 4);
    }
    QString phone() {
        const int form = between(0, 2);
        const auto one = [&] {
            return in_form(pick({"0912 123 4567", "09121234567", "+98 912 100 20 51", "(+98) 912-123-4567",
                                 "0912-123-4567", "8877 6655", "021-5555"}),
                           form);
        };
        QString field = one();
        for (int i = between(0, 2); i > 0; --i) field += pick({" / ", " - ", "، ", " ", " و "}) + one();
        if (chance(0.25))
            field = pick({"Mr. O'Hara-Lindqvist ", "Tel ", "پدر ", "info@sch.example.ir "}) + field;
        if (chance(0.1)) field += pick({" Mr. O'Hara-Lindqvist", " (پدر)", "،"});
        return field;
    }

    // What a school types with numbers in it: account and card numbers,
    // an IBAN, e-mails and addresses with digits, in any digit form.
    QString numbered() {
        const int form = between(0, 2);
        const QString what = in_form(
            pick({"0204567890 03", "020456789003", "6037997512345678", "6037 9975 1234 5678",
                  "IR820540102680020817909002", "rahimi.zadeh_1362@gmail.com",
                  "https://t.example.me/+989354448271", "https://sch.example.ir/karname?student=3370204521",
                  "0912123456709351234567", "1405/08/12", "021-5555"}),
            form);
        return pick({"شماره", "کارت", "پدر", "حساب", "کد"}) + QLatin1Char(' ') + what +
               (chance(0.5) ? QLatin1Char(' ') + persian_word() : QString());
    }

private:
    std::mt19937 random_;
};

// A cell printed once with its markup and once as its plain text.
struct Printed {
    QString text, markup, plain;
};

// The words in the cell of each row's second column, as pdftotext places
// them; a row is known by the word in its first cell, «r» and its number.
std::vector<std::vector<testing::PdfWord>> cells_read_back(const std::vector<testing::PdfWord>& words,
                                                           std::size_t rows) {
    const auto mark = [](std::size_t i) { return QStringLiteral("r%1").arg(i); };
    std::vector<std::vector<testing::PdfWord>> out(rows);
    for (std::size_t i = 0; i < rows; ++i) {
        const auto at =
            std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == mark(i); });
        if (at == words.end()) continue;
        const auto next =
            std::find_if(words.begin(), words.end(), [&](const auto& w) { return w.text == mark(i + 1); });
        for (const auto& w : words)
            if (w.page == at->page && w.box.right() < at->box.left() && w.box.bottom() > at->box.top() &&
                (next == words.end() || next->page != at->page || w.box.center().y() < next->box.top()))
                out[i].push_back(w);
    }
    return out;
}

// Each row's lines, each line's words from the left.
std::vector<std::vector<QStringList>> lines_read_back(const QString& path, std::size_t rows) {
    std::vector<std::vector<QStringList>> out(rows);
    const auto cells = cells_read_back(testing::pdf_words(path), rows);
    for (std::size_t i = 0; i < rows; ++i)
        for (const auto& line : testing::in_lines(cells[i], false)) {
            out[i].emplace_back();
            for (const auto& w : line) out[i].back() << w.text;
        }
    return out;
}

// The words of each row, left to right, digits as Latin ones, and how many
// lines each row takes.
std::vector<QStringList> rows_read_back(const QString& path, std::size_t rows,
                                        std::vector<std::size_t>& lines) {
    std::vector<QStringList> out(rows);
    lines.assign(rows, 0);
    const auto read = lines_read_back(path, rows);
    for (std::size_t i = 0; i < rows; ++i) {
        lines[i] = read[i].size();
        for (const QStringList& line : read[i])
            for (const QString& w : line) out[i] << testing::latin_digits(w);
    }
    return out;
}

// Each cell in a table row wide enough for one line, its markup in one row
// and its plain text in the next: the words read back from the two, left
// to right, are the same. What does not hold: "text: markup words | plain
// words".
std::vector<std::string> misread(const std::vector<Printed>& cells, const QString& name) {
    QString rows;
    for (std::size_t i = 0; i < cells.size(); ++i)
        for (const int k : {0, 1})
            rows += QStringLiteral("<tr><td>r%1</td><td>%2</td></tr>")
                        .arg(2 * i + static_cast<std::size_t>(k))
                        .arg(k == 0 ? cells[i].markup : cells[i].plain);
    const QString page =
        QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") + embedded_font_face() +
        QStringLiteral(
            "body { font-family: 'IRANSans'; font-size: %1px; } table { table-layout: fixed; width: "
            "%2px; border-collapse: collapse; } td { padding: 2px 6px; vertical-align: top; } "
            "td:first-child { width: 60px; white-space: nowrap; }</style></head><body><table>")
            .arg(px)
            .arg(room + 90) +
        rows + QStringLiteral("</table></body></html>");
    QTemporaryDir dir;
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    if (!testing::print_html(page, path)) return {"not printed"};
    testing::keep_pdf(path, name);
    std::vector<std::size_t> lines;
    const std::vector<QStringList> read = rows_read_back(path, 2 * cells.size(), lines);
    std::vector<std::string> out;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const QStringList& printed = read[2 * i];
        const QStringList& plain = read[2 * i + 1];
        if (plain.isEmpty() || lines[2 * i + 1] != 1) {
            out.push_back("not on one line: " + cells[i].text.toStdString());
            continue;
        }
        if (printed != plain)
            out.push_back(cells[i].text.toStdString() + ": " + printed.join(' ').toStdString() + " | " +
                          plain.join(' ').toStdString());
    }
    return out;
}

// Texts that fit one line of the cell, drawn until there are `count`.
std::vector<QString> drawn(const std::function<QString()>& draw, int count) {
    PrintedText measure;
    std::vector<QString> out;
    while (static_cast<int>(out.size()) < count) {
        const QString text = draw();
        if (measure.width(text, px) < room - 120) out.push_back(text);
    }
    return out;
}

// A cell's chances never change the order its text reads in: whatever
// boxes, chances and isolates a cell builder writes, the cell reads as its
// text reads plain in the same place, on every paper. Each builder a paper
// uses, over texts drawn at random: the notes (plain, and narrowed to a
// cap, which gives chances between letters and digits), the summaries'
// amounts, the names (planned, unplanned, and as the heads set them after
// their labels), with their endings kept. A cell that changed the order
// would read «Prof. Dr. Anne-Sophie» as «Anne-Sophie .Prof. Dr» or
// «Saint-Exupéry» as «érySaint-Exup»; an isolate run over the blanks
// between Arabic-Indic numbers and an address would read them from the
// left.
TEST(CellReadingOrder, EveryCellReadsAsItsTextReadsPlain) {
    Texts texts(126);
    PrintedText measure;
    std::vector<Printed> notes, names;
    const auto plain = [](const QString& text) { return escape_html(text); };
    for (const QString& note : drawn([&] { return texts.note(); }, 300)) {
        notes.push_back({note, PrintedCell(note).html(), plain(note)});
        const double cap = texts.between(25, 90);
        notes.push_back({note, PrintedCell(note).narrowed(cap, measure, px).html(), plain(note)});
    }
    for (const char* amount : {"1,200,000", "-600,000", "۱٬۲۰۰٬۰۰۰", "0"}) {
        const QString text = QString::fromUtf8(amount);
        notes.push_back({text, PrintedCell().amount(text).text(QStringLiteral(" تومان")).html(),
                         plain(text + QStringLiteral(" تومان"))});
    }
    for (const QString& name : drawn([&] { return texts.name(); }, 150)) {
        const QString label = QStringLiteral("نام پدر: ");
        names.push_back({name, name_cell(name).html(), plain(name)});
        names.push_back({name, unplanned_name_cell(name).html(), plain(name)});
        names.push_back(
            {name, planned_name_cell(name).with_reading_kept(80, measure, px).html(), plain(name)});
        names.push_back({name, label + name_cell(name).html(), label + plain(name)});
        names.push_back(
            {name, planned_name_cell(name).narrowed(texts.between(30, 80), measure, px).html(), plain(name)});
    }
    for (const auto& [cells, name] : {std::pair(&notes, "notes"), std::pair(&names, "names")}) {
        SCOPED_TRACE(name);
        const std::vector<std::string> faults = misread(*cells, QString::fromLatin1(name));
        EXPECT_TRUE(faults.empty()) << faults.size() << " of " << cells->size() << ":\n"
                                    << [&] {
                                           std::string all;
                                           for (const std::string& f : faults) all += f + "\n";
                                           return all;
                                       }();
    }
}

// Table rows of a marker cell and a cell `width` wide, each row whole on
// its sheet, printed into `dir` and kept as `name`-`width`: the file, or
// empty where it was not printed.
QString printed_rows(const QString& rows, int width, const QTemporaryDir& dir, const QString& name) {
    const QString page =
        QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\"><style>") + embedded_font_face() +
        QStringLiteral(
            "body { font-family: 'IRANSans'; font-size: %1px; } table { table-layout: fixed; "
            "border-collapse: collapse; } td { padding: 2px 6px; vertical-align: top; overflow-wrap: "
            "break-word; } td:first-child { width: 60px; white-space: nowrap; } td + td { width: %2px; "
            "} tr { break-inside: avoid; }</style></head><body><table>")
            .arg(px)
            .arg(width) +
        rows + QStringLiteral("</table></body></html>");
    const QString path = dir.filePath(name + QStringLiteral(".pdf"));
    if (!testing::print_html(page, path)) return {};
    testing::keep_pdf(path, name + QStringLiteral("-%1").arg(width));
    return path;
}

// A cell's markup breaks its lines where its plain text breaks them: its
// boxes, isolates and chances never take a line more, nor move on a piece
// that the plain text would part. Drawn notes (Latin names with hyphens,
// in letters outside ASCII too, abbreviations, numbers, addresses) at
// widths from 130 to 240 px, the markup's lines against the plain text's,
// read back from the page, wherever the plain text cuts no word. A box
// around «Wąsowski-Øberg» would take it whole to the next line, where the
// plain text sets «Łukasz Wąsowski-» / «Øberg e.g. …».
TEST(CellReadingOrder, ACellBreaksWhereItsPlainTextBreaks) {
    Texts texts(1302);
    std::vector<QString> notes = {
        QStringLiteral("Ph.D. candidate Łukasz Wąsowski-Øberg e.g. غایب بود"),
        QStringLiteral("Dr. Zoë Müller-Lüdenscheidt (Saint-Exupéry) امروز نیامد"),
        QStringLiteral("Mr. Jean-Pierre Dupont-Moreau و Anne-Sophie غایب بودند"),
        QStringLiteral("نامه medical-certificate-1405.pdf از دفتر رسید"),
        QStringLiteral("پرونده scan-2024-10-05_final.pdf و گواهی پزشک"),
    };
    while (notes.size() < 60) {
        const QString note = texts.note();
        if (note.contains(QLatin1Char('-')) || texts.chance(0.3)) notes.push_back(note);
    }
    const std::vector<int> widths = {130, 140, 150, 160, 170, 180, 190, 200, 210, 220, 230, 240};
    std::string faults;
    int compared = 0;
    for (const int width : widths) {
        std::vector<const QString*> kept;
        QString rows;
        for (const QString& note : notes) {
            // A word of more than 30 letters the page parts where it counts
            // them, plain or not: the plain text cuts it.
            if (!long_word_breaks(note).empty()) continue;
            const std::size_t i = kept.size();
            kept.push_back(&note);
            // The plain text a second time where it may not cut a word:
            // where the two part otherwise, the first cuts one.
            rows += QStringLiteral(
                        "<tr><td>r%1</td><td>%2</td></tr><tr><td>r%3</td><td>%4</td></tr><tr><td>r%5</td><td "
                        "style=\"overflow-wrap: normal\">%4</td></tr>")
                        .arg(3 * i)
                        .arg(PrintedCell(note).html())
                        .arg(3 * i + 1)
                        .arg(escape_html(note))
                        .arg(3 * i + 2);
        }
        QTemporaryDir dir;
        const QString path = printed_rows(rows, width, dir, QStringLiteral("lines"));
        ASSERT_FALSE(path.isEmpty());
        const auto lines = lines_read_back(path, 3 * kept.size());
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const auto& marked = lines[3 * i];
            const auto& plain = lines[3 * i + 1];
            // Where the plain text cuts a word, it is no yardstick.
            if (plain != lines[3 * i + 2]) continue;
            ++compared;
            if (marked == plain) continue;
            const auto shown = [](const std::vector<QStringList>& cell) {
                QStringList all;
                for (const QStringList& line : cell) all << line.join(QLatin1Char(' '));
                return all.join(QStringLiteral(" / ")).toStdString();
            };
            faults += std::to_string(width) + " px, " + kept[i]->toStdString() + ":\n  markup " +
                      shown(marked) + "\n  plain  " + shown(plain) + "\n";
        }
    }
    EXPECT_TRUE(faults.empty()) << "of " << compared << " cells:\n" << faults;
}

// The characters of a text a reader could copy or search for, each with
// how often it stands: blanks left out, presentation forms folded, digits
// by their value (a phone field prints Arabic-Indic digits as Persian
// ones), non-joiners left out (a page may keep or drop them).
std::map<char16_t, int> typed_letters(const QString& text) {
    std::map<char16_t, int> out;
    for (const QChar c : testing::latin_digits(text.normalized(QString::NormalizationForm_KC)))
        if (!c.isSpace() && c.unicode() != 0x200C) ++out[c.unicode()];
    return out;
}

// A page's text is what was typed: whatever chances, boxes and isolates a
// cell builder writes, a copy of the printed cell holds no character that
// was not typed. Every builder, over texts with numbers in the three digit
// forms, cards, accounts, IBANs, e-mails and addresses, at widths that
// take their chances and at one that takes none. A zero-width space written
// at each chance beside a number would go into a copy: a card copied from a
// statement would read «۶۰۳۷۹۹۷۵<U+200B>۱۲۳۴۵۶۷۸».
TEST(CellReadingOrder, APagesTextHoldsOnlyWhatWasTyped) {
    Texts texts(130);
    PrintedText measure;
    struct Cell {
        QString text, markup;
    };
    std::vector<Cell> cells;
    for (int i = 0; i < 60; ++i) {
        const QString note = texts.chance(0.6) ? texts.numbered() : texts.note();
        cells.push_back({note, PrintedCell(note).html()});
        cells.push_back({note, PrintedCell(note).narrowed(texts.between(25, 90), measure, px).html()});
        const QString name =
            texts.name() + QLatin1Char(' ') + texts.digits(texts.between(2, 8), texts.between(0, 2));
        cells.push_back({name, name_cell(name).html()});
        cells.push_back({name, unplanned_name_cell(name).html()});
        cells.push_back({name, planned_name_cell(name).with_reading_kept(60, measure, px).html()});
        const QString phone = texts.phone();
        cells.push_back({phone, phone_cell(phone).html()});
        cells.push_back({phone, phone_cell(phone).narrowed(texts.between(25, 90), measure, px).html()});
    }
    cells.push_back(
        {QStringLiteral("۱٬۲۰۰٬۰۰۰ تومان"),
         PrintedCell().amount(QStringLiteral("۱٬۲۰۰٬۰۰۰")).text(QStringLiteral(" تومان")).html()});
    std::string faults;
    int checked = 0;
    for (const int width : {45, 90, 600}) {
        QString rows;
        for (std::size_t i = 0; i < cells.size(); ++i)
            rows += QStringLiteral("<tr><td>r%1</td><td>%2</td></tr>").arg(i).arg(cells[i].markup);
        QTemporaryDir dir;
        const QString path = printed_rows(rows, width, dir, QStringLiteral("typed"));
        ASSERT_FALSE(path.isEmpty());
        const auto read_back = cells_read_back(testing::pdf_words(path, true), cells.size());
        for (std::size_t i = 0; i < cells.size(); ++i) {
            ASSERT_FALSE(read_back[i].empty()) << cells[i].text.toStdString();
            QString read;
            for (const auto& w : read_back[i]) read += w.text;
            ++checked;
            const auto typed = typed_letters(cells[i].text);
            for (const auto& [c, count] : typed_letters(read)) {
                const auto found = typed.find(c);
                if (found == typed.end() || found->second < count)
                    faults += QStringLiteral("%1 px, U+%2 in «%3»\n")
                                  .arg(width)
                                  .arg(c, 4, 16, QLatin1Char('0'))
                                  .arg(cells[i].text)
                                  .toStdString();
            }
        }
    }
    EXPECT_TRUE(faults.empty()) << "of " << checked << " cells:\n" << faults;
}

// What a form's line shows, as a page: its isolates and overrides as the
// page's own tags, which pdftotext reads no letter of.
QString form_markup(const QString& line) {
    QString out;
    for (const QChar c : line) switch (c.unicode()) {
            case 0x2066:
                out += QStringLiteral("<bdi dir=\"ltr\">");
                break;
            case 0x2069:
                out += QStringLiteral("</bdi>");
                break;
            case 0x202D:
                out += QStringLiteral("<bdo dir=\"ltr\">");
                break;
            case 0x202C:
                out += QStringLiteral("</bdo>");
                break;
            default:
                out += escape_html(QString(c));
        }
    return out;
}

// The field with its numbers' Arabic-Indic digits as Persian ones, as the
// papers print them: unlike them, an Arabic-Indic number after a Latin word
// reads apart from it.
QString in_paper_digits(const QString& field) {
    QString out = field;
    for (const FieldStretch& s : phone_numbers(field))
        for (qsizetype i = s.from; s.number && i < s.to; ++i)
            if (out[i].unicode() >= 0x0660 && out[i].unicode() <= 0x0669)
                out[i] = QChar(char16_t(out[i].unicode() - 0x0660 + 0x06F0));
    return out;
}

// The one departure kept: a phone field reads as the form shows it, in the
// paper's digits, each number left to right and the numbers from the
// right, in a table and after its head's label, whatever else it holds.
// Out of order, «Mr. O'Hara-Lindqvist» before a number would read
// «O'Hara-Lindqvist .Mr».
TEST(CellReadingOrder, APhoneFieldReadsAsTheFormShowsIt) {
    Texts texts(1405);
    std::vector<Printed> fields;
    for (const QString& field : drawn([&] { return texts.phone(); }, 200)) {
        const QString label = QStringLiteral("تلفن: ");
        const QString shown = form_markup(isolated_numbers(in_paper_digits(field)));
        fields.push_back({field, mobile_markup(field), shown});
        fields.push_back({field, label + mobile_markup(field), label + shown});
    }
    const std::vector<std::string> faults = misread(fields, QStringLiteral("phones"));
    std::string all;
    for (const std::string& f : faults) all += f + "\n";
    EXPECT_TRUE(faults.empty()) << faults.size() << " of " << fields.size() << ":\n" << all;
}

}  // namespace
}  // namespace tavirel
