#include "views/components/pdf/long_words.h"

#include <QStringView>

namespace tavirel {

namespace {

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

// Copies `text`, which holds no markup, to `out` with `chance` after every
// `longest` characters of a run without white space; an entity counts as
// one character where `entities`. A run begins with the text: the markup
// before it ends the one before. Where `at` is given, each chance's place
// in `text` goes to it instead, and nothing to `out`.
void put_text(QString* out, QStringView text, QStringView chance, int longest, bool entities,
              std::vector<qsizetype>* at = nullptr) {
    int run = 0;  // characters since the last space or break chance
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = text[i];
        if (c.isSpace() || c.unicode() == zero_width_space) {
            if (out) *out += c;
            ++i;
            run = 0;
            continue;
        }
        qsizetype length = c.isHighSurrogate() && i + 1 < n ? 2 : 1;
        if (entities && c == QLatin1Char('&')) {
            const qsizetype semicolon = text.indexOf(QLatin1Char(';'), i);
            if (semicolon > i && semicolon - i <= 10) length = semicolon - i + 1;
        }
        if (run == longest) {
            if (at) at->push_back(i);
            if (out) *out += chance;
            run = 0;
        }
        if (out) *out += text.mid(i, length);
        i += length;
        ++run;
    }
}

}  // namespace

QString with_breaks_in_long_words(const QString& html, int longest) {
    QString out;
    out.reserve(html.size() + html.size() / 256);
    const qsizetype n = html.size();
    for (qsizetype i = 0; i < n;) {
        if (html[i] == QLatin1Char('<')) {
            const qsizetype end = markup_end(html, i);
            out += QStringView(html).mid(i, end - i);
            i = end;
            continue;
        }
        qsizetype end = html.indexOf(QLatin1Char('<'), i);
        if (end < 0) end = n;
        put_text(&out, QStringView(html).mid(i, end - i), u"<wbr>", longest, true);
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
    put_text(nullptr, text, {}, longest, false, &at);
    return at;
}

}  // namespace tavirel
