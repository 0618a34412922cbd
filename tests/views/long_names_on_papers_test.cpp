#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <random>
#include <set>

#include "database/db.h"
#include "di/student_record_providers.h"
#include "models/support/json_writer.h"
#include "models/support/reference_names.h"
#include "support/long_runs.h"
#include "support/pdf_glyphs.h"
#include "support/pdf_pages.h"
#include "support/printed_head.h"
#include "support/printed_html.h"
#include "support/test_data.h"
#include "utils/name_splitter_heuristic.h"
#include "viewmodels/student_payment/student_payment_view_model.h"
#include "views/components/pdf/a4_report_exporter.h"
#include "views/components/pdf/html_escape.h"
#include "views/components/pdf/printed_text.h"
#include "views/components/pdf/word_breaks.h"
#include "views/exams/attendance_list_pdf_exporter.h"
#include "views/exams/question_designers/question_designer_table_pdf_exporter.h"
#include "views/exams/seat_assignment/seat_assignment_pdf_exporter.h"
#include "views/exams/seat_assignment/seat_card_layout.h"
#include "views/exams/seat_assignment/seat_card_pdf_exporter.h"
#include "views/exams/seat_assignment/student_display_name.h"
#include "views/id_card_score_sheet/id_card_fixture.h"
#include "views/id_card_score_sheet/score_sheet/score_sheet_generator_to_pdf.h"
#include "views/id_card_score_sheet/student_album_pdf_exporter.h"
#include "views/id_card_score_sheet/student_file_cover_sheet/student_file_cover_sheet_pdf_exporter.h"
#include "views/id_card_score_sheet/student_id_card_pdf_exporter.h"
#include "views/student_payments/export/flat_payment_report_to_pdf.h"
#include "views/student_payments/export/payment_item_report_generator_to_pdf.h"
#include "views/student_payments/export/student_all_payments_report_to_pdf.h"
#include "views/students/attendance/exporter/daily_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/monthly_absence_pdf_exporter.h"
#include "views/students/attendance/exporter/one_student_absence_pdf_exporter.h"
#include "views/students/discipline_step/discipline_steps_pdf_exporter.h"
#include "views/students/enrollment_certificate/enrollment_certificate_exporter.h"
#include "views/students/scores/score_report_exporter.h"
#include "views/students/student_list_maker_exporter/studentList_generator_to_pdf.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {
namespace {

// A printed word's letters in reading order: pdftotext gives a Persian
// word in visual order. Marks around it («», a colon, an ellipsis) are not
// the name's; its non-joiners are kept.
QString letters_read(const QString& word) {
    QString read;
    for (auto it = word.rbegin(); it != word.rend(); ++it)
        if (it->isLetter() || it->isMark() || it->unicode() == 0x200C) read += *it;
    return read;
}

// A name as a reader sees it: its letters as pdftotext reads them back
// (a lam-alef, which it gives as alef-lam, as alef-lam wherever it stands),
// and the places between them where its parts meet: a blank, a
// non-joiner, or a join of parts typed together, given as «|».
struct DrawnName {
    QString text;  // as typed
    QString letters;
    std::set<qsizetype> seams;
    std::set<qsizetype> typed;  // of them, the ones typed: blanks, non-joiners, «|»
    // The ones typed and the ones the name splitter's own reading sees, as
    // the program parts the name.
    std::set<qsizetype> own;
    // Of the typed ones, those after a non-joiner; where each letter
    // stands in the text (and the text's end after the last).
    std::set<qsizetype> non_joiners;
    std::vector<qsizetype> at;
};

// Whether a piece of a name is a family-name ending, as the name splitter
// knows them («زاده», «پور», «نژاد»).
bool is_an_ending(const QString& letters) {
    static const NameSplitterHeuristic splitter;
    std::u32string points;
    for (const char32_t c : letters.toUcs4()) points += c;
    return splitter.is_ending(points);
}

// Whether a name parts, at a seam typed as a non-joiner (a place in its
// letters), two pieces its reader reads as one: a part that begins with
// the article after it («نجم‌» / «الدین»), or a title before it («حاج‌»
// / «عبدالوهاب»).
bool read_as_one_at(const DrawnName& name, qsizetype seam) {
    if (!name.non_joiners.count(seam)) return false;
    const QString& text = name.text;
    const auto bound = [&](qsizetype k) { return text[k].isSpace() || text[k] == QChar(0x200C); };
    const qsizetype at = name.at[static_cast<std::size_t>(seam)];
    qsizetype end = at, begin = at - 1;
    while (end < text.size() && !bound(end)) ++end;
    while (begin > 0 && !bound(begin - 1)) --begin;
    const QString after = text.mid(at, end - at), before = text.mid(begin, at - 1 - begin);
    return std::any_of(std::begin(names::name_titles), std::end(names::name_titles),
                       [&](const char* title) { return before == QString::fromUtf8(title); }) ||
           std::any_of(std::begin(names::name_article_parts), std::end(names::name_article_parts),
                       [&](const char* part) { return after.startsWith(QString::fromUtf8(part)); });
}

// Letters as pdftotext reads them back, each stretch between the
// non-joiners in `letters` on its own, as no ligature joins across one;
// without the non-joiners.
QString read_as_printed(const QString& letters) {
    QString out;
    for (QString stretch : letters.split(QChar(0x200C)))
        // The ligature of «الله», one glyph, comes back reversed as a
        // lam-alef does.
        out += stretch.replace(QStringLiteral("هللا"), QStringLiteral("الله"))
                   .replace(QStringLiteral("لا"), QStringLiteral("ال"));
    return out;
}

// Where the name splitter sees parts meet in a run typed together, its
// looser reading's seams too, as a reader of names sees them.
std::set<qsizetype> reader_seams(const QString& run, bool own_reading_only = false) {
    static const NameSplitterHeuristic splitter;
    std::u32string points;
    for (const char32_t c : run.toUcs4()) points += c;
    std::set<qsizetype> out;
    for (const bool looser : {false, true})
        if (!looser || !own_reading_only)
            for (const std::size_t at : splitter.part_seams(points, looser))
                out.insert(static_cast<qsizetype>(at));
    return out;
}

DrawnName drawn(const QString& with_joins) {
    DrawnName n;
    // Its letters, a non-joiner wherever no ligature may join them.
    QString letters;
    for (const QChar c : with_joins) {
        if (c == QLatin1Char('|')) {
            n.seams.insert(n.letters.size());
            continue;
        }
        n.text += c;
        if (c.isLetter() || c.isMark()) {
            n.letters += c;
            letters += c;
            n.at.push_back(n.text.size() - 1);
        } else if (!n.letters.isEmpty()) {
            letters += QChar(0x200C);
            n.seams.insert(n.letters.size());
            if (c.unicode() == 0x200C) n.non_joiners.insert(n.letters.size());
        }
    }
    n.at.push_back(n.text.size());
    n.typed = n.seams;
    n.own = n.seams;
    // The reader's seams in each run of letters between the seams typed.
    for (qsizetype from = 0; from < n.letters.size();) {
        const auto next = n.typed.upper_bound(from);
        const qsizetype to = next == n.typed.end() ? n.letters.size() : *next;
        for (const qsizetype at : reader_seams(n.letters.mid(from, to - from))) n.seams.insert(from + at);
        for (const qsizetype at : reader_seams(n.letters.mid(from, to - from), true)) n.own.insert(from + at);
        from = to;
    }
    n.letters = read_as_printed(letters);
    return n;
}

// A printed word's letters in reading order (pdftotext gives a Persian
// word in visual order); what is not a letter (quotes, a colon, a slash)
// is not the name's.
QString letters_of(const QString& word) { return read_as_printed(letters_read(word)); }

// Where a name printed: the places in its letters at which it goes on to a
// further line, and whether it begins a line of its own rather than going
// on in the line of the words before it (a label, a sentence); its sheet.
struct NameLines {
    std::vector<qsizetype> breaks;
    bool opens_a_line = false;
    // Whether it is a field's value: after a label that ends in a colon, on
    // its line or at the end of the line before.
    bool field = false;
    int page = 0;
    double top = 0;  // of its first line
    QString before;  // the letters of what stands before it on that line
    // The lines it takes, with the one it leaves where it opens a line.
    int lines() const { return static_cast<int>(breaks.size()) + 1 + (opens_a_line ? 1 : 0); }
};

// Every setting of `name` on the paper, in reading order: a run of words
// of one line whose letters begin it, going on in words of the lines below
// (within three, on the same sheet), each run beginning a line's piece of
// it. A run that stops short of the name is no setting of it.
std::vector<NameLines> settings_of(const DrawnName& name,
                                   const std::vector<std::vector<testing::PdfWord>>& lines) {
    std::vector<std::vector<QString>> read(lines.size());
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (const auto& w : lines[l]) read[l].push_back(letters_of(w.text));
    const QString& all = name.letters;
    std::vector<NameLines> out;
    for (std::size_t l = 0; l < lines.size(); ++l)
        for (std::size_t w = 0; w < read[l].size(); ++w) {
            const QString& first = read[l][w];
            if (first.size() < std::min<qsizetype>(3, all.size()) || !all.startsWith(first)) continue;
            // A word before it in its line stands a blank or so from it
            // (12 pt); past that it is another column's.
            const bool opens = w == 0 || lines[l][w - 1].box.left() - lines[l][w].box.right() > 12;
            const auto labels = [](const testing::PdfWord& word) {
                return word.text.contains(QLatin1Char(':'));
            };
            // A label on the line before stands in the name's column: it
            // ends where the name's line begins, or a little short of it.
            const auto label_above = [&] {
                if (l == 0) return false;
                const QRectF& box = lines[l][w].box;
                return std::any_of(
                    lines[l - 1].begin(), lines[l - 1].end(), [&](const testing::PdfWord& above) {
                        return above.page == lines[l][w].page && labels(above) &&
                               above.box.right() <= box.right() + 2 && above.box.right() >= box.right() - 150;
                    });
            };
            const bool field = opens ? label_above() : labels(lines[l][w - 1]);
            NameLines s{{}, opens, field, lines[l][w].page, lines[l][w].box.top()};
            // What stands before it a blank or so apart, not another column's.
            for (std::size_t k = w; k > 0 && lines[l][k - 1].box.left() - lines[l][k].box.right() <= 12; --k)
                s.before.prepend(read[l][k - 1]);
            qsizetype at = 0;
            std::size_t line = l, word = w;
            // Where its words reach across the sheet: a line goes on with it
            // from the right of that (its label's, its column's right), not
            // in a column to its left.
            double left = lines[l][w].box.left(), right = lines[l][w].box.right();
            while (true) {
                while (word < read[line].size() && at < all.size() &&
                       (read[line][word].isEmpty() || all.mid(at).startsWith(read[line][word]))) {
                    left = std::min(left, lines[line][word].box.left());
                    right = std::max(right, lines[line][word].box.right());
                    at += read[line][word++].size();
                }
                if (at == all.size()) break;
                // Its first line goes on in its cell with a word not its own,
                // a blank from it: it stops short there (another name's
                // line that begins alike).
                if (line == l && word < read[line].size() &&
                    lines[line][word - 1].box.left() - lines[line][word].box.right() <=
                        0.3 * lines[line][word].box.height())
                    break;
                // The next line that goes on with it: in a table, the one
                // in its own column, across which it has stood so far,
                // rather than the cell beside it whose name goes on alike.
                bool found = false;
                for (const bool in_its_column : {true, false})
                    for (std::size_t next = line + 1; !found && next <= line + 3 && next < lines.size();
                         ++next) {
                        if (lines[next].front().page != s.page) break;
                        for (std::size_t k = 0; k < read[next].size(); ++k) {
                            const QRectF& box = lines[next][k].box;
                            if (read[next][k].size() > 0 && all.mid(at).startsWith(read[next][k]) &&
                                box.right() > left - 2 &&
                                (!in_its_column || (box.left() < right && box.right() > left))) {
                                s.breaks.push_back(at);
                                line = next;
                                word = k;
                                found = true;
                                break;
                            }
                        }
                    }
                if (!found) break;
            }
            if (at == all.size()) out.push_back(s);
        }
    return out;
}

// What a paper's names break where they should not, read against the same
// paper with the names as plain text: a break inside a part; a name on
// more lines than its plain text takes, but one line more where the plain
// text cut inside a part and no seam stood on that line before the cut;
// a setting missing.
std::vector<std::string> line_faults(const DrawnName& name, const std::vector<NameLines>& marked,
                                     const std::vector<NameLines>& plain, bool count_lines = true) {
    std::vector<std::string> faults;
    const std::string what = name.text.toStdString();
    if (marked.size() != plain.size() || marked.empty())
        return {what + ": printed " + std::to_string(marked.size()) + " times, plain " +
                std::to_string(plain.size())};
    const auto at_seam = [&](qsizetype at) { return name.seams.count(at) > 0; };
    // The part of the name a place is in, between the seams around it.
    const auto part_of = [&](qsizetype at) {
        const auto after = name.seams.lower_bound(at);
        const qsizetype to = after == name.seams.end() ? name.letters.size() : *after;
        const qsizetype from = after == name.seams.begin() ? 0 : *std::prev(after);
        return std::pair{from, to};
    };
    for (std::size_t i = 0; i < marked.size(); ++i) {
        const NameLines &m = marked[i], &p = plain[i];
        // A part is cut inside only where it is wider than its line, as its
        // plain text then runs on past its room or is cut there too.
        for (const qsizetype at : m.breaks)
            if (!at_seam(at) && std::none_of(p.breaks.begin(), p.breaks.end(),
                                             [&](qsizetype cut) { return part_of(cut) == part_of(at); }))
                faults.push_back(what + ": goes on inside a part at " + std::to_string(at));
        // A name that opens a line where its plain text goes on in the one
        // before follows what stands before it there, another name cut
        // inside a part by the plain text.
        if (!count_lines || m.lines() <= p.lines() || (m.opens_a_line && !p.opens_a_line)) continue;
        // So does one after another name the plain text cut inside a part
        // on its first line, which stands there otherwise: one line more at
        // most.
        if (m.lines() == p.lines() + 1 && !m.opens_a_line && m.before != p.before) continue;
        // Where the plain text cut inside a part, one line more is the most,
        // and only where its line held no seam of the name's own reading
        // before the cut.
        bool excused = false;
        for (std::size_t k = 0; k < p.breaks.size() && m.lines() == p.lines() + 1; ++k) {
            if (at_seam(p.breaks[k])) continue;
            const qsizetype from = k == 0 ? 0 : p.breaks[k - 1];
            excused = std::none_of(name.own.begin(), name.own.end(),
                                   [&](qsizetype s) { return s > from && s < p.breaks[k]; });
        }
        if (!excused)
            faults.push_back(what + ": " + std::to_string(m.lines()) + " lines, plain " +
                             std::to_string(p.lines()));
    }
    return faults;
}

// Where a planned table's name leaves a piece alone on a line that its
// column would hold with its neighbour, as the name's lines `edges` (in its
// letters) read: an ending, where the line before holds it, or the last
// part of the line before (after a non-joiner, no ending) with it; a piece
// read with its neighbour (read_as_one_at) apart from it, where the line
// before holds both, or a line holds the two with the line's end moved to
// another typed seam beside them; a part typed between non-joiners, where
// the line before holds it. The column
// holds what is no wider than the name's widest line there, with two
// pixels to spare for the page's shaping, measured in the shipped font:
// no line of a planned table is wider than its column. Where the column
// holds nothing more, an ending may go on alone («…میرعبدالوهاب‌» /
// «نژاد»).
std::vector<std::string> alone_faults(const DrawnName& name, const std::vector<qsizetype>& edges) {
    PrintedText& measure = PrintedText::shipped();
    const auto width = [&](qsizetype from, qsizetype to) {
        const qsizetype begin = name.at[static_cast<std::size_t>(from)],
                        end = name.at[static_cast<std::size_t>(to)];
        return measure.width(name.text.mid(begin, end - begin).trimmed(), 11);
    };
    double widest = 0;
    for (std::size_t e = 0; e + 1 < edges.size(); ++e)
        widest = std::max(widest, width(edges[e], edges[e + 1]));
    const auto held = [&](qsizetype from, qsizetype to) { return width(from, to) + 2 <= widest; };
    const auto piece = [&](qsizetype from, qsizetype to) { return name.letters.mid(from, to - from); };
    // A part between blanks and non-joiners.
    const auto bound = [&](qsizetype at) {
        return at == 0 || at == name.letters.size() || name.non_joiners.count(at) ||
               name.text[name.at[static_cast<std::size_t>(at)] - 1].isSpace();
    };
    std::vector<std::string> faults;
    for (std::size_t e = 1; e + 1 < edges.size(); ++e) {
        const qsizetype before = edges[e - 1], from = edges[e], to = edges[e + 1];
        // A word after a blank (a family name after the given name) goes
        // on to its own lines whole: it shares none with the word before.
        if (name.text[name.at[static_cast<std::size_t>(from)] - 1].isSpace()) continue;
        const std::string what = name.text.toStdString() + ": «" + piece(from, to).toStdString() + "» alone";
        if (is_an_ending(piece(from, to))) {
            if (held(before, to)) faults.push_back(what + ", the line before holds it");
            for (const qsizetype seam : name.non_joiners) {
                const auto next = name.non_joiners.upper_bound(seam);
                const qsizetype part_end = next == name.non_joiners.end() ? name.letters.size() : *next;
                if (seam > before && seam < from && !is_an_ending(piece(seam, part_end)) && held(seam, to))
                    faults.push_back(what + ", a line holds it with «" + piece(seam, from).toStdString() +
                                     "»");
            }
            continue;
        }
        // The part after a non-joiner that starts at `seam`, to its end.
        const auto part_end = [&](qsizetype seam) {
            const auto next = name.non_joiners.upper_bound(seam);
            return next == name.non_joiners.end() ? name.letters.size() : *next;
        };
        if (read_as_one_at(name, from)) {
            const std::string apart = name.text.toStdString() + ": «" + piece(before, from).toStdString() +
                                      "» / «" + piece(from, to).toStdString() + "»";
            if (held(before, to)) faults.push_back(apart + ", the line before holds both");
            for (const qsizetype seam : name.non_joiners) {
                if (seam <= before || seam >= to || seam == from || read_as_one_at(name, seam) ||
                    is_an_ending(piece(seam, part_end(seam))))
                    continue;
                if (seam < from ? held(seam, to) : held(before, seam))
                    faults.push_back(apart + ", a line holds the two ending at «" +
                                     piece(std::min(seam, from), std::max(seam, from)).toStdString() + "»");
            }
            continue;
        }
        const bool a_part = bound(from) && bound(to) &&
                            std::none_of(name.non_joiners.begin(), name.non_joiners.end(),
                                         [&](qsizetype at) { return at > from && at < to; });
        if (a_part && held(before, to)) faults.push_back(what + ", the line before holds it");
    }
    return faults;
}

// People drawn as a school types them, «|» where parts typed together
// meet: family names of three to five parts, with their non-joiners or
// typed together, an ending among them, and fathers of thirty letters and
// more.
struct DrawnPerson {
    QString first, last, father;  // with «|»
};

std::vector<DrawnPerson> drawn_people(std::size_t count, unsigned seed) {
    // A given name for each, so that no two people's names begin alike.
    static const char* const firsts[] = {"محدثه",    "سید|محمد|جواد", "فاطمه‌زهرا",
                                         "مهسا",     "امیر|علی",      "سید|عبدالکریم",
                                         "ریحانه",   "محمد|حسین",     "زهرا",
                                         "علی|اکبر", "معصومه",        "سید|ابوالفضل",
                                         "نرگس",     "غلام|رضا",      "کوثر",
                                         "امیر|حسین"};
    static const char* const parts[] = {
        "عبدالحسین",  "عبدالکریم",   "غلامرضا",    "سیدحسن",    "میرزا",    "امیرابراهیمی", "نوربخش",
        "کلانتری",    "معتمدالدوله", "حاج",        "سیدجوادی",  "امام",     "جمعه",         "میرعبدالوهاب",
        "حسینی",      "آقامحمدی",    "شریعتمداری", "شیرازی",    "کرمانی",   "اصفهانی",      "خراسانی",
        "مشهدی",      "قزوینی",      "نیشابوری",   "سبزواری",   "لاریجانی", "بهبهانی",      "طباطبایی",
        "فیروزآبادی", "کوهپایه",     "زواره",      "گلپایگانی", "لنگرودی",  "اردکانی",      "شهرستانکی"};
    static const char* const endings[] = {"زاده", "پور", "نژاد"};
    std::mt19937 random(seed);
    const auto pick = [&](const auto& list) {
        return QString::fromUtf8(
            list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)]);
    };
    const auto letters = [](const QString& text) {
        return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    };
    // Parts until `least` letters, joined as typed. A name typed together is
    // one whose joins the name splitter reads, as the program parts such a
    // name nowhere else.
    const auto read_whole = [](const QString& name) {
        QString run;
        std::set<qsizetype> joins;
        for (const QChar c : name)
            if (c == QLatin1Char('|'))
                joins.insert(run.size());
            else
                run += c;
        const std::set<qsizetype> seen = reader_seams(run);
        return std::includes(seen.begin(), seen.end(), joins.begin(), joins.end());
    };
    const auto compound = [&](int least, bool together) {
        QString name;
        const int ending_after = std::uniform_int_distribution<int>(0, 4)(random);
        for (int k = 0; letters(name) < least || k < 3; ++k) {
            if (k > 0) name += together ? QStringLiteral("|") : QStringLiteral("\u200c");
            name += pick(parts);
            if (k == ending_after)
                name += (together ? QStringLiteral("|") : QStringLiteral("\u200c")) + pick(endings);
        }
        return name;
    };
    const auto drawn_compound = [&](int least, bool together) {
        QString name = compound(least, together);
        while (together && !read_whole(name)) name = compound(least, together);
        return name;
    };
    std::vector<DrawnPerson> people;
    for (std::size_t i = 0; i < count; ++i) {
        const bool together = i % 3 == 2;
        people.push_back({QString::fromUtf8(firsts[i % std::size(firsts)]),
                          drawn_compound(std::uniform_int_distribution<int>(20, 40)(random), together),
                          drawn_compound(30, i % 4 == 3)});
    }
    return people;
}

// People whose names hold pieces a reader reads with a neighbour, drawn:
// family names of three parts and more of parts of the article after a
// name («نجم‌الدین», one typed together with the name after it,
// «امین‌السلطان|امامقلی»), titles before a name («حاج‌عبدالوهاب»),
// family names and endings, with their non-joiners, and fathers with a
// title before their name; first, the names of the album and the desk
// cards that went on apart from their neighbour.
std::vector<DrawnPerson> drawn_compound_people(std::size_t count, unsigned seed) {
    static const char* const firsts[] = {"فاطمه", "محمد|حسین", "زهرا", "علی|رضا"};
    static const char* const given[] = {"عبدالوهاب", "عبدالکریم", "غلامرضا", "عبدالحسین", "محمد", "علی"};
    static const char* const families[] = {"نیریزی", "کرمانی", "نوربخش",  "سبزواری",
                                           "شیرازی", "قزوینی", "کلانتری", "طباطبایی"};
    static const char* const before[] = {"نجم", "شمس", "امین", "معتمد", "ذبیح", "نصر"};
    static const char* const endings[] = {"زاده", "پور", "نژاد"};
    std::mt19937 random(seed);
    const auto pick = [&](const auto& list) {
        return QString::fromUtf8(
            list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)]);
    };
    const QString non_joiner(QChar(0x200C));
    const auto letters = [](const QString& text) {
        return std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
    };
    std::vector<DrawnPerson> people = {
        {QStringLiteral("زهرا"), QStringLiteral("شیرازی‌نیریزی‌نجم‌الدین‌پور"),
         QStringLiteral("حاج‌عبدالوهاب‌امیرابراهیمی‌قزوینی")}};
    while (people.size() < count) {
        QString last;
        for (int k = 0; k < 3 || letters(last) < 24; ++k) {
            if (k > 0) last += non_joiner;
            switch (std::uniform_int_distribution<int>(0, 4)(random)) {
                case 0:
                    last += pick(before) + non_joiner + pick(names::name_article_parts);
                    if (random() % 3 == 0) last += QLatin1Char('|') + pick(given);
                    break;
                case 1:
                    last += pick(names::name_titles) + non_joiner + pick(given);
                    break;
                case 2:
                    last += pick(families) + non_joiner + pick(endings);
                    break;
                default:
                    last += pick(families);
            }
        }
        people.push_back({pick(firsts), last,
                          pick(names::name_titles) + non_joiner + pick(given) + non_joiner + pick(families) +
                              non_joiner + pick(before) + non_joiner + pick(names::name_article_parts)});
    }
    return people;
}

Student student_of(const DrawnPerson& p, int k) {
    const auto typed = [](QString text) { return text.remove(QLatin1Char('|')).toStdString(); };
    Student s;
    s.id = k;
    s.name = typed(p.first);
    s.last_name = typed(p.last);
    s.fathers_name = typed(p.father);
    s.code = std::to_string(4000 + k);
    s.classroom_name = "7-1";
    s.birthday = "1390/02/03";
    s.fathers_mobile_number = "09121111111";
    s.grade = Grade{7, 2, "هفتم"};
    return s;
}

// An exporter's page layout, which it keeps to itself.
template <class Exporter>
struct Laid : Exporter {
    using Exporter::Exporter;
    using Exporter::page_layout;
};

// The paper's HTML with each of `names` set as plain text, as a page sets
// a name it is given no chances for, made from the typed names alone:
// wherever a name's letters stand with markup between them (a <wbr>, an
// empty element, a box or an isolate opened and closed inside it), or in
// a box or isolate of their own, they stand plain.
QString with_plain_names(const QString& html, QStringList names) {
    std::sort(names.begin(), names.end(),
              [](const QString& a, const QString& b) { return a.size() > b.size(); });
    const auto tag_at = [&](const QString& in, qsizetype at) {
        const qsizetype end = in.indexOf(QLatin1Char('>'), at);
        return end < 0 ? QString() : in.mid(at, end - at + 1);
    };
    const auto is_box = [](const QString& tag) {
        return tag.startsWith(QLatin1String("<span")) || tag.startsWith(QLatin1String("<bdi"));
    };
    const auto closes_box = [](const QString& tag) {
        return tag == QLatin1String("</span>") || tag == QLatin1String("</bdi>");
    };
    // Where `name` stands at `at` with markup in it, the end of that.
    const auto set_at = [&](const QString& in, qsizetype at, const QString& name) -> qsizetype {
        int open = 0;
        qsizetype j = at;
        for (qsizetype i = 0; i < name.size();) {
            if (j < in.size() && in[j] == QLatin1Char('<')) {
                const QString tag = tag_at(in, j);
                if (tag.isEmpty()) return -1;
                if (tag == QLatin1String("<wbr>") || tag == QLatin1String("<br>") ||
                    tag == QLatin1String("<span></span>")) {
                } else if (is_box(tag) && !tag.startsWith(QLatin1String("</"))) {
                    ++open;
                } else if (closes_box(tag) && open > 0) {
                    --open;
                } else {
                    return -1;
                }
                j += tag.size();
                continue;
            }
            // A blank the page holds to the word after it (a no-break
            // blank) is the typed blank.
            const QString letter = escape_html(QString(name[i]));
            const QChar held(QChar::Nbsp);
            if (name[i] == QLatin1Char(' ') && j < in.size() && in[j] == held) {
                ++j;
                ++i;
                continue;
            }
            if (QStringView(in).mid(j, letter.size()) != letter) return -1;
            j += letter.size();
            ++i;
        }
        while (open > 0 && j < in.size() && closes_box(tag_at(in, j))) {
            j += tag_at(in, j).size();
            --open;
        }
        return open == 0 && j - at != escape_html(name).size() ? j : -1;
    };
    QString out = html;
    for (const QString& name : names) {
        if (name.isEmpty()) continue;
        QString plain;
        for (qsizetype at = 0; at < out.size();) {
            const qsizetype end = set_at(out, at, name);
            if (end >= 0) {
                plain += escape_html(name);
                at = end;
            } else {
                plain += out[at++];
            }
        }
        out = plain;
    }
    return out;
}

// A line of glyphs in reading order, from the right, as its letters: each
// letter (marks with theirs) with the glyph that draws it, a lam-alef's two
// letters with the one.
struct LineLetters {
    QString letters;
    std::vector<testing::PdfGlyph> glyphs;
};

LineLetters letters_in(std::vector<testing::PdfGlyph> line) {
    // A non-joiner stands where the letter before it ends, as wide as
    // nothing: it follows that letter, whatever order the page drew them.
    const auto non_joiner = [](const testing::PdfGlyph& g) { return g.text == QStringLiteral("\u200c"); };
    for (std::size_t k = 1; k < line.size(); ++k)
        if (non_joiner(line[k]) && !non_joiner(line[k - 1]) && std::abs(line[k].x - line[k - 1].x) < 0.01)
            std::swap(line[k], line[k - 1]);
    LineLetters out;
    const auto apart = [&](const testing::PdfGlyph& g) {
        if (!out.letters.isEmpty() && !out.letters.endsWith(QLatin1Char(' '))) {
            out.letters += QLatin1Char(' ');
            out.glyphs.push_back(g);
        }
    };
    for (auto g = line.rbegin(); g != line.rend(); ++g) {
        for (const QChar c : g->text)
            if (c.isLetter() || c.isMark() || c.unicode() == 0x200C) {
                out.letters += c;
                out.glyphs.push_back(*g);
            } else {
                // A blank, a mark of the text or a digit parts two words.
                apart(*g);
            }
        // So does a gap wider than a sixth of the type's size.
        const auto left = std::next(g);
        if (left != line.rend() && g->x - (left->x + left->advance) > g->size / 6) apart(*g);
    }
    return out;
}

// A name's letters as printed whole, in one stretch that takes no chance:
// the glyph of each letter, and how far it stands on from the one before
// (of the type's size).
struct Drawn {
    std::vector<int> glyphs;
    std::vector<double> steps;
};

// Each of `names` printed whole in the paper's own style sheets, in its
// two families and both weights: in generated content, which the page's
// count of a long word does not reach.
std::vector<std::vector<Drawn>> drawn_whole(const QString& paper, const QStringList& names,
                                            const QString& file) {
    QString styles;
    static const QRegularExpression style_re(QStringLiteral("<style[^>]*>.*?</style>"),
                                             QRegularExpression::DotMatchesEverythingOption);
    for (auto it = style_re.globalMatch(paper); it.hasNext();) styles += it.next().captured(0);
    QString html = QStringLiteral("<html dir=\"rtl\"><head><meta charset=\"UTF-8\">") + styles +
                   QStringLiteral(
                       "<style>.whole::before { content: attr(data-name); } .whole { white-space: "
                       "nowrap; margin: 0; font-size: 10px; }</style></head><body>");
    static const char* const variants[] = {"'IRANSans'; font-weight: normal", "'IRANSans'; font-weight: bold",
                                           "'Tahoma', sans-serif; font-weight: normal",
                                           "'Tahoma', sans-serif; font-weight: bold"};
    for (const QString& name : names)
        for (const char* variant : variants)
            html += QStringLiteral("<p class=\"whole\" style=\"font-family: ") + QLatin1String(variant) +
                    QStringLiteral("\" data-name=\"") + escape_html(name) + QStringLiteral("\"></p>");
    html += QStringLiteral("</body></html>");
    EXPECT_TRUE(testing::print_html(html, file));
    std::vector<std::vector<testing::PdfGlyph>> lines;
    for (const auto& page : testing::pdf_glyph_lines(file))
        lines.insert(lines.end(), page.begin(), page.end());
    constexpr std::size_t n = std::size(variants);
    std::vector<std::vector<Drawn>> out(static_cast<std::size_t>(names.size()), std::vector<Drawn>(n));
    EXPECT_EQ(lines.size(), n * out.size());
    for (std::size_t k = 0; k < out.size(); ++k)
        for (std::size_t v = 0; v < n && n * k + v < lines.size(); ++v) {
            const LineLetters read = letters_in(lines[n * k + v]);
            Drawn& d = out[k][v];
            const testing::PdfGlyph* before = nullptr;
            for (qsizetype i = 0; i < read.letters.size(); ++i) {
                if (read.letters[i] == QLatin1Char(' ')) continue;
                const testing::PdfGlyph* g = &read.glyphs[static_cast<std::size_t>(i)];
                d.glyphs.push_back(g->glyph);
                d.steps.push_back(before ? (before->x - g->x) / g->size : 0);
                before = g;
            }
        }
    return out;
}

// The letters of a name, marks with theirs.
QString letters_only(const QString& text) {
    QString out;
    for (const QChar c : text)
        if (c.isLetter() || c.isMark() || c.unicode() == 0x200C) out += c;
    return out;
}

// Where a paper draws a name's letters otherwise than the name printed
// whole: in each line, each stretch of four letters or more of it, but the
// letter that ends a line where the name goes on and the one that begins
// the next, each letter in the glyph of the name whole (in one of its
// families and weights) and standing on from the letter before as far as
// there. A chance the line does not take draws its two letters apart, each
// in the form that ends a word, or a kerned pair unkerned; but in a text
// the program does not plan (`counted`, a note), where the page's count of
// a long word leaves a run of it no place where its letters part unseen in
// its 30 characters (as `face`, the one it prints in, sets them): its
// chance there parts them. A name's lines the plan ends itself: the count
// gives it no chance.
std::vector<std::string> drawing_faults(const QString& name, const std::vector<Drawn>& whole,
                                        const std::vector<std::vector<testing::PdfGlyph>>& lines,
                                        bool counted, const LetterFace& face) {
    std::vector<std::string> faults;
    const QString letters = letters_only(name);
    const qsizetype n = letters.size();
    // The letters before which the count parts them, among the letters.
    std::set<qsizetype> apart;
    if (counted)
        for (const qsizetype at : testing::chances_by_rule(name, long_word_letters, face))
            if (!parts_unseen(name, at, face)) apart.insert(letters_only(name.left(at)).size());
    const auto by_the_count = [&](qsizetype p) { return apart.count(p) > 0 || apart.count(p + 1) > 0; };
    // Where each word of the name after the first begins among its letters:
    // a piece is of one word, as the line parts the words at the blank.
    std::set<qsizetype> word_starts;
    for (qsizetype k = 0, at = 0; k < name.size(); ++k)
        if (name[k] == QLatin1Char(' '))
            word_starts.insert(at);
        else if (letters_only(name.mid(k, 1)).size() == 1)
            ++at;
    for (const Drawn& d : whole)
        if (d.glyphs.size() != static_cast<std::size_t>(n)) return {name.toStdString() + ": not read whole"};
    for (const auto& glyph_line : lines) {
        const LineLetters line = letters_in(glyph_line);
        for (qsizetype j = 0; j < line.letters.size(); ++j)
            for (qsizetype i = 0; i < n; ++i) {
                if (line.letters[j] != letters[i] ||
                    (i > 0 && j > 0 && line.letters[j - 1] == letters[i - 1]))
                    continue;
                qsizetype length = 0;
                while (i + length < n && j + length < line.letters.size() &&
                       line.letters[j + length] == letters[i + length] &&
                       (length == 0 || word_starts.count(i + length) == 0))
                    ++length;
                // A piece of the name is a word of its line, or the end of
                // one where the name goes on: another name's letters among
                // a word are not its.
                const auto blank = [&](qsizetype at) {
                    return at < 0 || at >= line.letters.size() || line.letters[at] == QLatin1Char(' ');
                };
                if (length < 4 || !blank(j - 1) || !blank(j + length)) continue;
                const auto glyph_at = [&](qsizetype k) {
                    return &line.glyphs[static_cast<std::size_t>(j + k)];
                };
                // The letters at its ends are drawn as what stands beside
                // them on the line (another name's letters, the line's
                // end where it goes on) and are not read.
                const auto same = [&](qsizetype a, qsizetype b) {
                    return glyph_at(a)->glyph == glyph_at(b)->glyph && glyph_at(a)->x == glyph_at(b)->x;
                };
                const auto inside = [&](qsizetype k) {
                    return k > 0 && k < length - 1 && !same(k, 0) && !same(k, length - 1);
                };
                for (qsizetype k = 0; k < length; ++k) {
                    if (!inside(k)) continue;
                    const auto p = static_cast<std::size_t>(i + k);
                    if (by_the_count(i + k)) continue;
                    const int g = glyph_at(k)->glyph;
                    if (std::none_of(whole.begin(), whole.end(),
                                     [&](const Drawn& d) { return d.glyphs[p] == g; }))
                        faults.push_back(name.toStdString() + ": «" + QString(letters[i + k]).toStdString() +
                                         "», letter " + std::to_string(p) + ", drawn in glyph " +
                                         std::to_string(g) + " mid-line, whole in " +
                                         std::to_string(whole[0].glyphs[p]));
                    if (k == 0 || !inside(k - 1) || same(k, k - 1)) continue;
                    const double step = (glyph_at(k - 1)->x - glyph_at(k)->x) / glyph_at(k)->size;
                    if (std::none_of(whole.begin(), whole.end(),
                                     [&](const Drawn& d) { return std::abs(step - d.steps[p]) <= 0.01; }))
                        faults.push_back(name.toStdString() + ": «" + QString(letters[i + k]).toStdString() +
                                         "», letter " + std::to_string(p) + ", stands " +
                                         std::to_string(step) + " on, whole " +
                                         std::to_string(whole[0].steps[p]));
                }
            }
    }
    return faults;
}

// Names as schools type them, one of each kind a paper meets: run-together
// names the name splitter reads and names it misreads, pieces of thirty
// letters and more that it does not know, names with and without their
// non-joiners, with endings, and short names of every day.
// Five of them as a school office typed them (names-on-papers.tsv: a tag,
// the first name, the family name and the father's).
std::vector<DrawnPerson> typed_people() {
    std::vector<DrawnPerson> people;
    QFile cases(QString::fromStdString(testing::test_data_path("names/names-on-papers.tsv")));
    EXPECT_TRUE(cases.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(cases.readAll()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 4) people.push_back({fields[1], fields[2], fields[3]});
    }
    EXPECT_EQ(people.size(), 5u);
    const std::vector<DrawnPerson> more = {
        {"سیدیگانه", "میرزاعمادالکتابسپیدانیآستارایییان", "غلامحسین"},
        {"علیرضا", "امین‌السلطان‌آستارایی‌نصرالله‌نژاد", "حسینزاده"},
        {"آیدا", "میرعبدالکریم‌نوربخش‌شهرستانکی‌لاریجانی", "حسنعلی"},
        {"زهرا", "طهماسبقلیخانبیگلربیگیقراگوزلوهمدانی", "عبدالرضاخانامیرتومانقشقایی"},
        {"محمد", "رضایی", "علی"},
        {"کوثر", "کاشمریمیزدیاردکانیپور", "سیدمرتضیآلاسحاقخراسانی"},
    };
    people.insert(people.end(), more.begin(), more.end());
    return people;
}

// Students of foreign names as a school types them
// (foreign-names-on-papers.tsv: a tag, the first name, the family name and
// the father's): Latin, Greek and Cyrillic letters with hyphens and
// apostrophes, alone and mixed with Persian, in each of the three, from
// names a card's line holds whole to ones a head's row does not. The
// first four are those a school's papers printed past their rooms.
std::vector<DrawnPerson> foreign_people() {
    std::vector<DrawnPerson> people;
    QFile cases(QString::fromStdString(testing::test_data_path("names/foreign-names-on-papers.tsv")));
    EXPECT_TRUE(cases.open(QIODevice::ReadOnly));
    for (const QString& line : QString::fromUtf8(cases.readAll()).split(QLatin1Char('\n'))) {
        const QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() == 4) people.push_back({fields[1], fields[2], fields[3]});
    }
    EXPECT_EQ(people.size(), 13u);
    return people;
}

// The letters of a word of a left-to-right script (Latin, Greek,
// Cyrillic), with the hyphens and apostrophes among them: in these
// papers, only the foreign names hold any. pdftotext gives them in the
// order they are read, and a word's Persian letters where they stand on
// the line: a Persian ending typed after a foreign name stands on its
// left, against the foreign words before it.
QString foreign_part(const QString& word) {
    QString out;
    for (const QChar c : word.normalized(QString::NormalizationForm_KC))
        if ((c.isLetter() && c.direction() == QChar::DirL) ||
            (!out.isEmpty() && (c == QLatin1Char('-') || c == QLatin1Char('\''))))
            out += c;
    return out;
}

// The fixture's school, its class "7-1" (grade 7, major 1) with one
// subject, and a student of that class whose family name and father's are
// longer than the page lets a word run without a break chance.
class LongNamesOnPapersTest : public testing::IdCardFixture {
protected:
    void SetUp() override {
        IdCardFixture::SetUp();
        insert("INSERT INTO Subjects (major_id, name, hours, applicable_grades) VALUES (1, 'هنر', 1, '7')");
        classroom.id =
            insert("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (7, 1, '7-1')");
        classroom.name = "7-1";
        classroom.grade_id = 7;
        classroom.major_id = 1;
        const int id = add_student(first, last, "4001", "7-1");
        sql("UPDATE Students SET fathers_name = ? WHERE id = ?", {father, id});
        student = Student::from_row(sql("SELECT * FROM Students WHERE id = ?", {id}).rows.at(0));
        QDir().mkpath(QFileInfo(download("x")).path());
    }
    static School school() { return School::from_row(sql("SELECT * FROM School").rows.at(0)); }

    const std::string first = "محدثه";
    const std::string last = "امام‌جمعه‌زاده‌سیدحسن‌آبادی‌زواره‌ای";
    const std::string father = "حاج‌سیدجوادی‌امیرابراهیمی‌قزوینی";
    Classroom classroom;
    Student student;
};

// A family name and a father's name past the page's count of letters for a
// word (30), on every paper that prints them, read back: each reads whole
// and in order, going on to a further line only where its parts meet, not
// where the page's count ends inside a part («…سیدحسن‌آبادی‌زو» /
// «اره‌ای»). The score book keeps a name to its cell's one line and cuts it
// there with an ellipsis: what it shows of a name is its beginning.
TEST_F(LongNamesOnPapersTest, EveryPaperPartsALongNameOnlyWhereItsPartsMeet) {
    struct Paper {
        const char* what;
        std::function<QStringList()> print;
        bool whole;  // the name reads whole, not cut to its cell
    };
    const Paper papers[] = {
        {"desk cards",
         [&] {
             SeatCardPDFExporter e({{1, 1, student, "کارگاه"}}, {}, nullptr, school(), true);
             return run(e);
         },
         true},
        {"ID cards",
         [&] {
             StudentIDCardPDFExporter e("7-1", {student}, school(), "1405/06/31", "خیابان", "پیام");
             return run(e);
         },
         true},
        {"album",
         [&] {
             StudentAlbumPDFExporter e("7-1", {student}, "مدرسه", "1405-1404");
             return run(e);
         },
         true},
        {"file covers",
         [&] {
             StudentFileCoverSheetPDFExporter e("7-1", {student}, school());
             return run(e);
         },
         true},
        {"certificate",
         [&] {
             EnrollmentCertificateExporter e(school(), {.student = student, .grade_name = "هفتم"});
             return run(e);
         },
         true},
        {"score book",
         [&] {
             const QString file = download("score_book.pdf");
             ScoreSheetGeneratorToPDF e(school(), classroom, "یادداشت", file, 19, 12, 36);
             QSignalSpy spy(&e, &ScoreSheetGeneratorToPDF::finished);
             EXPECT_TRUE(spy.wait(120000));
             return QStringList{file};
         },
         false},
    };
    const DrawnName names[] = {drawn(QString::fromStdString(last)), drawn(QString::fromStdString(father))};
    for (const Paper& paper : papers) {
        SCOPED_TRACE(paper.what);
        const QStringList files = paper.print();
        ASSERT_FALSE(files.isEmpty());
        std::vector<testing::PdfWord> words;
        for (const QString& file : files) {
            const auto more = testing::pdf_words(file);
            words.insert(words.end(), more.begin(), more.end());
            testing::keep_pdf(file, QStringLiteral("long_names_") + QString(paper.what).replace(' ', '_'));
        }
        const auto lines = testing::in_lines(words, true);
        for (const DrawnName& name : names) {
            SCOPED_TRACE(name.text.toStdString());
            QStringList read;
            for (const auto& w : words) read << letters_of(w.text);
            if (paper.whole) {
                const std::vector<NameLines> settings = settings_of(name, lines);
                EXPECT_FALSE(settings.empty()) << read.join(' ').toStdString();
                for (const NameLines& s : settings)
                    for (const qsizetype at : s.breaks) EXPECT_TRUE(name.seams.count(at)) << at;
            } else {
                // Its beginning, and the ellipsis against it on its left (the
                // folded text spells it as three full stops).
                const auto ellipsis_after = [&](const testing::PdfWord& w) {
                    return std::any_of(words.begin(), words.end(), [&](const testing::PdfWord& v) {
                        return v.page == w.page && std::abs(v.box.top() - w.box.top()) < 1 &&
                               std::abs(v.box.right() - w.box.left()) < 1 &&
                               v.text.contains(QStringLiteral("..."));
                    });
                };
                const bool clipped = std::any_of(words.begin(), words.end(), [&](const testing::PdfWord& w) {
                    const QString r = letters_of(w.text);
                    return r.size() >= 4 && name.letters.startsWith(r) &&
                           (w.text.contains(QStringLiteral("...")) || ellipsis_after(w));
                });
                EXPECT_TRUE(clipped) << read.join(' ').toStdString();
            }
        }
    }
}

// The people the papers below print, as students of class 7-1 (rows of the
// school file too), at their seats and absent.
struct Cast {
    std::vector<DrawnPerson> people;
    std::vector<Student> students;
    // The class and, after it, people of the pool (pool_people()), whom
    // only the planned tables list: absent, or paying a fee.
    std::vector<Student> listed;
    std::vector<std::size_t> everyone_listed;
    std::vector<SeatAssignmentResult> seats;
    std::vector<json::Json> absences;
    // Each person's row in the school file, and a row more for a paper
    // that reads its own (an absence, a score, a payment): its id.
    std::vector<int> ids;
    std::function<int(const std::string&, const db::Params&)> insert;
    // Every way a paper sets a name, for its plain text; each name alone,
    // for its drawing whole.
    QStringList typed, each_name;
    std::vector<std::size_t> everyone;
    School school;
    Classroom classroom;
    std::function<QString(const QString&)> download;
};

// Where typed_people() begin in the cast, the drawn people of compounds
// after them (drawn_compound_people()), and how many it holds: a
// certificate is named after its person.
constexpr std::size_t typed_from = 15, compounds_from = 26, cast_size = 29;

// People drawn afresh for the planned tables, and names whose pieces a
// column holds two at a time.
std::vector<DrawnPerson> pool_people() {
    std::vector<DrawnPerson> people;
    people.push_back(
        {QStringLiteral("امیر|علی"),
         QStringLiteral("فیروزکوهماسوله‌امین‌السلطانامامقلی‌پور"),
         QStringLiteral("پهلوان‌کلانتر‌کلانتر‌میرزاآقا")});
    people.push_back(
        {QStringLiteral("فاطمه"), QStringLiteral("فرهادی‌فر‌فر‌کرمانی‌نژاد"),
         QStringLiteral("سبزواری‌امیرابراهیمی‌میرعبدالوهاب‌نژاد")});
    people.push_back(
        {QStringLiteral("نرگس"),
         QStringLiteral("امین‌السلطان‌فیروزکوهی‌ماسوله‌پور"),
         QStringLiteral("میرزاآقا‌زاده‌ای‌کلانتر‌پهلوان")});
    people.push_back(
        {QStringLiteral("کوثر"),
         QStringLiteral("میرزا‌نژاد‌امین‌قزوینی‌اردکانی"),
         QStringLiteral("اصفهانی‌نیا‌امام‌لنگرودی‌السلطان")});
    return people;
}

// Which of a person's names a paper prints.
enum PrintedNames { whole_name = 1, last_name = 2, father = 4 };

// A paper as printed, and how its names are read back.
struct Paper {
    // Its HTML; of a paper that prints itself, its file.
    QString html;
    QPageLayout layout;
    int names = 0;
    std::vector<std::size_t> people;
    // What the plain text is set with besides: a card's row keeps it in
    // its room, parted where a line is full, where else a word longer
    // than the room beside the circle would run on into the circle's.
    QString plain_style = {};
    // Settings from the line of this word down are left out: a cover's
    // notes title names the student «… در مورد «…»», and a crowded
    // cover hides the title's last lines.
    QString from_the_line_of = {};
    // Its names cut to their cell's one line: only their drawing is read.
    bool cut = false;
    // A table planned for its names read at their seams, which its plain
    // text, parted wherever its cell's line is full, can set on fewer
    // lines: their lines are not counted against it.
    bool planned = false;
    // A paper printed one to a student: each student's document, from a
    // sheet of its own, joined as one file (`html` unused).
    QStringList parts = {};
    // The people it prints where not the cast's, `people` indexing them.
    std::vector<DrawnPerson> own_people = {};
    // What it prints as typed beside the names (notes): each reads back
    // whole, its letters drawn as it printed whole draws them.
    QStringList notes = {};
    // The face it prints them in, where their letters part unseen.
    const LetterFace* face = &LetterFace::shipped();
};

// A paper to read, by name, and how it is made of the cast. One that
// prints itself waits for that and may stop the test, so it fills `paper`
// rather than returning it.
struct PaperToRead {
    QString what;
    std::function<void(const Cast& cast, Paper& paper)> make;
};

// The class list, its cells of one line each, with a few fields beside
// the names or with every field.
std::function<void(const Cast&, Paper&)> class_list(bool crowded) {
    return [crowded](const Cast& c, Paper& paper) {
        StudentListConfig config;
        config.title = QStringLiteral("لیست");
        for (const char* key : {"birthday", "mother_mobile", "student_mobile", "home_phone", "address",
                                "health_status", "important_notes"})
            config.fields[key] = crowded;
        for (const char* key : {"father_name", "code", "father_mobile"}) config.fields[key] = true;
        StudentListGeneratorToPDF e(c.school, c.classroom, config, c.download("class_list.pdf"), 12,
                                    static_cast<int>(c.students.size()) + 1);
        QSignalSpy spy(&e, &StudentListGeneratorToPDF::finished);
        ASSERT_TRUE(spy.wait(120000));
        paper = {
            .html = e._build_html(e.students),
            .layout = HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(2, 2, 12, 0)),
            .names = last_name | father,
            .people = c.everyone};
    };
}

// The certificate of the cast's `i`th person.
std::function<void(const Cast&, Paper&)> certificate(std::size_t i) {
    return [i](const Cast& c, Paper& paper) {
        EnrollmentCertificateExporter e(c.school, {.student = c.students[i], .grade_name = "هفتم"});
        paper = {e.build_html(),
                 HtmlToPdf::page_layout(QPageSize::A5, QPageLayout::Portrait, QMarginsF(8, 8, 8, 8)),
                 whole_name | father,
                 {i}};
    };
}

// The sheet of the A4 reports, inside their margins of 10 mm.
// The records of a day of tests/data/absences, each of its students one
// of the paper's own people, read on its lines where `read`.
void day_of_own_people(const std::string& file, Paper& paper, bool read, std::vector<json::Json>& records) {
    QFile f(QString::fromStdString(testing::test_data_path("absences/" + file)));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const json::Json day = json::Json::parse(f.readAll().toStdString());
    records.assign(day.begin(), day.end());
    for (const json::Json& r : records) {
        if (read) paper.people.push_back(paper.own_people.size());
        paper.own_people.push_back({QString::fromStdString(r["name"].get<std::string>()),
                                    QString::fromStdString(r["last_name"].get<std::string>()),
                                    QString::fromStdString(r["fathers_name"].get<std::string>())});
    }
}

QPageLayout a4_report() {
    const double m = A4ReportExporter::margin_mm;
    return HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait, QMarginsF(m, m, m, m));
}

// Whom a paper printed one to a student is printed for: every typed
// person and every one of compounds, and drawn ones whose first, family or
// father's name is typed together, a quarter of them in each of its tests.
// One paper each for the whole cast would take too long, and so would one
// test for all of them.
constexpr std::size_t one_to_a_paper_tests = 4;
std::vector<std::size_t> one_to_a_paper(std::size_t test) {
    std::vector<std::size_t> all = {2, 9, 11, 14}, out;
    for (std::size_t i = typed_from; i < cast_size; ++i) all.push_back(i);
    for (std::size_t k = test; k < all.size(); k += one_to_a_paper_tests) out.push_back(all[k]);
    return out;
}

// The student of the cast's `i`th person as the school file has it.
Student on_file(const Cast& c, std::size_t i) {
    Student s = c.students[i];
    s.id = c.ids[i];
    return s;
}

// A paper printed one to a student, for each of `students` (as the school
// file has them), with the notes of each where it prints notes: it sets the
// paper's layout, names, parts and notes.
using OneToAStudent = void (*)(const Cast&, Paper&, const std::vector<Student>& students,
                               const std::vector<QStringList>& notes);

// Each one's absence report, of two absences and one more for each note.
void absence_reports(const Cast& c, Paper& paper, const std::vector<Student>& students,
                     const std::vector<QStringList>& notes) {
    paper.layout = a4_report();
    paper.names = whole_name | father;
    for (std::size_t k = 0; k < students.size(); ++k) {
        const Student& s = students[k];
        c.insert(
            "INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) VALUES (?, 'مهر', "
            "12, 1, 0, NULL), (?, 'آبان', 3, 1, 1, 'بیماری')",
            {*s.id, *s.id});
        for (qsizetype day = 0; day < notes[k].size(); ++day)
            c.insert(
                "INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) VALUES (?, "
                "'آذر', ?, 1, 0, ?)",
                {*s.id, static_cast<int>(day) + 1, notes[k][day].toStdString()});
        paper.notes << notes[k];
        paper.parts << AbsencePdfExporter(s, c.school)._build_html();
    }
}

// Each one's statement, of a fee half paid and a payment more for each
// note.
void statements(const Cast& c, Paper& paper, const std::vector<Student>& students,
                const std::vector<QStringList>& notes) {
    paper.layout = a4_report();
    paper.names = whole_name | father;
    const int fee = c.insert(
        "INSERT INTO PaymentItems (title, amount, due_date, is_optional) VALUES ('شهریه', 1200000, "
        "'1404/07/01', 0)",
        {});
    const auto account = [&](std::size_t k) {
        const int id = *students[k].id;
        c.insert(
            "INSERT INTO StudentPayments (student_id, payment_item_id, paid_amount, paid_at, note) VALUES (?, ?, "
            "600000, '1404/07/10', 'قسط اول')",
            {id, fee});
        for (const QString& note : notes[k])
            c.insert(
                "INSERT INTO StudentPayments (student_id, payment_item_id, paid_amount, paid_at, note) VALUES (?, "
                "?, 100000, '1404/08/10', ?)",
                {id, fee, note.toStdString()});
        paper.notes << notes[k];
        return *get_student_payment_viewmodel()->get_all_by_student(id);
    };
    // A statement prints itself as it is made; the others are built from
    // it.
    StudentAllPaymentsReportToPDF e(account(0), c.school, c.download("statement.pdf"));
    QSignalSpy spy(&e, &A4ReportExporter::finished);
    ASSERT_TRUE(spy.wait(90000));
    for (std::size_t k = 0; k < students.size(); ++k) {
        if (k > 0) e.payments = account(k);
        e.student = e.payments.at("student");
        paper.parts << e._build_html();
    }
}

// Each one's discipline record, of one step.
void discipline_records(const Cast& c, Paper& paper, const std::vector<Student>& students,
                        const std::vector<QStringList>&) {
    paper.layout = a4_report();
    paper.names = whole_name | father;
    DisciplineStep step;
    step.title = "تذکر شفاهی";
    step.completed_at = "1404/08/01";
    step.step = 1;
    for (const Student& s : students)
        paper.parts << DisciplineStepsPdfExporter(s, c.school, {step})._build_html();
}

// Each one's report card, of a score.
void report_cards(const Cast& c, Paper& paper, const std::vector<Student>& students,
                  const std::vector<QStringList>&) {
    paper.names = whole_name | father;
    for (const Student& s : students) {
        c.insert(
            "INSERT INTO Scores (student_id, subject_id, month, score_index, score_value) VALUES (?, (SELECT id "
            "FROM Subjects WHERE name = 'هنر'), 'مهر', 1, 18.5)",
            {*s.id});
        const Laid<ScorePdfExporter> e(s);
        paper.layout = e.page_layout();
        paper.parts << e.build_html_report();
    }
}

// Runs of 31 to 60 letters typed together (long_runs) for the notes of
// the papers and for the family names of people of their own.
const QStringList& runs_on_papers() {
    static const QStringList runs = testing::long_runs(60, 1408);
    return runs;
}

// The `k`th note of a paper: a run, or a run among words.
QString run_note(std::size_t k) {
    const QString& run = runs_on_papers()[static_cast<qsizetype>(k % 60)];
    return k % 5 == 4 ? QStringLiteral("مراجعه به ") + run + QStringLiteral(" در ساعت ۱۰") : run;
}

// People whose family names are such runs, for the papers printed one to
// a student, and the notes of each.
constexpr std::size_t people_of_runs = 8, notes_each = 3;
std::vector<DrawnPerson> people_of_long_runs() {
    static const char* const firsts[] = {"زهرا", "محمدعلی", "نرگس", "امیرحسین"};
    std::vector<DrawnPerson> out;
    for (std::size_t k = 0; k < people_of_runs; ++k)
        out.push_back({QString::fromUtf8(firsts[k % std::size(firsts)]),
                       runs_on_papers()[static_cast<qsizetype>(59 - k)], QStringLiteral("حسن")});
    return out;
}

// Every paper that prints a name: a paper more is an entry more.
const std::vector<PaperToRead>& papers_to_read() {
    static const std::vector<PaperToRead> papers = [] {
        std::vector<PaperToRead> out = {
            {"desk cards",
             [](const Cast& c, Paper& paper) {
                 Laid<SeatCardPDFExporter> e(c.seats, {}, nullptr, c.school, true);
                 paper = {e._build_html(), e.page_layout(), whole_name | father, c.everyone,
                          "<style>.student-names { min-width: 0; overflow-wrap: anywhere; }</style>"};
                 paper.face = &SeatCardLayout::face();
             }},
            {"seat list",
             [](const Cast& c, Paper& paper) {
                 SeatAssignmentPDFExporter e(c.seats, c.school, {}, nullptr, false);
                 paper = {.html = e._build_html(),
                          .layout = e.page_layout(),
                          .names = whole_name | father,
                          .people = c.everyone};
             }},
            {"attendance list",
             [](const Cast& c, Paper& paper) {
                 AttendanceListPDFExporter e(c.seats, c.school);
                 paper = {.html = e._build_html(),
                          .layout = e.page_layout(),
                          .names = whole_name | father,
                          .people = c.everyone};
             }},
            {"question designers",
             [](const Cast& c, Paper& paper) {
                 // The people as question designers, three grades a subject.
                 std::vector<Grade> grades(3);
                 for (std::size_t g = 0; g < grades.size(); ++g) {
                     grades[g].id = static_cast<int>(g) + 1;
                     grades[g].name = std::vector<std::string>{"دهم", "یازدهم", "دوازدهم"}[g];
                 }
                 std::vector<Subject> subjects;
                 std::vector<DesignerTableEntry> designers;
                 for (std::size_t i = 0; i < c.students.size(); ++i) {
                     if (i % grades.size() == 0) {
                         subjects.emplace_back();
                         subjects.back().id = static_cast<int>(subjects.size());
                         subjects.back().name = "درس " + std::to_string(subjects.size());
                     }
                     designers.push_back(
                         {*subjects.back().id, static_cast<int>(i % grades.size()) + 1,
                          QString::fromStdString(*c.students[i].name + " " + *c.students[i].last_name)});
                 }
                 QuestionDesignerPDFExporter e("تجربی", designers, grades, subjects);
                 paper = {.html = e._build_html(),
                          .layout = HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait,
                                                           QMarginsF(10, 10, 10, 10)),
                          .names = whole_name,
                          .people = c.everyone};
             }},
            {"teachers' list",
             [](const Cast& c, Paper& paper) {
                 // The people as teachers.
                 std::vector<Teacher> teachers;
                 for (const Student& s : c.students) {
                     teachers.emplace_back();
                     teachers.back().first_name = s.name;
                     teachers.back().last_name = s.last_name;
                 }
                 TeachersPdfExporter e(teachers, c.school, nullptr);
                 paper = {.html = e._build_html(),
                          .layout = HtmlToPdf::page_layout(QPageSize::A4, QPageLayout::Portrait,
                                                           QMarginsF(15, 10, 15, 10)),
                          .names = whole_name,
                          .people = c.everyone};
             }},
            {"class list", class_list(false)},
            {"crowded class list", class_list(true)},
            {"ID cards",
             [](const Cast& c, Paper& paper) {
                 Laid<StudentIDCardPDFExporter> e("7-1", c.students, c.school, "1405/06/31", "خیابان",
                                                  "پیام");
                 paper = {e._build_html(c.students), e.page_layout(), last_name | father, c.everyone};
             }},
            {"album",
             [](const Cast& c, Paper& paper) {
                 Laid<StudentAlbumPDFExporter> e("7-1", c.students, "مدرسه", "1405-1404");
                 paper = {e._build_html(c.students), e.page_layout(), whole_name | father, c.everyone};
             }},
            {"file covers",
             [](const Cast& c, Paper& paper) {
                 Laid<StudentFileCoverSheetPDFExporter> e("7-1", c.students, c.school);
                 paper = {e._build_html_for_batch(c.students),
                          e.page_layout(),
                          whole_name | last_name | father,
                          c.everyone,
                          {},
                          QStringLiteral("مورد")};
             }},
            {"daily report",
             [](const Cast& c, Paper& paper) {
                 DailyAbsencePdfExporter e(c.absences, QStringLiteral("آبان"), QStringLiteral("12"),
                                           c.school);
                 paper = {.html = e._build_html(),
                          .layout = a4_report(),
                          .names = whole_name | father,
                          .people = c.everyone_listed,
                          .planned = true};
             }},
            {"monthly report",
             [](const Cast& c, Paper& paper) {
                 // An absence of the month for each, with a note.
                 QStringList notes;
                 for (std::size_t k = 0; k < c.absences.size(); ++k) {
                     notes << run_note(k);
                     c.insert(
                         "INSERT INTO Attendances (student_id, month, day, is_absent, is_justified, note) VALUES "
                         "(?, 'آبان', 5, 1, ?, ?)",
                         {c.absences[k]["student_id"].get<int>(), static_cast<int>(k % 2),
                          notes.back().toStdString()});
                 }
                 MonthlyAbsencePdfExporter e(c.absences, QStringLiteral("آبان"), c.school);
                 paper = {.html = e._build_html(),
                          .layout = a4_report(),
                          .names = whole_name | father,
                          .people = c.everyone_listed,
                          .planned = true,
                          .notes = notes};
             }},
            {"payment list",
             [](const Cast& c, Paper& paper) {
                 // Each of them pays one fee.
                 std::vector<json::Json> data;
                 for (const Student& s : c.listed) {
                     json::Json entry = json::Json::object();
                     entry["student"] = {{"name", *s.name},
                                         {"last_name", *s.last_name},
                                         {"code", *s.code},
                                         {"classroom_name", *s.classroom_name},
                                         {"id", *s.id}};
                     entry["payments"] = json::Json::array(
                         {{{"payment_item", {{"title", "شهریه"}, {"amount", 2500000}}},
                           {"payment",
                            {{"paid_amount", 1200000}, {"paid_at", "1404/07/10"}, {"note", "قسط"}}}}});
                     data.push_back(std::move(entry));
                 }
                 FlatPaymentReportToPDF e(c.school, std::move(data), c.download("payment_list.pdf"));
                 paper = {.html = e._build_html(),
                          .layout = a4_report(),
                          .names = last_name,
                          .people = c.everyone_listed,
                          .planned = true};
             }},
            {"fee item report",
             [](const Cast& c, Paper& paper) {
                 // Each of them pays the fee once.
                 PaymentsByStudent grouped;
                 for (const Student& s : c.listed) {
                     PaymentsByStudent::Group& group = grouped.grouped.emplace_back();
                     group.name = *s.name;
                     group.last_name = *s.last_name;
                     group.fathers_name = *s.fathers_name;
                     group.payments.push_back({{"paid_amount", 1200000},
                                               {"paid_at", "1404/07/10"},
                                               {"note", run_note(grouped.grouped.size()).toStdString()}});
                 }
                 grouped.payment_item_amount = 2500000;
                 grouped.total_students = static_cast<int>(c.listed.size());
                 grouped.total_paid = 1200000 * static_cast<std::int64_t>(c.listed.size());
                 grouped.total_due = 2500000 * static_cast<std::int64_t>(c.listed.size());
                 PaymentItemReportGeneratorToPDF e(c.school, QStringLiteral("شهریه"), std::move(grouped),
                                                   c.download("fee_item.pdf"));
                 paper = {.html = e._build_html(),
                          .layout = a4_report(),
                          .names = last_name | father,
                          .people = c.everyone_listed,
                          .planned = true};
                 for (std::size_t k = 1; k <= c.listed.size(); ++k) paper.notes << run_note(k);
             }},
            {"daily report of run-together names",
             [](const Cast& c, Paper& paper) {
                 // A school's day whose name columns come out a pixel or two
                 // narrower than some of its names typed together: the page
                 // would hold such a name only with its letters set apart at
                 // a chance, and cut it between two letters without one.
                 paper = {.layout = a4_report(), .names = whole_name | father, .planned = true};
                 std::vector<json::Json> records;
                 ASSERT_NO_FATAL_FAILURE(
                     day_of_own_people("absences-day-letter-alone.json", paper, true, records));
                 DailyAbsencePdfExporter e(records, QStringLiteral("آبان"), QStringLiteral("12"), c.school);
                 paper.html = e._build_html();
             }},
            {"daily report of a father drawn apart",
             [](const Cast& c, Paper& paper) {
                 // A class of a school's day whose father «زهرازاده…» was
                 // planned to go on after «زهرازاده», where the page, its
                 // line holding a fraction of a pixel more than measured,
                 // held on past the chance and drew «ه» «ت» apart.
                 paper = {.layout = a4_report(), .names = whole_name | father, .planned = true};
                 std::vector<json::Json> records;
                 ASSERT_NO_FATAL_FAILURE(
                     day_of_own_people("absences-day-father-apart.json", paper, true, records));
                 DailyAbsencePdfExporter e(records, QStringLiteral("آبان"), QStringLiteral("12"), c.school);
                 paper.html = e._build_html();
             }},
            {"daily reports of names whose rest holds its line joined",
             [](const Cast& c, Paper& paper) {
                 // Two days of names typed together from the same few parts,
                 // in columns where a name's rest holds its line joined but
                 // not with the letters at a seam set apart («اصفهانی»
                 // «اصفهانی»), or only set apart («زاده» «عبدالوهاب»). Read
                 // for their drawing and their sheets: names made of each
                 // other's parts leave no telling whose lines are whose.
                 paper = {.layout = a4_report(), .names = whole_name | father, .planned = true};
                 for (const char* name :
                      {"absences-day-rest-held-joined.json", "absences-day-rest-held-apart.json"}) {
                     std::vector<json::Json> records;
                     ASSERT_NO_FATAL_FAILURE(day_of_own_people(name, paper, false, records));
                     paper.parts << DailyAbsencePdfExporter(records, QStringLiteral("آبان"),
                                                            QStringLiteral("12"), c.school)
                                        ._build_html();
                 }
             }},
            {"score book",
             [](const Cast& c, Paper& paper) {
                 // The book's pages as it prints them, read for their drawing.
                 const QString file = c.download("score_book.pdf");
                 ScoreSheetGeneratorToPDF e(c.school, c.classroom, "یادداشت", file, 19, 12, 36);
                 QSignalSpy spy(&e, &ScoreSheetGeneratorToPDF::finished);
                 ASSERT_TRUE(spy.wait(120000));
                 paper = {.html = file, .cut = true};
             }},
        };
        // The papers printed one to a student, each in tests of its own.
        const std::pair<const char*, OneToAStudent> one_to_a_student[] = {
            {"one-student absence report", absence_reports},
            {"payment statement", statements},
            {"report card", report_cards},
            {"discipline record", discipline_records},
        };
        for (const auto& [what, make] : one_to_a_student)
            for (std::size_t test = 0; test < one_to_a_paper_tests; ++test)
                out.push_back({QStringLiteral("%1, part %2").arg(QString::fromUtf8(what)).arg(test + 1),
                               [make, test](const Cast& c, Paper& paper) {
                                   paper.people = one_to_a_paper(test);
                                   std::vector<Student> students;
                                   for (const std::size_t i : paper.people) students.push_back(on_file(c, i));
                                   make(c, paper, students, std::vector<QStringList>(students.size()));
                               }});
        // Those whose heads print a name, for people whose family names are
        // long runs, with long runs in their notes.
        for (const auto& [what, make] : {one_to_a_student[0], one_to_a_student[1], one_to_a_student[2]})
            out.push_back(
                {QStringLiteral("%1 of long runs").arg(QString::fromUtf8(what)),
                 [make](const Cast& c, Paper& paper) {
                     paper.own_people = people_of_long_runs();
                     std::vector<Student> students;
                     std::vector<QStringList> notes;
                     for (std::size_t k = 0; k < paper.own_people.size(); ++k) {
                         Student s = student_of(paper.own_people[k], 0);
                         s.code = "5" + std::to_string(k);
                         s.id = c.insert(
                             "INSERT INTO Students (name, last_name, code, fathers_name, "
                             "fathers_mobile_number, birthday, classroom_name) VALUES (?, ?, ?, ?, ?, "
                             "?, ?)",
                             {*s.name, *s.last_name, *s.code, *s.fathers_name, *s.fathers_mobile_number,
                              *s.birthday, *s.classroom_name});
                         students.push_back(s);
                         paper.people.push_back(k);
                         notes.emplace_back();
                         for (std::size_t j = 0; j < notes_each; ++j)
                             notes.back() << run_note(k * notes_each + j);
                     }
                     make(c, paper, students, notes);
                 }});
        // A certificate for each of the first six drawn people, for each
        // typed one and each of compounds.
        for (std::size_t i = 0; i < cast_size; ++i)
            if (i < 6 || i >= typed_from)
                out.push_back({QStringLiteral("certificate %1").arg(i + 1), certificate(i)});
        return out;
    }();
    return papers;
}

// A test of one paper made of a cast in the fixture's school file: each of
// its students enrolled and seated, the cast given the school to print.
class OnAPaperTest : public LongNamesOnPapersTest {
public:
    explicit OnAPaperTest(const PaperToRead& paper) : paper_to_read(paper) {}

    const PaperToRead& paper_to_read;
    Cast cast;

protected:
    // `s` in the cast's students, seated, and stored with its father.
    void enrol(const Student& s) {
        cast.students.push_back(s);
        cast.seats.push_back({1, static_cast<int>(cast.students.size()), s, "کارگاه"});
        const int id = add_student(*s.name, *s.last_name, *s.code, "7-1");
        sql("UPDATE Students SET fathers_name = ? WHERE id = ?", {*s.fathers_name, id});
        cast.ids.push_back(id);
    }
    // The school, class and school file the cast's papers print from.
    void give_school() {
        cast.school = school();
        cast.classroom = classroom;
        cast.download = [this](const QString& name) { return download(name); };
        cast.insert = [](const std::string& statement, const db::Params& params) {
            return insert(statement, params);
        };
    }
};

// A test of one paper: the fixture's school with the cast in its school
// file, and the paper made of them.
class LongNamesOnAPaperTest : public OnAPaperTest {
public:
    using OnAPaperTest::OnAPaperTest;

protected:
    void SetUp() override {
        LongNamesOnPapersTest::SetUp();
        // Drawn people, three a school office typed (a family name of 36
        // letters without a non-joiner, which its field's line holds whole),
        // one of each kind of name a paper meets, and people of compounds.
        std::vector<DrawnPerson>& people = cast.people;
        people = drawn_people(12, 1405);
        people.push_back(
            {QStringLiteral("مهسا"),
             QStringLiteral("کلانتری‌معتمدالدوله‌سبزواری‌نیشابوری"),
             QStringLiteral("سیدمحمدتقی‌عبدالکریم‌غلامرضا")});
        people.push_back(
            {QStringLiteral("سید|عبدالکریم"),
             QStringLiteral("نوربخش‌شهرستانکی‌لاریجانی"),
             QStringLiteral("حاج‌سیدجوادی‌امیرابراهیمی‌قزوینی")});
        people.push_back({QStringLiteral("علی"), QStringLiteral("عبدالحسین|خان|میرزا|بهبهانی|شیرازی|کرمانی"),
                          QStringLiteral("نادر‌قوانلو‌قاجار")});
        ASSERT_EQ(people.size(), typed_from);
        for (const DrawnPerson& p : typed_people()) people.push_back(p);
        ASSERT_EQ(people.size(), compounds_from);
        for (const DrawnPerson& p : drawn_compound_people(cast_size - compounds_from, 1409))
            people.push_back(p);
        ASSERT_EQ(people.size(), cast_size);
        for (const DrawnPerson& p : pool_people()) people.push_back(p);
        for (std::size_t i = 0; i < people.size(); ++i) {
            cast.listed.push_back(student_of(people[i], static_cast<int>(i) + 1));
            const Student& s = cast.listed.back();
            const QString first = QString::fromStdString(*s.name),
                          last = QString::fromStdString(*s.last_name),
                          father_name = QString::fromStdString(*s.fathers_name);
            cast.typed << first << last << father_name << first + " " + last
                       << "«" + first + " " + last + "»";
            cast.each_name << first << last << father_name;
            json::Json a = json::Json::object();
            a["student_id"] = *s.id;
            a["name"] = *s.name;
            a["last_name"] = *s.last_name;
            a["fathers_name"] = *s.fathers_name;
            a["fathers_mobile_number"] = *s.fathers_mobile_number;
            a["classroom_name"] = *s.classroom_name;
            a["is_justified"] = 0;
            a["note"] = "";
            cast.absences.push_back(std::move(a));
            if (i < cast_size) enrol(s);
        }
        cast.everyone.resize(cast_size);
        std::iota(cast.everyone.begin(), cast.everyone.end(), 0);
        cast.everyone_listed.resize(people.size());
        std::iota(cast.everyone_listed.begin(), cast.everyone_listed.end(), 0);
        give_school();
    }

    // The paper of that name, made of the cast.
    void make_paper(const QString& what, Paper& paper) const {
        const auto& papers = papers_to_read();
        const auto it =
            std::find_if(papers.begin(), papers.end(), [&](const PaperToRead& p) { return p.what == what; });
        ASSERT_TRUE(it != papers.end()) << what.toStdString();
        it->make(cast, paper);
    }

private:
    void TestBody() override;
};

// On every paper that prints a name, a break chance the line does not
// take changes nothing: the name reads on in the line it stands in as its
// plain text does, goes on only where its parts meet, and where its line
// goes on its letters are drawn as the name printed whole draws them.
// Each paper is printed as it is and again with the names as plain text,
// made from the typed names alone, and each name read back from both:
// - where the plain text parts no part, the name takes no more lines than
//   it; where the plain text cuts inside a part, the name parts at a seam
//   on no more lines, or on one more only where the plain text's line held
//   no seam before its cut, or where another name the plain text cut
//   inside a part stands otherwise before it on its first line;
// - a name its line holds whole prints whole there, and a field's value
//   (after its label) that the plain text sets whole stays whole;
// - no line holds an ending alone; in a planned table, none where its
//   column would hold it with its part, nor a part typed between
//   non-joiners alone where the line before would hold it (alone_faults);
// - every letter of it mid-line is drawn in the glyph, and stands as far
//   on, as in the name printed whole, and so is every letter of the
//   paper's notes, which read back as typed: a long run's chance stands
//   where its letters part unseen, and between two that join only where
//   its 30 characters hold no such place;
// - no paper takes a sheet more than its plain text.
// Each paper is a test of its own (…/teachers_list for «teachers' list»),
// as each takes a while to print twice.
void LongNamesOnAPaperTest::TestBody() {
    Paper paper;
    ASSERT_NO_FATAL_FAILURE(paper_to_read.make(cast, paper));
    const std::vector<DrawnPerson>& people = paper.own_people.empty() ? cast.people : paper.own_people;
    QStringList typed = cast.typed, each_name = cast.each_name;
    if (!paper.own_people.empty()) {
        typed.clear();
        each_name.clear();
        for (const DrawnPerson& p : people) {
            typed << p.first << p.last << p.father << p.first + " " + p.last;
            each_name << p.first << p.last << p.father;
        }
        each_name.removeDuplicates();
    }
    // The desk cards', the ID cards' and a certificate's style sheets.
    Paper desk_cards, id_cards, a_certificate;
    ASSERT_NO_FATAL_FAILURE(make_paper(QStringLiteral("desk cards"), desk_cards));
    ASSERT_NO_FATAL_FAILURE(make_paper(QStringLiteral("ID cards"), id_cards));
    ASSERT_NO_FATAL_FAILURE(make_paper(QStringLiteral("certificate %1").arg(cast_size), a_certificate));
    const auto whole = drawn_whole(desk_cards.html + id_cards.html + a_certificate.html,
                                   each_name + paper.notes, download("whole.pdf"));
    const QString& what = paper_to_read.what;
    SCOPED_TRACE(what.toStdString());
    const QString marked = paper.cut ? paper.html : download("marked.pdf"), plain = download("plain.pdf");
    // The paper as printed or as `copy` makes it of its HTML.
    const auto print = [&](const std::function<QString(const QString&)>& copy, const QString& file) {
        if (paper.parts.isEmpty()) return testing::print_html(copy(paper.html), file, paper.layout);
        QStringList parts;
        for (const QString& part : paper.parts) parts << copy(part);
        return testing::print_parts(parts, file, paper.layout);
    };
    if (!paper.cut) {
        ASSERT_TRUE(print([](const QString& html) { return html; }, marked));
    }
    testing::keep_pdf(marked, "names_running_" + QString(what).replace(' ', '_'));
    // Every letter of every name drawn as in the name whole.
    std::vector<std::vector<testing::PdfGlyph>> glyph_lines;
    for (const auto& page : testing::pdf_glyph_lines(marked))
        glyph_lines.insert(glyph_lines.end(), page.begin(), page.end());
    const QStringList drawn_texts = each_name + paper.notes;
    for (std::size_t k = 0; k < static_cast<std::size_t>(drawn_texts.size()); ++k)
        EXPECT_EQ(drawing_faults(drawn_texts[static_cast<qsizetype>(k)], whole[k], glyph_lines,
                                 paper.notes.contains(drawn_texts[static_cast<qsizetype>(k)]), *paper.face),
                  std::vector<std::string>{});
    if (paper.cut) return;
    ASSERT_TRUE(
        print([&](const QString& html) { return paper.plain_style + with_plain_names(html, typed); }, plain));
    testing::keep_pdf(plain, "names_plain_" + QString(what).replace(' ', '_'));
    EXPECT_LE(testing::pdf_page_count(marked), testing::pdf_page_count(plain));
    const auto marked_lines = testing::in_lines(testing::pdf_words(marked), true);
    const auto plain_lines = testing::in_lines(testing::pdf_words(plain), true);
    // Each note reads back as typed.
    for (const QString& note : paper.notes)
        EXPECT_FALSE(settings_of(drawn(note), marked_lines).empty()) << note.toStdString();
    for (const std::size_t i : paper.people) {
        const DrawnPerson& p = people[i];
        std::vector<DrawnName> names;
        if (paper.names & PrintedNames::whole_name) names.push_back(drawn(p.first + " " + p.last));
        if (paper.names & PrintedNames::last_name) names.push_back(drawn(p.last));
        if (paper.names & PrintedNames::father) names.push_back(drawn(p.father));
        for (const DrawnName& name : names) {
            std::vector<NameLines> in_marked = settings_of(name, marked_lines),
                                   in_plain = settings_of(name, plain_lines);
            for (auto [settings, lines] :
                 {std::pair{&in_marked, &marked_lines}, std::pair{&in_plain, &plain_lines}})
                std::erase_if(*settings, [&](const NameLines& s) {
                    for (const auto& line : *lines)
                        for (const auto& w : line)
                            if (!paper.from_the_line_of.isEmpty() && w.page == s.page &&
                                letters_of(w.text) == paper.from_the_line_of && s.top >= w.box.top() - 2)
                                return true;
                    return false;
                });
            EXPECT_EQ(line_faults(name, in_marked, in_plain, !paper.planned), std::vector<std::string>{});
            for (std::size_t k = 0; k < std::min(in_marked.size(), in_plain.size()); ++k) {
                // What a line holds whole prints whole on it (on the
                // next line where what stands before it takes more
                // room than its plain text); a field's value the plain
                // text sets whole stays whole.
                if (in_plain[k].breaks.empty() && (!in_plain[k].opens_a_line || in_marked[k].field)) {
                    EXPECT_TRUE(in_marked[k].breaks.empty()) << name.text.toStdString();
                }
                std::vector<qsizetype> edges = {0};
                edges.insert(edges.end(), in_marked[k].breaks.begin(), in_marked[k].breaks.end());
                edges.push_back(name.letters.size());
                if (paper.planned) {
                    EXPECT_EQ(alone_faults(name, edges), std::vector<std::string>{});
                    continue;
                }
                // No ending alone on a line.
                for (std::size_t e = 1; e + 1 < edges.size(); ++e)
                    EXPECT_FALSE(is_an_ending(name.letters.mid(edges[e], edges[e + 1] - edges[e])))
                        << name.text.toStdString() << ": «"
                        << name.letters.mid(edges[e], edges[e + 1] - edges[e]).toStdString() << "» alone";
            }
        }
    }
}

// Each paper a test of the suite, registered as TEST_F registers one: a
// parameterised test's CTest name would trail its value («# GetParam() =
// …»), blanks and all.
[[maybe_unused]] const bool each_paper_a_test = [] {
    for (const PaperToRead& paper : papers_to_read()) {
        std::string name = "ANameReadsOnInItsLineAsItsPlainTextDoes/";
        for (const QChar c : paper.what)
            if (c.isLetterOrNumber())
                name += c.toLatin1();
            else if (name.back() != '_')
                name += '_';
        ::testing::RegisterTest(
            "LongNamesOnPapersTest", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
            [&paper]() -> LongNamesOnPapersTest* { return new LongNamesOnAPaperTest(paper); });
    }
    return true;
}();

// A certificate's sentence is justified: a line ends with the first parts
// of a name that does not fit the rest of it, so that no line is spread
// to more than about twice its word spacing, unless what the next line
// begins with, up to its first seam, is wider than all the room the line
// spreads. Read back from certificates of drawn long names, and of the
// first four foreign names, which part after a hyphen: the widest gap of
// each line but the paragraph's last, against the narrowest gap of the
// paragraph (a blank unspread).
TEST_F(LongNamesOnPapersTest, ACertificateLineIsSpreadOnlyWhereNoSeamFillsIt) {
    std::vector<DrawnPerson> people = drawn_people(12, 1406);
    const std::vector<DrawnPerson> foreign = foreign_people();
    people.insert(people.end(), foreign.begin(), foreign.end());
    for (std::size_t i = 0; i < people.size(); ++i) {
        const Student s = student_of(people[i], static_cast<int>(i) + 1);
        SCOPED_TRACE(
            QString::fromStdString(*s.name + " " + *s.last_name + " / " + *s.fathers_name).toStdString());
        EnrollmentCertificateExporter e(school(), {.student = s, .grade_name = "هفتم"});
        const QString file = download("certificate.pdf");
        testing::keep_pdf(file, QStringLiteral("certificate_spread_%1").arg(i + 1));
        ASSERT_TRUE(testing::print_html(
            e.build_html(), file,
            HtmlToPdf::page_layout(QPageSize::A5, QPageLayout::Portrait, QMarginsF(8, 8, 8, 8))));
        const auto lines = testing::in_lines(testing::pdf_words(file), true);
        const DrawnName names[] = {drawn(people[i].first + " " + people[i].last), drawn(people[i].father)};
        // The sentence's lines: from the one that opens it to the one that
        // ends it.
        std::size_t first = lines.size(), last = lines.size();
        for (std::size_t l = 0; l < lines.size(); ++l)
            for (const auto& w : lines[l]) {
                const QString r = letters_of(w.text);
                if (first == lines.size() && r == QStringLiteral("بدینوسیله")) first = l;
                if (first < lines.size() && last == lines.size() && r == QStringLiteral("میباشد")) last = l;
            }
        ASSERT_LT(last, lines.size());
        ASSERT_GT(last, first);
        // The gaps between the words of a line; pdftotext parts a word at a
        // final letter before a non-joiner with none.
        const auto gaps = [&](std::size_t l) {
            std::vector<double> out;
            for (std::size_t k = 1; k < lines[l].size(); ++k)
                if (const double g = lines[l][k - 1].box.left() - lines[l][k].box.right(); g > 1)
                    out.push_back(g);
            return out;
        };
        double blank = 1e9;
        for (std::size_t l = first; l <= last; ++l)
            for (const double g : gaps(l)) blank = std::min(blank, g);
        for (std::size_t l = first; l < last; ++l) {
            const std::vector<double> g = gaps(l);
            if (g.empty() || *std::max_element(g.begin(), g.end()) <= 2 * blank + 1) continue;
            double spread = 0;
            for (const double x : g) spread += x - blank;
            // What the next line begins with: a word, up to the first seam
            // typed in it where it is a name's, but one before an ending or
            // one that parts pieces read as one, which stay together; the
            // school year with its label, which stand whole on one line.
            const auto& next_line = lines[l + 1];
            const QString r = letters_of(next_line.front().text);
            const double width = next_line.front().box.width();
            double piece = width;
            if (r == QStringLiteral("سال"))
                for (const auto& w : next_line)
                    if (w.text.contains(QRegularExpression(QStringLiteral("[0-9۰-۹]")))) {
                        piece = next_line.front().box.right() - w.box.left();
                        break;
                    }
            static const QStringList endings = {QStringLiteral("زاده"), QStringLiteral("پور"),
                                                QStringLiteral("نژاد"), QStringLiteral("ای")};
            for (const DrawnName& n : names)
                for (qsizetype at = n.letters.indexOf(r); at >= 0 && !r.isEmpty();
                     at = n.letters.indexOf(r, at + 1))
                    for (auto seam = n.typed.upper_bound(at); seam != n.typed.end() && *seam < at + r.size();
                         ++seam) {
                        const auto after = std::next(seam);
                        const qsizetype to = after == n.typed.end() ? n.letters.size() : *after;
                        if (endings.contains(n.letters.mid(*seam, to - *seam)) || read_as_one_at(n, *seam))
                            continue;
                        piece = std::min(piece, width * static_cast<double>(*seam - at) / r.size());
                        break;
                    }
            // A line that begins with a foreign name begins, as it is read,
            // with the leftmost word of the run of them on its right, up to
            // its first hyphen.
            if (!foreign_part(next_line.front().text).isEmpty()) {
                std::size_t k = 0;
                while (k + 1 < next_line.size() && !foreign_part(next_line[k + 1].text).isEmpty()) ++k;
                const QString& text = next_line[k].text;
                const qsizetype hyphen = text.indexOf(QLatin1Char('-'));
                piece =
                    next_line[k].box.width() *
                    (hyphen < 0 ? 1.0 : static_cast<double>(hyphen + 1) / static_cast<double>(text.size()));
            }
            EXPECT_GT(piece + blank, spread * 0.9) << "line " << l - first + 1 << " spread by " << spread
                                                   << " pt before «" << r.toStdString() << "»";
        }
    }
}

// The desk cards are planned on their sheets from their measured heights
// (SeatCardLayout), which must be what the page draws: a row of cards is
// as tall as its tallest, and each card of drawn long names, its frame
// read back from the printed sheet (its blue rule above and below the
// circle), is never taller than its row's tallest measure, and shorter by
// no more than a line of the father's type is than one of the name's (6
// px), where the measure, which takes a line as full half a pixel before
// the page does, sets a name's piece on the line after.
TEST_F(LongNamesOnPapersTest, ADeskCardIsAsTallAsItsMeasure) {
    const std::vector<DrawnPerson> people = drawn_people(9, 1407);
    std::vector<SeatAssignmentResult> seats;
    for (std::size_t i = 0; i < people.size(); ++i)
        seats.push_back(
            {1, static_cast<int>(i) + 1, student_of(people[i], static_cast<int>(i) + 1), "کارگاه"});
    Laid<SeatCardPDFExporter> cards(seats, {}, nullptr, school(), true);
    const QString file = download("desk_cards.pdf");
    ASSERT_TRUE(testing::print_html(cards._build_html(), file, cards.page_layout()));
    testing::keep_pdf(file, QStringLiteral("desk_cards_measured"));
    SeatCardLayout measure(SeatCardLayout::sheet_width(cards.page_layout()));
    const School sc = school();
    const QString school_line = QString::fromStdString(*sc.type + " " + *sc.name);
    std::vector<double> planned;
    for (const auto& seat : seats)
        planned.push_back(
            measure.card_height(school_line, QStringLiteral("محل: کارگاه"),
                                {{QStringLiteral("هفتم:"), student_display_pieces(seat.student)}}));
    // Each sheet's circles, the seat's figures (26 pt), in seat order.
    std::map<int, std::vector<std::pair<int, QRectF>>> circles;
    for (const auto& w : testing::pdf_words(file)) {
        if (w.box.height() <= 25) continue;
        int seat = 0;
        for (const QChar d : w.text) seat = seat * 10 + d.digitValue();
        circles[w.page].push_back({seat, w.box});
    }
    constexpr int dpi = 192;
    constexpr double px_per_pt = dpi / 72.0;
    int read = 0;
    for (auto& [page, on_sheet] : circles) {
        std::sort(on_sheet.begin(), on_sheet.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        const QImage sheet = testing::pdf_page_image(file, page, dpi, true);
        for (std::size_t k = 0; k < on_sheet.size(); ++k) {
            const auto& [seat, box] = on_sheet[k];
            ASSERT_GE(seat, 1);
            double tallest = 0;
            for (std::size_t j = k / 3 * 3; j < std::min(on_sheet.size(), k / 3 * 3 + 3); ++j)
                tallest = std::max(tallest, planned[static_cast<std::size_t>(on_sheet[j].first - 1)]);
            // The card's rule, up and down from the circle's middle, in a
            // column beside the circle.
            const int x = static_cast<int>((box.right() + 40) * px_per_pt),
                      middle = static_cast<int>(box.center().y() * px_per_pt);
            const auto blue = [&](int y) {
                const QColor c = sheet.pixelColor(x, y);
                return c.blue() > c.red() + 60;
            };
            int top = middle, bottom = middle;
            while (top > 0 && !blue(top)) --top;
            while (bottom + 1 < sheet.height() && !blue(bottom)) ++bottom;
            const double printed = (bottom - top + 1) / (dpi / 96.0);
            const Student& s = seats[static_cast<std::size_t>(seat - 1)].student;
            EXPECT_LE(printed, tallest + 1) << "desk " << seat;
            EXPECT_LE(tallest, printed + 6)
                << "desk " << seat << ": "
                << QString::fromStdString(*s.last_name + " / " + *s.fathers_name).toStdString();
            ++read;
        }
    }
    EXPECT_EQ(read, static_cast<int>(people.size()));
}

// The cast at the seats of an exam of three grades, three students a seat:
// a grade's column of the seat list, and a row of a card, a third as wide.
std::vector<SeatAssignmentResult> seats_of_three_grades(const Cast& c) {
    static const char* const grades[] = {"هفتم", "هشتم", "نهم"};
    std::vector<SeatAssignmentResult> seats;
    for (std::size_t k = 0; k < c.students.size(); ++k) {
        Student s = c.students[k];
        s.grade = Grade{7 + static_cast<int>(k % 3), 2, grades[k % 3]};
        seats.push_back({1, static_cast<int>(k / 3) + 1, s, "کارگاه"});
    }
    return seats;
}

// A paper printed one to a student, for every one of the cast.
std::function<void(const Cast&, Paper&)> for_everyone(OneToAStudent make) {
    return [make](const Cast& c, Paper& paper) {
        std::vector<Student> students;
        for (const std::size_t i : c.everyone) students.push_back(on_file(c, i));
        make(c, paper, students, std::vector<QStringList>(students.size()));
        paper.people = c.everyone;
    };
}

// Every paper that plans running names, made of the foreign cast: those
// papers_to_read() makes of the main cast made the same way, the seat list
// and the cards of three grades, and the ones printed one to a student
// for every one of them.
const std::vector<PaperToRead>& foreign_papers() {
    static const std::vector<PaperToRead> papers = [] {
        std::vector<PaperToRead> out;
        for (const char* what :
             {"file covers", "album", "ID cards", "desk cards", "attendance list", "class list"})
            for (const PaperToRead& paper : papers_to_read())
                if (paper.what == QLatin1String(what)) out.push_back(paper);
        out.push_back({"seat list", [](const Cast& c, Paper& paper) {
                           SeatAssignmentPDFExporter e(seats_of_three_grades(c), c.school, {}, nullptr,
                                                       false);
                           paper = {.html = e._build_html(),
                                    .layout = e.page_layout(),
                                    .names = whole_name | father,
                                    .people = c.everyone};
                       }});
        out.push_back({"seat cards", [](const Cast& c, Paper& paper) {
                           Laid<SeatCardPDFExporter> e(seats_of_three_grades(c), {}, nullptr, c.school, true);
                           paper = {e._build_html(), e.page_layout(), whole_name | father, c.everyone};
                       }});
        out.push_back({"certificates", [](const Cast& c, Paper& paper) {
                           paper.layout = HtmlToPdf::page_layout(QPageSize::A5, QPageLayout::Portrait,
                                                                 QMarginsF(8, 8, 8, 8));
                           paper.names = whole_name | father;
                           paper.people = c.everyone;
                           for (const Student& s : c.students)
                               paper.parts << EnrollmentCertificateExporter(
                                                  c.school, {.student = s, .grade_name = "هفتم"})
                                                  .build_html();
                       }});
        out.push_back({"one-student absence reports", for_everyone(absence_reports)});
        out.push_back({"payment statements", for_everyone(statements)});
        out.push_back({"discipline records", for_everyone(discipline_records)});
        out.push_back({"report cards", for_everyone(report_cards)});
        return out;
    }();
    return papers;
}

// The pieces of a name's word the page may set on lines of their own,
// each ending after a hyphen or a non-joiner, as foreign_part reads
// them.
QStringList pieces_of(const QString& word) {
    QStringList pieces = {QString()};
    for (const QChar c : word) {
        pieces.back() += c;
        if (c == QLatin1Char('-') || c.unicode() == 0x200C) pieces << QString();
    }
    QStringList out;
    for (const QString& piece : pieces) out << foreign_part(piece);
    return out;
}

// Where pdftoppm draws a picture of the student (photo_with_red_top) on a
// page drawn at `dpi`: each stretch of its red and blue at least a
// centimetre each way, in points.
std::vector<QRectF> photos_on(const QImage& page, int dpi) {
    const auto photo = [&](int x, int y) {
        const QRgb c = page.pixel(x, y);
        return (qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80) ||
               (qBlue(c) > 200 && qRed(c) < 80 && qGreen(c) < 80);
    };
    std::vector<QRectF> out;
    std::vector<bool> seen(static_cast<std::size_t>(page.width() * page.height()));
    const double pt = 72.0 / dpi;
    for (int y0 = 0; y0 < page.height(); ++y0)
        for (int x0 = 0; x0 < page.width(); ++x0) {
            if (seen[static_cast<std::size_t>(y0 * page.width() + x0)] || !photo(x0, y0)) continue;
            QRect box(x0, y0, 1, 1);
            std::vector<QPoint> todo = {{x0, y0}};
            seen[static_cast<std::size_t>(y0 * page.width() + x0)] = true;
            while (!todo.empty()) {
                const QPoint p = todo.back();
                todo.pop_back();
                box |= QRect(p, QSize(1, 1));
                for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + step;
                    if (q.x() < 0 || q.y() < 0 || q.x() >= page.width() || q.y() >= page.height()) continue;
                    const auto at = static_cast<std::size_t>(q.y() * page.width() + q.x());
                    if (seen[at] || !photo(q.x(), q.y())) continue;
                    seen[at] = true;
                    todo.push_back(q);
                }
            }
            if (box.width() * pt >= 28 && box.height() * pt >= 28)
                out.push_back(QRectF(box.x() * pt, box.y() * pt, box.width() * pt, box.height() * pt));
        }
    return out;
}

// A test of one paper of foreign names: the fixture's school with the
// cast of foreign_people() in its school file, each with a photo.
class ForeignNamesOnAPaperTest : public OnAPaperTest {
public:
    using OnAPaperTest::OnAPaperTest;

protected:
    void SetUp() override {
        LongNamesOnPapersTest::SetUp();
        cast.people = foreign_people();
        for (std::size_t i = 0; i < cast.people.size(); ++i) {
            Student s = student_of(cast.people[i], static_cast<int>(i) + 1);
            s.code = std::to_string(6001 + i);
            enrol(s);
            ASSERT_NO_FATAL_FAILURE(store_photo(*s.code, testing::photo_with_red_top()));
            const QString first = QString::fromStdString(*s.name),
                          last = QString::fromStdString(*s.last_name);
            cast.typed << first << last << QString::fromStdString(*s.fathers_name) << first + " " + last
                       << "«" + first + " " + last + "»";
            cast.everyone.push_back(i);
        }
        give_school();
    }

private:
    void TestBody() override;
};

// On every paper that plans running names, a foreign name prints on the
// lines the plan ends, inside its room. The paper is printed as it is and
// again with the names as plain text, which the page parts at a hyphen
// wherever a line is full, and read back from both:
// - it takes no more sheets than its plain text, and prints no smaller
//   (its scale read from the words both print once on their first sheet);
// - it prints the letters its plain text prints, no fewer and no more:
//   nothing is cut at a card's edge or hidden behind an ellipsis (a
//   cover's notes title aside, whose last lines a crowded cover hides);
// - each word of a foreign name reads as runs of the name's pieces, whole:
//   it goes on to a further line only after a hyphen, a non-joiner or a
//   blank;
// - no word lies past the sheet's margins or over a photo's frame (drawn
//   at 600 dpi), no name's word over another word or across a rule (a
//   card's edge, a cell's: a column of ink through the word, above and
//   below it), and no rule of the paper stands in the margin.
void ForeignNamesOnAPaperTest::TestBody() {
    Paper paper;
    ASSERT_NO_FATAL_FAILURE(paper_to_read.make(cast, paper));
    const QString& what = paper_to_read.what;
    SCOPED_TRACE(what.toStdString());
    const auto print = [&](const std::function<QString(const QString&)>& copy, const QString& file) {
        if (paper.parts.isEmpty()) return testing::print_html(copy(paper.html), file, paper.layout);
        QStringList parts;
        for (const QString& part : paper.parts) parts << copy(part);
        return testing::print_parts(parts, file, paper.layout);
    };
    const QString marked = download("marked.pdf"), plain = download("plain.pdf");
    ASSERT_TRUE(print([](const QString& html) { return html; }, marked));
    ASSERT_TRUE(print([&](const QString& html) { return with_plain_names(html, cast.typed); }, plain));
    testing::keep_pdf(marked, "foreign_names_" + QString(what).replace(' ', '_'));
    testing::keep_pdf(plain, "foreign_names_plain_" + QString(what).replace(' ', '_'));
    const int sheets = testing::pdf_page_count(marked);
    EXPECT_LE(sheets, testing::pdf_page_count(plain));
    const std::vector<testing::PdfWord> words = testing::pdf_words(marked),
                                        plain_words = testing::pdf_words(plain);

    // Its scale against its plain text's.
    std::map<QString, std::pair<std::vector<double>, std::vector<double>>> once;
    for (const auto* read : {&words, &plain_words})
        for (const auto& w : *read)
            if (w.page == 1 && foreign_part(w.text).isEmpty())
                (read == &words ? once[w.text].first : once[w.text].second).push_back(w.box.width());
    std::vector<double> scales;
    for (const auto& [text, widths] : once)
        if (widths.first.size() == 1 && widths.second.size() == 1 && widths.second.front() > 10)
            scales.push_back(widths.first.front() / widths.second.front());
    ASSERT_FALSE(scales.empty());
    std::nth_element(scales.begin(), scales.begin() + static_cast<std::ptrdiff_t>(scales.size() / 2),
                     scales.end());
    EXPECT_GE(scales[scales.size() / 2], 0.99) << "printed smaller than its plain text";

    // What is read of it: on a cover, not from the line of its notes' title
    // down, which a crowded cover hides.
    const auto read_of = [&](const std::vector<testing::PdfWord>& all) {
        std::vector<testing::PdfWord> out;
        std::map<int, double> hidden_from;
        for (const auto& w : all)
            if (!paper.from_the_line_of.isEmpty() && letters_of(w.text) == paper.from_the_line_of)
                hidden_from.emplace(w.page, w.box.top() - 2);
        for (const auto& w : all)
            if (!hidden_from.count(w.page) || w.box.top() < hidden_from[w.page]) out.push_back(w);
        return out;
    };
    const std::vector<testing::PdfWord> read = read_of(words);

    // Its letters against its plain text's: what the plain text prints
    // more, and what it prints less.
    std::map<QChar, int> count;
    const auto tally = [&](const std::vector<testing::PdfWord>& of, int by) {
        for (const auto& w : of)
            for (const QChar c : w.text)
                if (c.isLetterOrNumber()) count[c] += by;
    };
    tally(read, 1);
    tally(read_of(plain_words), -1);
    QString lost, more;
    for (const auto& [c, n] : count) (n < 0 ? lost : more) += QString(std::abs(n), c);
    EXPECT_TRUE(lost.isEmpty() && more.isEmpty())
        << "letters cut: «" << lost.toStdString() << "», letters more: «" << more.toStdString() << "»";

    // Each foreign word of a name: its pieces, and which runs of them a
    // printed word is.
    struct NameWord {
        QStringList pieces;
        std::set<std::pair<qsizetype, qsizetype>> printed;  // from, to
    };
    std::vector<NameWord> name_words;
    for (const std::size_t i : paper.people) {
        const DrawnPerson& p = cast.people[i];
        QStringList names;
        if (paper.names & PrintedNames::whole_name) names << p.first << p.last;
        if (paper.names & PrintedNames::last_name) names << p.last;
        if (paper.names & PrintedNames::father) names << p.father;
        for (const QString& name : names)
            for (const QString& word : name.split(QLatin1Char(' ')))
                if (!foreign_part(word).isEmpty()) name_words.push_back({pieces_of(word), {}});
    }
    for (const auto& w : read) {
        // A word is of a name where its letters stand in one (not the
        // address in a footer).
        const auto bare = [](QString text) {
            return text.remove(QLatin1Char('-')).remove(QLatin1Char('\''));
        };
        const QString foreign = foreign_part(w.text);
        if (foreign.isEmpty() ||
            std::none_of(name_words.begin(), name_words.end(), [&](const NameWord& name) {
                return bare(name.pieces.join(QString())).contains(bare(foreign));
            }))
            continue;
        bool a_name = false;
        for (NameWord& name : name_words)
            for (qsizetype from = 0; from < name.pieces.size(); ++from)
                for (qsizetype to = from + 1; to <= name.pieces.size(); ++to)
                    if (name.pieces.mid(from, to - from).join(QString()) == foreign) {
                        name.printed.insert({from, to});
                        a_name = true;
                    }
        EXPECT_TRUE(a_name) << "«" << w.text.toStdString() << "» on sheet " << w.page
                            << " is no run of a name's pieces, whole";
    }
    for (const NameWord& name : name_words) {
        // The pieces printed reach from its first to its end, the Persian
        // ones aside.
        std::set<qsizetype> reached = {0};
        for (qsizetype at = 0; at <= name.pieces.size(); ++at) {
            if (!reached.count(at)) continue;
            if (at < name.pieces.size() && name.pieces[at].isEmpty()) reached.insert(at + 1);
            for (const auto& [from, to] : name.printed)
                if (from == at) reached.insert(to);
        }
        EXPECT_TRUE(reached.count(name.pieces.size()))
            << name.pieces.join(QString()).toStdString() << " not read whole";
    }

    // Where its words lie.
    const QRectF sheet = QRectF(paper.layout.fullRect(QPageLayout::Point))
                             .marginsRemoved(paper.layout.margins(QPageLayout::Point))
                             .adjusted(-0.5, -0.5, 0.5, 0.5);
    constexpr int dpi = 100;
    const double px = dpi / 72.0;
    for (int page = 1; page <= sheets; ++page) {
        SCOPED_TRACE("sheet " + std::to_string(page));
        const QImage image = testing::pdf_page_image(marked, page, dpi, true);
        ASSERT_FALSE(image.isNull());
        std::vector<QRectF> frames;
        for (const QRectF& coarse : photos_on(image, dpi))
            frames.push_back(testing::drawn_frame(marked, coarse.adjusted(-1, -1, 1, 1), page));
        for (const double x : testing::printed_columns(image, dpi).x)
            EXPECT_TRUE(x >= sheet.left() && x <= sheet.right()) << "a rule at " << x << " pt, in the margin";
        const auto inked = [&](int x, int y) { return qGray(image.pixel(x, y)) < 220; };
        for (const auto& w : read) {
            if (w.page != page) continue;
            const std::string word = "«" + w.text.toStdString() + "»";
            // pdftotext reads no box of a picture of the emoji face.
            const bool symbols = std::any_of(w.text.begin(), w.text.end(), [](QChar c) {
                return c.isSurrogate() || c.category() == QChar::Symbol_Other;
            });
            EXPECT_TRUE(symbols || sheet.contains(w.box)) << word << " past the sheet's margin";
            for (const QRectF& frame : frames)
                EXPECT_FALSE(w.box.intersects(frame)) << word << " over a photo";
            if (foreign_part(w.text).isEmpty()) continue;
            for (const auto& v : read)
                if (&v != &w && v.page == page) {
                    const QRectF both = w.box.intersected(v.box);
                    EXPECT_FALSE(both.width() > 1 &&
                                 both.height() > 0.3 * std::min(w.box.height(), v.box.height()))
                        << word << " over «" << v.text.toStdString() << "»";
                }
            const int top = std::max(0, static_cast<int>((w.box.top() - w.box.height() / 2) * px)),
                      bottom = std::min(image.height() - 1,
                                        static_cast<int>((w.box.bottom() + w.box.height() / 2) * px));
            // Inside its box by a few points: a non-joiner after its letters
            // is read with a box of its own at the cell's edge.
            for (int x = static_cast<int>((w.box.left() + 3) * px); x < (w.box.right() - 3) * px; ++x) {
                int y = top;
                while (y <= bottom && inked(x, y)) ++y;
                if (y > bottom) {
                    ADD_FAILURE() << word << " across a rule at " << x / px << " pt";
                    break;
                }
            }
        }
    }
}

// Each paper a test of its own, as the main cast's are.
[[maybe_unused]] const bool each_foreign_paper_a_test = [] {
    for (const PaperToRead& paper : foreign_papers()) {
        std::string name = "AForeignNamePrintsOnItsPlannedLinesInsideItsRoom/";
        for (const QChar c : paper.what)
            if (c.isLetterOrNumber())
                name += c.toLatin1();
            else if (name.back() != '_')
                name += '_';
        ::testing::RegisterTest(
            "LongNamesOnPapersTest", name.c_str(), nullptr, nullptr, __FILE__, __LINE__,
            [&paper]() -> LongNamesOnPapersTest* { return new ForeignNamesOnAPaperTest(paper); });
    }
    return true;
}();

}  // namespace
}  // namespace tavirel
