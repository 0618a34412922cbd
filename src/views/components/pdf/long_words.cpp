#include "views/components/pdf/long_words.h"

#include <QStringView>
#include <utility>

namespace tavirel {

namespace {

constexpr char16_t non_joiner = 0x200C;

// Where the markup that starts at `at` (a '<') ends, past its closing '>':
// a comment through "-->", an element whose text is not markup (a style, a
// script, a title) through its closing tag.
qsizetype markup_end(const QString& html, qsizetype at) {
    const qsizetype n = html.size();
    if (QStringView(html).mid(at).startsWith(QLatin1String("<!--"))) {
        const qsizetype end = html.indexOf(QLatin1String("-->"), at + 4);
        return end < 0 ? n : end + 3;
    }
    const qsizetype close = html.indexOf(QLatin1Char('>'), at);
    if (close < 0) return n;
    for (const QLatin1String raw : {QLatin1String("style"), QLatin1String("script"), QLatin1String("title"),
                                    QLatin1String("textarea")}) {
        const QStringView name = QStringView(html).mid(at + 1, raw.size());
        const QChar after = at + 1 + raw.size() < n ? html[at + 1 + raw.size()] : QChar();
        if (name.compare(raw, Qt::CaseInsensitive) != 0 || (after != QLatin1Char('>') && !after.isSpace()))
            continue;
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

// Copies `text`, a page's text between two tags, to `out` with a <wbr> at
// each of the long-word chances of the text it writes.
void put_text(QString& out, QStringView text, int longest) {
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
    for (const qsizetype at : long_word_breaks(written, longest)) {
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
    for (const char* v : {"br", "wbr", "img", "hr", "col", "input", "meta", "link", "area", "base", "source"})
        if (name.compare(QLatin1String(v), Qt::CaseInsensitive) == 0) return false;
    return true;
}

}  // namespace

QString with_breaks_in_long_words(const QString& html, int longest) {
    QString out;
    out.reserve(html.size() + html.size() / 256);
    const qsizetype n = html.size();
    // How deep inside an element of planned lines the text stands.
    int planned_depth = 0;
    for (qsizetype i = 0; i < n;) {
        if (html[i] == QLatin1Char('<')) {
            const qsizetype end = markup_end(html, i);
            const QStringView tag = QStringView(html).mid(i, end - i);
            if (planned_depth > 0) {
                if (tag.startsWith(u"</"))
                    --planned_depth;
                else if (opens_element(tag))
                    ++planned_depth;
            } else if (opens_element(tag) && tag.contains(QLatin1Char(' ') + QLatin1String(planned_lines))) {
                planned_depth = 1;
            }
            out += tag;
            i = end;
            continue;
        }
        qsizetype end = html.indexOf(QLatin1Char('<'), i);
        if (end < 0) end = n;
        if (planned_depth > 0)
            out += QStringView(html).mid(i, end - i);
        else
            put_text(out, QStringView(html).mid(i, end - i), longest);
        i = end;
    }
    return out;
}

QString with_chances_in_long_words(const QString& text, int longest) {
    // Most texts have no word that long, and are measured as they are.
    const std::vector<qsizetype> at = long_word_breaks(text, longest);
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

std::vector<qsizetype> long_word_breaks(QStringView text, int longest) {
    std::vector<qsizetype> at;
    // Characters since the run began or its count began afresh, where that
    // was, and the last place since where the letters part unseen.
    int run = 0;
    qsizetype begun = 0, unseen = -1;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c.isSpace() || c.unicode() == zero_width_space) {
            ++i;
            run = 0;
            begun = i;
            unseen = -1;
            continue;
        }
        if (i > begun && parts_unseen(text, i)) unseen = i;
        if (run == longest) {
            // The count starts afresh at its chance.
            const qsizetype cut = unseen > begun ? unseen : i;
            at.push_back(cut);
            run = 0;
            for (qsizetype k = cut; k < i; ++k)
                if (!(text[k].isLowSurrogate() && k > cut && text[k - 1].isHighSurrogate())) ++run;
            begun = cut;
            unseen = -1;
        }
        i += c.isHighSurrogate() && i + 1 < n && text[i + 1].isLowSurrogate() ? 2 : 1;
        ++run;
    }
    return at;
}

bool parts_unseen(QStringView text, qsizetype at) {
    if (at <= 0 || at >= text.size()) return false;
    const QChar before = text[at - 1], after = text[at];
    const bool arabic = after.isLetter() && after.script() == QChar::Script_Arabic;
    if (before.unicode() == non_joiner) {
        // The font kerns some letters with the next across a non-joiner
        // too: «ر», «ز», «ژ» with any, «د», «ذ», «ی» with «ک», «گ».
        const QChar letter = at >= 2 ? text[at - 2] : QChar();
        if (!arabic) return true;
        if (QStringView(u"\u0631\u0632\u0698").contains(letter)) return false;
        return !QStringView(u"\u062F\u0630\u06CC\u0649").contains(letter) ||
               !QStringView(u"\u06A9\u06AF\u0643").contains(after);
    }
    // Letters that join nothing after them and that the font kerns with
    // nothing: «ر», «ز», «ژ» and «د» tuck under or kern with what follows.
    // An alef before «ل» may begin the ligature of «الله».
    return arabic && after.unicode() != 0x0644 &&
           QStringView(u"\u0627\u0622\u0623\u0625\u0648\u0624").contains(before);
}

}  // namespace tavirel
