/*
 * Prepares texts for a Persian interface: it swaps digits, lengthens words and keeps left-to-right
 * runs in one piece. The to_farsi_number() overloads all end in the QString one, and
 * isolated_runs_on_own_lines() combines unbreakable() with ltr_isolated().
 */
#include "views/components/farsi_text.h"

#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <string_view>

#include "models/support/number_format.h"

namespace tavirel {

// Shifts ASCII digits to the block starting at U+06F0, so '7' becomes U+06F7. Other characters,
// including digits of other scripts, stay as they are, and the length does not change.
QString to_farsi_number(const QString& text) {
    QString out = text;
    for (QChar& c : out) {
        const char16_t u = c.unicode();
        if (u >= u'0' && u <= u'9') c = QChar(char16_t(0x06F0 + (u - u'0')));
    }
    return out;
}

QString to_farsi_number(const std::string& text) { return to_farsi_number(QString::fromStdString(text)); }

QString qtext(const std::optional<std::string>& text) {
    return QString::fromStdString(text.value_or(std::string()));
}

QString to_farsi_number(const char* text) { return to_farsi_number(QString::fromUtf8(text)); }

QString to_farsi_number(double number) { return to_farsi_number(numfmt::real(number)); }

namespace {

// Persian letters that join to the letter after them.
bool is_stretchable(char32_t c) {
    static constexpr std::u32string_view letters = U"بپتثجچحخسشصضطظعغفقکگلمنهی";
    return letters.find(c) != std::u32string_view::npos;
}

// Inserts the filler once, after the first letter that joins onward: "رضا" is stretched after "ض",
// while "دارا" has no such letter and comes back unchanged. A count of zero or less adds nothing.
QString stretch_word(const QString& word, const QString& stretch_char, int stretch_count) {
    const QList<uint> cps = word.toUcs4();
    const auto* data = reinterpret_cast<const char32_t*>(cps.constData());
    for (qsizetype i = 0; i < cps.size(); ++i) {
        if (!is_stretchable(cps[i])) continue;
        return QString::fromUcs4(data, i + 1) + stretch_char.repeated(qMax(0, stretch_count)) +
               QString::fromUcs4(data + i + 1, cps.size() - i - 1);
    }
    return word;
}

}  // namespace

QString stretch_farsi_text(const QString& text, const QString& stretch_char, int stretch_count) {
    static const QRegularExpression whitespace(QStringLiteral("\\s+"));
    // Runs of whitespace collapse to one space in the result, and blanks at either end disappear.
    const QStringList words = text.split(whitespace, Qt::SkipEmptyParts);
    QStringList out;
    out.reserve(words.size());
    for (const QString& w : words) out << stretch_word(w, stretch_char, stretch_count);
    return out.join(QLatin1Char(' '));
}

QString ltr_isolated(const QString& text) { return QChar(0x2066) + text + QChar(0x2069); }

// A word joiner only where a line may break, as a joiner between two
// letters may part them where the font lacks it.
QString unbreakable(const QString& text) {
    QString held = text;
    for (QChar& c : held)
        if (c.category() == QChar::Separator_Space || c == QLatin1Char('\t')) c = QChar(0x00A0);
    QString out;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, held);
    qsizetype done = 0;
    // toNextBoundary() returns -1 when done, and the end of the text is excluded, so no joiner
    // trails the result. "a-b" may break after the hyphen and gets U+2060 there.
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < held.size(); at = breaks.toNextBoundary()) {
        out += held.mid(done, at - done) + QChar(0x2060);
        done = at;
    }
    return out + held.mid(done);
}

// The pattern also swallows the whitespace around a run, so the line breaks replace it. No break
// is added where the run opens or closes the message.
QString isolated_runs_on_own_lines(const QString& message) {
    static const QRegularExpression run(QStringLiteral("\\s*\u2066([^\u2069]*)\u2069\\s*"));
    QString out;
    qsizetype done = 0;
    for (auto it = run.globalMatch(message); it.hasNext();) {
        const auto m = it.next();
        out += message.mid(done, m.capturedStart() - done);
        if (m.capturedStart() > 0) out += QLatin1Char('\n');
        // The capture leaves out the isolate marks, so they are put back here.
        out += ltr_isolated(unbreakable(m.captured(1)));
        if (m.capturedEnd() < message.size()) out += QLatin1Char('\n');
        done = m.capturedEnd();
    }
    return out + message.mid(done);
}

}  // namespace tavirel
