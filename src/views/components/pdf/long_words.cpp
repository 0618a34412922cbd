#include "views/components/pdf/long_words.h"

#include <QFont>
#include <QFontInfo>
#include <QGlyphRun>
#include <QRawFont>
#include <QStringView>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

#include "views/components/style/load_embedded_vazirmatn_font.h"

namespace tavirel {

namespace {

constexpr char16_t non_joiner = 0x200C;
constexpr char16_t alef = 0x0627, lam = 0x0644, tatweel = 0x0640, beh = 0x0628;

// The letters of LetterFace's table: the Arabic alphabet's, hamza and its
// seats, teh marbuta and alef maksura among them, and the Persian ones.
constexpr char16_t face_letters[] = {0x0621, 0x0622, 0x0623, 0x0624, 0x0625, 0x0626, 0x0627, 0x0628, 0x0629,
                                     0x062A, 0x062B, 0x062C, 0x062D, 0x062E, 0x062F, 0x0630, 0x0631, 0x0632,
                                     0x0633, 0x0634, 0x0635, 0x0636, 0x0637, 0x0638, 0x0639, 0x063A, 0x0641,
                                     0x0642, 0x0643, 0x0644, 0x0645, 0x0646, 0x0647, 0x0648, 0x0649, 0x064A,
                                     0x067E, 0x0686, 0x0698, 0x06A9, 0x06AF, 0x06C0, 0x06CC};
constexpr int face_size = static_cast<int>(std::size(face_letters));

// Each letter of U+0600 to U+06FF's place in the table, or -1.
constexpr std::array<signed char, 256> face_index = [] {
    std::array<signed char, 256> out{};
    out.fill(-1);
    for (int i = 0; i < face_size; ++i) out[face_letters[i] - 0x0600] = static_cast<signed char>(i);
    return out;
}();

int letter_index(QChar c) {
    const char16_t u = c.unicode();
    return u >= 0x0600 && u < 0x0700 ? face_index[u - 0x0600] : -1;
}

// Whether the letter at `i` joins the one before it, marks passed over:
// whether it takes its final (or medial) form.
bool joined_before(QStringView text, qsizetype i) {
    if (!joins_previous(text[i])) return false;
    for (qsizetype k = i - 1; k >= 0; --k)
        if (text[k].joiningType() != QChar::Joining_Transparent) return joins_next(text[k]);
    return false;
}
// Whether the letter at `i` joins the one after it: its initial form.
bool joined_after(QStringView text, qsizetype i) {
    if (!joins_next(text[i])) return false;
    for (qsizetype k = i + 1; k < text.size(); ++k)
        if (text[k].joiningType() != QChar::Joining_Transparent) return joins_previous(text[k]);
    return false;
}

// A text as the face shapes it on a line of its own, right to left: its
// glyphs with their pen positions, in 64ths of a pixel as the layout
// keeps them, and its advance.
struct Shaped {
    std::vector<std::tuple<qint64, qint64, quint32>> glyphs;  // x, y, glyph
    qint64 advance = 0;
};

qint64 in_64ths(double px) { return qRound64(px * 64); }

Shaped shaped(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    QTextOption option(Qt::AlignLeft | Qt::AlignAbsolute);
    option.setTextDirection(Qt::RightToLeft);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setNumColumns(static_cast<int>(text.size()));
    layout.endLayout();
    Shaped out;
    out.advance = in_64ths(line.horizontalAdvance());
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QList<quint32> glyphs = run.glyphIndexes();
        const QList<QPointF> at = run.positions();
        for (qsizetype k = 0; k < glyphs.size(); ++k)
            out.glyphs.emplace_back(in_64ths(at[k].x()), in_64ths(at[k].y()), glyphs[k]);
    }
    std::sort(out.glyphs.begin(), out.glyphs.end());
    return out;
}

// Whether `pair`, the texts `first` and `second` shaped as one, is set as
// they are set each alone: right to left, `second` begins the line.
bool set_alike(const Shaped& pair, const Shaped& first, const Shaped& second) {
    if (pair.advance != first.advance + second.advance) return false;
    std::vector<std::tuple<qint64, qint64, quint32>> apart = second.glyphs;
    for (const auto& [x, y, glyph] : first.glyphs) apart.emplace_back(x + second.advance, y, glyph);
    std::sort(apart.begin(), apart.end());
    return apart == pair.glyphs;
}

// Where the markup that starts at `at` (a '<') ends, past its closing '>':
// a comment through "-->", an element whose text is not markup (a style, a
// script, a title) through its closing tag.
qsizetype markup_end(const QString& html, qsizetype at) {
    const qsizetype n = html.size();
    if (at + 1 < n && html[at + 1] == u'!' && QStringView(html).mid(at).startsWith(QLatin1String("<!--"))) {
        const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
        return end < 0 ? n : end + 3;
    }
    const qsizetype close = html.indexOf(QLatin1Char('>'), at);
    if (close < 0) return n;
    // Each of those begins with «s» or «t».
    const QChar first = at + 1 < n ? html[at + 1].toCaseFolded() : QChar();
    if (first != u's' && first != u't') return close + 1;
    for (const QLatin1String raw : {QLatin1String("style"), QLatin1String("script"), QLatin1String("title"),
                                    QLatin1String("textarea")}) {
        const QChar after = at + 1 + raw.size() < n ? html[at + 1 + raw.size()] : QChar();
        if (after != QLatin1Char('>') && !after.isSpace()) continue;
        if (QStringView(html).mid(at + 1, raw.size()).compare(raw, Qt::CaseInsensitive) != 0) continue;
        const qsizetype end = html.indexOf(QLatin1String("</") + raw, close, Qt::CaseInsensitive);
        if (end < 0) return n;
        const qsizetype end_close = html.indexOf(QLatin1Char('>'), end);
        return end_close < 0 ? n : end_close + 1;
    }
    return close + 1;
}

// The character an entity (from '&' through ';') writes: a named one of
// those the page's texts hold, or one by its number; else one that is no
// letter.
QString written_by(QStringView entity) {
    const QStringView name = entity.mid(1, entity.size() - 2);
    static const std::pair<QLatin1String, char16_t> named[] = {
        {QLatin1String("amp"), u'&'},    {QLatin1String("lt"), u'<'},    {QLatin1String("gt"), u'>'},
        {QLatin1String("quot"), u'"'},   {QLatin1String("apos"), u'\''}, {QLatin1String("nbsp"), 0x00A0},
        {QLatin1String("zwnj"), 0x200C}, {QLatin1String("zwj"), 0x200D},
    };
    for (const auto& [n, c] : named)
        if (name == n) return QString(QChar(c));
    if (name.startsWith(u'#')) {
        bool ok = false;
        const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
        const char32_t code = name.mid(hex ? 2 : 1).toUInt(&ok, hex ? 16 : 10);
        if (ok && code > 0 && code <= 0x10FFFF && !QChar::isSurrogate(code))
            return QString::fromUcs4(&code, 1);
    }
    return QString(QChar(QChar::ReplacementCharacter));
}

// Whether `text`, a page's text between two tags, is no longer than the
// count, or of no entity and no run longer than it, as most are: it gets
// no chance.
bool takes_no_chance(QStringView text, int longest) {
    if (text.size() <= longest) return true;
    if (text.contains(u'&')) return false;
    int run = 0;
    for (const QChar c : text) {
        // A Persian letter is no blank: asked first, as most are.
        const bool arabic = c.unicode() >= 0x0600 && c.unicode() <= 0x06FF;
        run = !arabic && (c.isSpace() || c.unicode() == zero_width_space) ? 0 : run + 1;
        if (run > longest) return false;
    }
    return true;
}

// Copies `text`, a page's text between two tags that takes a chance
// (takes_no_chance), to `out` with a <wbr> at each of the long-word
// chances of the text it writes.
void put_text(QString& out, QStringView text, int longest, const LetterFace& face) {
    // What it writes, an entity as its character, and where each character
    // of that begins in `text`.
    QString written;
    std::vector<qsizetype> begins;
    const qsizetype n = text.size();
    written.reserve(n);
    begins.reserve(static_cast<std::size_t>(n));
    for (qsizetype i = 0; i < n;) {
        qsizetype length = 1;
        if (text[i] == u'&') {
            const qsizetype semicolon = text.indexOf(u';', i);
            if (semicolon > i && semicolon - i <= 10) length = semicolon - i + 1;
        }
        const qsizetype before = written.size();
        if (length > 1)
            written += written_by(text.mid(i, length));
        else
            written += text[i];
        begins.insert(begins.end(), static_cast<std::size_t>(written.size() - before), i);
        i += length;
    }
    qsizetype cut = 0;
    for (const qsizetype at : long_word_breaks(written, longest, face)) {
        const qsizetype to = begins[static_cast<std::size_t>(at)];
        out += text.mid(cut, to - cut);
        out += QLatin1String("<wbr>");
        cut = to;
    }
    out += text.mid(cut);
}

// Whether `tag` opens an element that holds text and has a closing tag:
// no comment, no closing tag, none of the void elements.
bool opens_element(QStringView tag) {
    if (tag.size() < 3 || tag[1] == u'/' || tag[1] == u'!' || tag.endsWith(u"/>")) return false;
    qsizetype name_end = 1;
    while (name_end < tag.size() && tag[name_end].isLetterOrNumber()) ++name_end;
    const QStringView name = tag.mid(1, name_end - 1);
    for (const QLatin1String v :
         {QLatin1String("br"), QLatin1String("wbr"), QLatin1String("img"), QLatin1String("hr"),
          QLatin1String("col"), QLatin1String("input"), QLatin1String("meta"), QLatin1String("link"),
          QLatin1String("area"), QLatin1String("base"), QLatin1String("source")})
        if (name.size() == v.size() && name[0].toCaseFolded() == QLatin1Char(v.front()) &&
            name.compare(v, Qt::CaseInsensitive) == 0)
            return false;
    return true;
}

}  // namespace

namespace {

// The attribute that marks an element of planned lines.
constexpr QStringView planned_attribute = u"data-planned";

// What keeps a planned line whole.
constexpr QStringView line_style = u"white-space: nowrap";

// The opening tag of a `tag` element of planned lines in `style`.
QString planned_element(QLatin1String tag, QStringView style) {
    const QLatin1String open("<"), styled(" style=\""), close("\" ");
    QString box;
    box.reserve(open.size() + tag.size() + styled.size() + style.size() + close.size() +
                planned_attribute.size() + 1);
    box.append(open)
        .append(tag)
        .append(styled)
        .append(style)
        .append(close)
        .append(planned_attribute)
        .append(QLatin1Char('>'));
    return box;
}

}  // namespace

QString planned_box(QStringView style) { return planned_element(QLatin1String("span"), style); }

const QString& planned_line_box() {
    static const QString box = planned_box(line_style);
    return box;
}

QString planned_cell(const QString& content) {
    static const QString cell = planned_element(QLatin1String("td"), line_style);
    const QString& line = planned_line_box();
    static const QLatin1String line_end("</span>");
    if (content.startsWith(line) && content.endsWith(line_end)) {
        const QStringView inside =
            QStringView(content).mid(line.size(), content.size() - line.size() - line_end.size());
        if (!inside.contains(u'<')) {
            QString out;
            out.reserve(cell.size() + inside.size() + 5);
            return out.append(cell).append(inside).append(QLatin1String("</td>"));
        }
    }
    return QStringLiteral("<td>") + content + QStringLiteral("</td>");
}

bool opens_planned_box(QStringView tag) {
    // The attribute's name, not a value that holds its letters; looked for
    // first, as few tags hold it.
    for (qsizetype at = tag.indexOf(planned_attribute); at > 0; at = tag.indexOf(planned_attribute, at + 1)) {
        const qsizetype after = at + planned_attribute.size();
        if (tag[at - 1] == u' ' && after < tag.size() &&
            (tag[after] == u'>' || tag[after] == u' ' || tag[after] == u'=' || tag[after] == u'/'))
            return opens_element(tag);
    }
    return false;
}

bool arabic_letter(QChar c) { return c.isLetter() && c.script() == QChar::Script_Arabic; }

bool joins_next(QChar c) {
    const auto t = c.joiningType();
    return t == QChar::Joining_Dual || t == QChar::Joining_Causing;
}

bool joins_previous(QChar c) {
    const auto t = c.joiningType();
    return t == QChar::Joining_Dual || t == QChar::Joining_Right || t == QChar::Joining_Causing;
}

QString with_breaks_in_long_words(const QString& html, int longest, const LetterFace& face) {
    QString out;
    const qsizetype n = html.size();
    // What is copied as it stands is copied a stretch at a time, from
    // `copied` up to where a text takes a chance; a page with none, as most
    // are, is given back as it is.
    qsizetype copied = 0;
    // How deep inside an element of planned lines the text stands, and the
    // next place the attribute that opens one is written: only a tag that
    // holds it is asked whether it opens one.
    int planned_depth = 0;
    qsizetype marked = html.indexOf(planned_attribute);
    for (qsizetype i = 0; i < n;) {
        if (html[i] == QLatin1Char('<')) {
            const qsizetype end = markup_end(html, i);
            const QStringView tag = QStringView(html).mid(i, end - i);
            if (marked >= 0 && marked < i) marked = html.indexOf(planned_attribute, i);
            if (planned_depth > 0) {
                if (tag.size() > 1 && tag[1] == u'/')
                    --planned_depth;
                else if (opens_element(tag))
                    ++planned_depth;
            } else if (marked >= 0 && marked < end && opens_planned_box(tag)) {
                planned_depth = 1;
            }
            if (marked >= 0 && marked < end) marked = html.indexOf(planned_attribute, end);
            i = end;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && html[end] != u'<') ++end;
        const QStringView text = QStringView(html).mid(i, end - i);
        if (planned_depth == 0 && !takes_no_chance(text, longest)) {
            QString put;
            put_text(put, text, longest, face);
            if (put.size() != text.size()) {
                if (out.isNull()) out.reserve(n + n / 256);
                out += QStringView(html).mid(copied, i - copied);
                out += put;
                copied = end;
            }
        }
        i = end;
    }
    if (copied == 0) return html;
    out += QStringView(html).mid(copied);
    return out;
}

QString with_chances_in_long_words(const QString& text, int longest, const LetterFace& face) {
    // Most texts have no word that long, and are measured as they are.
    const std::vector<qsizetype> at = long_word_breaks(text, longest, face);
    if (at.empty()) return text;
    QString out;
    out.reserve(text.size() + static_cast<qsizetype>(at.size()));
    qsizetype cut = 0;
    for (const qsizetype a : at) {
        out += QStringView(text).mid(cut, a - cut);
        out += QChar(zero_width_space);
        cut = a;
    }
    out += QStringView(text).mid(cut);
    return out;
}

std::vector<qsizetype> long_word_breaks(QStringView text, int longest, const LetterFace& face) {
    std::vector<qsizetype> at;
    // Characters since the run began or its count began afresh, and the
    // first place a chance may stand at since: the places are read back
    // from where the count ends, only where it does, as most runs are
    // shorter than the count.
    int run = 0;
    qsizetype from = 1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c.isSpace() || c.unicode() == zero_width_space) {
            ++i;
            run = 0;
            from = i + 1;
            continue;
        }
        const qsizetype step = c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate() ? 2 : 1;
        if (run == longest) {
            // The count starts afresh at its chance: the last place from
            // `from` to here where the letters part unseen, else here.
            qsizetype cut = i;
            for (qsizetype k = i; k >= from; --k)
                if (!(text[k].isLowSurrogate() && text[k - 1].isHighSurrogate()) &&
                    parts_unseen(text, k, face)) {
                    cut = k;
                    break;
                }
            at.push_back(cut);
            run = 0;
            for (qsizetype k = cut; k < i; ++k)
                if (!(text[k].isLowSurrogate() && k > cut && text[k - 1].isHighSurrogate())) ++run;
            from = i + step;
        }
        i += step;
        ++run;
    }
    return at;
}

// The table: the face at a size where the layout's 64ths of a pixel tell
// every unit of it apart, alone (no other font's letters), its outlines as
// drawn; and per letter before a place, with and without a non-joiner after
// it, and letter after it, a bit for each of the four forms the two letters
// beside the place may take, set where the face sets them alike, each
// worked out the first time it is asked for: a page asks for few of them.
struct LetterFace::Table {
    QFont face;
    // What stands beside a letter to set it in its joined forms.
    QString joiner;
    std::array<bool, face_size> has{};
    // Whether `has` and `joiner` are read: on the first asking, as most
    // papers ask for no pair at all.
    bool read = false;
    // A pair's four bits, and above them which of the four are known.
    std::array<std::atomic<std::uint8_t>, 2 * face_size * face_size> pairs{};
    std::mutex filling;
    // The letters as they are set beside a place, each shaped once: before
    // it, alone and in its final form, with and without a non-joiner after
    // it; after it, alone and in its initial form.
    std::map<std::tuple<int, bool, bool>, Shaped> before_shaped;
    std::map<std::pair<int, bool>, Shaped> after_shaped;

    bool alike(int before, bool final, int after, bool initial, bool across);
    // The same, `filling` held: a form that is another's is read as that.
    bool known_alike(int before, bool final, int after, bool initial, bool across);
};

bool LetterFace::Table::alike(int b, bool final, int a, bool initial, bool across) {
    const std::uint8_t known =
        pairs[static_cast<std::size_t>(((across ? face_size : 0) + b) * face_size + a)].load(
            std::memory_order_acquire);
    const int form = (final ? 2 : 0) + (initial ? 1 : 0);
    if ((known >> (4 + form)) & 1) return (known >> form) & 1;
    const std::lock_guard lock(filling);
    return known_alike(b, final, a, initial, across);
}

bool LetterFace::Table::known_alike(int b, bool final, int a, bool initial, bool across) {
    std::atomic<std::uint8_t>& pair =
        pairs[static_cast<std::size_t>(((across ? face_size : 0) + b) * face_size + a)];
    const int form = (final ? 2 : 0) + (initial ? 1 : 0);
    const std::uint8_t known = pair.load(std::memory_order_relaxed);
    if ((known >> (4 + form)) & 1) return (known >> form) & 1;
    if (!read) {
        const QRawFont raw = QRawFont::fromFont(face);
        joiner = QChar(raw.supportsCharacter(QChar(tatweel)) ? tatweel : beh);
        for (int k = 0; k < face_size; ++k)
            has[static_cast<std::size_t>(k)] = raw.supportsCharacter(QChar(face_letters[k]));
        read = true;
    }
    const QChar before(face_letters[b]), after(face_letters[a]);
    bool bit = false;
    if ((!across && joins_next(before)) || !has[static_cast<std::size_t>(b)] ||
        !has[static_cast<std::size_t>(a)]) {
        // Never alike.
    } else if (final && !joins_previous(before)) {
        // A letter that joins nothing before it, or after it, has no other
        // form to set.
        bit = known_alike(b, false, a, initial, across);
    } else if (initial && !joins_next(after)) {
        bit = known_alike(b, final, a, false, across);
    } else {
        const QString apart = across ? QString(QChar(non_joiner)) : QString();
        const QString left = (final ? joiner : QString()) + before + apart,
                      right = after + (initial ? joiner : QString());
        auto first = before_shaped.find({b, final, across});
        if (first == before_shaped.end())
            first = before_shaped.emplace(std::tuple(b, final, across), shaped(left, face)).first;
        auto second = after_shaped.find({a, initial});
        if (second == after_shaped.end())
            second = after_shaped.emplace(std::pair(a, initial), shaped(right, face)).first;
        bit = set_alike(shaped(left + right, face), first->second, second->second);
    }
    pair.store(static_cast<std::uint8_t>(pair.load(std::memory_order_relaxed) | (1 << (4 + form)) |
                                         (bit ? 1 << form : 0)),
               std::memory_order_release);
    return bit;
}

LetterFace::LetterFace(const QFont& font) : table_(std::make_unique<Table>()) {
    Table& t = *table_;
    t.face = font;
    t.face.setPixelSize(2048);
    t.face.setHintingPreference(QFont::PreferNoHinting);
    t.face.setStyleStrategy(QFont::NoFontMerging);
    t.face.setKerning(true);
}

LetterFace::~LetterFace() = default;

const LetterFace& LetterFace::shipped() {
    static const LetterFace face(load_vazirmatn_font_from_file());
    return face;
}

const LetterFace& LetterFace::of(const QFont& font) {
    static std::mutex guard;
    static std::map<std::tuple<QString, int, bool>, std::unique_ptr<const LetterFace>> faces;
    const QFontInfo info(font);
    const std::tuple key(info.family(), static_cast<int>(info.weight()), info.italic());
    const std::lock_guard lock(guard);
    auto found = faces.find(key);
    if (found == faces.end())
        found = faces.emplace(key, std::unique_ptr<const LetterFace>(new LetterFace(font))).first;
    return *found->second;
}

bool LetterFace::alike(QChar before, bool final, QChar after, bool initial, bool across) const {
    const int b = letter_index(before), a = letter_index(after);
    if (b < 0 || a < 0) return false;
    return table_->alike(b, final, a, initial, across);
}

bool parts_unseen(QStringView text, qsizetype at, const LetterFace& face) {
    if (at <= 0 || at >= text.size()) return false;
    const QChar before = text[at - 1], after = text[at];
    const bool arabic = arabic_letter(after);
    if (before.unicode() == non_joiner) {
        // The face may kern the letter before a non-joiner with the next.
        const QChar letter = at >= 2 ? text[at - 2] : QChar();
        if (!arabic || !arabic_letter(letter)) return true;
        return face.alike(letter, joined_before(text, at - 2), after, joined_after(text, at), true);
    }
    // An alef before «ل» may begin the ligature of «الله».
    if (!arabic || joins_next(before) || (before.unicode() == alef && after.unicode() == lam)) return false;
    return face.alike(before, joined_before(text, at - 1), after, joined_after(text, at), false);
}

}  // namespace tavirel
