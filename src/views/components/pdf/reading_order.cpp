#include "views/components/pdf/reading_order.h"

#include <QString>
#include <algorithm>

namespace tavirel {

namespace {

using D = QChar::Direction;

bool left_out(D d) {
    return d == D::DirBN || d == D::DirLRE || d == D::DirRLE || d == D::DirLRO || d == D::DirRLO ||
           d == D::DirPDF;
}

bool neutral(D d) {
    return d == D::DirON || d == D::DirWS || d == D::DirS || d == D::DirB || d == D::DirLRI ||
           d == D::DirRLI || d == D::DirFSI || d == D::DirPDI;
}

// A type's strong direction as the neutrals see it: numbers count as
// right to left.
D as_strong(D d) {
    if (d == D::DirL) return D::DirL;
    if (d == D::DirR || d == D::DirAL || d == D::DirEN || d == D::DirAN) return D::DirR;
    return D::DirON;
}

}  // namespace

bool left_out_of_order(QChar c) { return left_out(c.direction()); }

bool reads_from_the_right(QStringView text) {
    return std::none_of(text.begin(), text.end(),
                        [](QChar c) { return c.isSurrogate() || left_to_right_letter(c) || number_unit(c); });
}

std::vector<int> reading_levels(QStringView text, int paragraph) {
    return reading_levels(text, std::vector<bool>(static_cast<std::size_t>(text.size())), paragraph);
}

std::vector<int> reading_levels(QStringView text, const std::vector<bool>& box, int paragraph, bool counted) {
    const auto n = static_cast<std::size_t>(text.size());
    std::vector<int> levels(n, paragraph);
    const D embedding = paragraph % 2 ? D::DirR : D::DirL;

    // The units the algorithm reads (X9), each a code point's first unit.
    std::vector<D> t;
    std::vector<std::size_t> owner(n);  // the read unit each unit goes with
    std::vector<bool> boxed;            // per read unit
    for (std::size_t i = 0; i < n; ++i) {
        const QChar c = text[static_cast<qsizetype>(i)];
        D d = box.size() > i && box[i] ? D::DirON : c.direction();
        std::size_t width = 1;
        if (c.isHighSurrogate() && i + 1 < n && text[static_cast<qsizetype>(i + 1)].isLowSurrogate()) {
            d = QChar::direction(QChar::surrogateToUcs4(c, text[static_cast<qsizetype>(i + 1)]));
            width = 2;
        }
        if (left_out(d)) {
            owner[i] = t.empty() ? n : t.size() - 1;
            continue;
        }
        for (std::size_t k = 0; k < width; ++k) owner[i + k] = t.size();
        t.push_back(d);
        boxed.push_back(box.size() > i && box[i]);
        i += width - 1;
    }
    const std::size_t m = t.size();
    // A number reads by the strong letter before it; as the page counts a
    // line, not past a box.
    const auto strong_before = [&](std::size_t k) {
        while (k-- > 0) {
            if (t[k] == D::DirL || t[k] == D::DirR || t[k] == D::DirAL) return t[k];
            if (counted && boxed[k]) break;
        }
        return embedding;
    };

    // W1: a mark takes its letter's type.
    for (std::size_t k = 0; k < m; ++k) {
        if (t[k] != D::DirNSM) continue;
        const D before = k == 0 ? embedding : t[k - 1];
        t[k] = before == D::DirLRI || before == D::DirRLI || before == D::DirFSI || before == D::DirPDI
                   ? D::DirON
                   : before;
    }
    // W2, W3.
    for (std::size_t k = 0; k < m; ++k)
        if (t[k] == D::DirEN && strong_before(k) == D::DirAL) t[k] = D::DirAN;
    for (D& d : t)
        if (d == D::DirAL) d = D::DirR;
    // W4: one separator between two numbers of a kind.
    for (std::size_t k = 1; k + 1 < m; ++k) {
        if (t[k] == D::DirES && t[k - 1] == D::DirEN && t[k + 1] == D::DirEN) t[k] = D::DirEN;
        if (t[k] == D::DirCS && t[k - 1] == t[k + 1] && (t[k - 1] == D::DirEN || t[k - 1] == D::DirAN))
            t[k] = t[k - 1];
    }
    // W5: terminators beside a European number.
    for (std::size_t k = 0; k < m;) {
        if (t[k] != D::DirET) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < m && t[end] == D::DirET) ++end;
        if ((k > 0 && t[k - 1] == D::DirEN) || (end < m && t[end] == D::DirEN))
            for (std::size_t j = k; j < end; ++j) t[j] = D::DirEN;
        k = end;
    }
    // W6, W7.
    for (D& d : t)
        if (d == D::DirES || d == D::DirET || d == D::DirCS) d = D::DirON;
    for (std::size_t k = 0; k < m; ++k)
        if (t[k] == D::DirEN && strong_before(k) == D::DirL) t[k] = D::DirL;

    // N0 the page leaves out: a bracket reads as the neutrals around it,
    // «Van (Saint)» ending a right-to-left line with «)» on the left.

    // N1, N2: neutrals between two of one direction read as it, others as
    // the paragraph.
    for (std::size_t k = 0; k < m;) {
        if (!neutral(t[k])) {
            ++k;
            continue;
        }
        std::size_t end = k;
        while (end < m && neutral(t[end])) ++end;
        const D before = k == 0 ? embedding : as_strong(t[k - 1]);
        const D after = end == m ? embedding : as_strong(t[end]);
        const D set = before == after ? before : embedding;
        for (std::size_t j = k; j < end; ++j) t[j] = set;
        k = end;
    }

    // I1, I2.
    std::vector<int> read(m, paragraph);
    for (std::size_t k = 0; k < m; ++k) {
        if (paragraph % 2 == 0)
            read[k] += t[k] == D::DirR ? 1 : t[k] == D::DirAN || t[k] == D::DirEN ? 2 : 0;
        else
            read[k] += t[k] == D::DirL || t[k] == D::DirEN || t[k] == D::DirAN ? 1 : 0;
    }
    for (std::size_t i = 0; i < n; ++i) levels[i] = owner[i] < m ? read[owner[i]] : paragraph;
    return levels;
}

}  // namespace tavirel
