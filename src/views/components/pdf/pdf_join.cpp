#include "views/components/pdf/pdf_join.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace tavirel {

namespace {

struct Part {
    QByteArray data;
    QByteArray header;
    // Offset of each object by number; 0 for the free entry.
    std::vector<qint64> offsets;
    qint64 xref = 0;
    int root_pages = 0;
    int info = 0;
    int page_count = 0;
};

[[noreturn]] void bad(const QString& file, const char* why) {
    throw std::runtime_error((file + QStringLiteral(": ") + QLatin1String(why)).toStdString());
}

std::optional<int> reference(const QByteArray& text, const char* key) {
    const QRegularExpression pattern(QLatin1String(key) + QStringLiteral("\\s+(\\d+)\\s+0\\s+R"));
    const auto m = pattern.match(QString::fromLatin1(text));
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1).toInt();
}

// The bytes of object `n`: from its offset to the next object's or the
// cross-reference table.
QByteArray object_bytes(const Part& part, int n, const std::vector<qint64>& sorted) {
    const qint64 from = part.offsets[n];
    const auto next = std::upper_bound(sorted.begin(), sorted.end(), from);
    const qint64 to = next == sorted.end() ? part.xref : *next;
    return part.data.mid(from, to - from);
}

Part read_part(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) bad(file, "cannot be read");
    Part part;
    part.data = f.readAll();
    const QByteArray& d = part.data;
    if (!d.startsWith("%PDF-")) bad(file, "not a PDF file");
    const qsizetype start = d.lastIndexOf("startxref");
    if (start < 0) bad(file, "no startxref");
    bool ok = false;
    part.xref = d.mid(start + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || part.xref <= 0 || part.xref >= d.size() || d.mid(part.xref, 4) != "xref")
        bad(file, "no cross-reference table");
    // "xref", then one section "0 N", then N entries.
    qsizetype at = d.indexOf('\n', part.xref) + 1;
    const qsizetype line_end = d.indexOf('\n', at);
    const QList<QByteArray> section = d.mid(at, line_end - at).trimmed().split(' ');
    if (section.size() != 2 || section[0] != "0") bad(file, "cross-reference table of another shape");
    const int count = section[1].toInt(&ok);
    if (!ok || count < 2) bad(file, "cross-reference table of another shape");
    at = line_end + 1;
    part.offsets.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        const qsizetype end = d.indexOf('\n', at);
        if (end < 0) bad(file, "cross-reference table cut short");
        const QByteArray entry = d.mid(at, end - at).trimmed();
        at = end + 1;
        if (i == 0) continue;
        if (!entry.endsWith('n')) bad(file, "free object in use");
        part.offsets[static_cast<std::size_t>(i)] = entry.left(10).toLongLong(&ok);
        if (!ok || part.offsets[static_cast<std::size_t>(i)] <= 0 ||
            part.offsets[static_cast<std::size_t>(i)] >= part.xref)
            bad(file, "object outside the file");
    }
    const qsizetype trailer = d.indexOf("trailer", at - 1);
    if (trailer < 0) bad(file, "no trailer");
    const QByteArray trailer_text = d.mid(trailer, start - trailer);
    const auto root = reference(trailer_text, "/Root");
    if (!root || *root <= 0 || *root >= count) bad(file, "no catalog");
    part.info = reference(trailer_text, "/Info").value_or(0);
    std::vector<qint64> sorted(part.offsets.begin() + 1, part.offsets.end());
    std::sort(sorted.begin(), sorted.end());
    // The version line and the line of high bytes that marks binary content.
    part.header = d.left(sorted.front() <= 64 ? sorted.front() : d.indexOf('\n') + 1);
    for (int n = 1; n < count; ++n)
        if (!object_bytes(part, n, sorted).startsWith(QByteArray::number(n) + " 0 obj"))
            bad(file, "object not where the table says");
    const auto pages = reference(object_bytes(part, *root, sorted), "/Pages");
    if (!pages || *pages <= 0 || *pages >= count) bad(file, "no tree of pages");
    part.root_pages = *pages;
    const QByteArray tree = object_bytes(part, *pages, sorted);
    const auto m = QRegularExpression(QStringLiteral("/Count\\s+(\\d+)")).match(QString::fromLatin1(tree));
    if (!m.hasMatch() || tree.contains("/Parent")) bad(file, "no tree of pages");
    part.page_count = m.captured(1).toInt();
    return part;
}

// Object `n` of a part numbered from `base` on: its own number and every
// reference outside its stream moved; the stream's bytes stay as they are.
QByteArray renumbered(const QByteArray& object, int base, const QByteArray& extra_entry) {
    qsizetype body_end = object.indexOf("stream\n");
    const qsizetype crlf = object.indexOf("stream\r\n");
    if (crlf >= 0 && (body_end < 0 || crlf < body_end)) body_end = crlf;
    if (body_end < 0) body_end = object.size();
    QString head = QString::fromLatin1(object.left(body_end));
    static const QRegularExpression own(QStringLiteral("^(\\d+) 0 obj"));
    static const QRegularExpression ref(QStringLiteral("(?<![\\d.])(\\d+) 0 R(?![A-Za-z])"));
    QString out;
    const auto first = own.match(head);
    out += QString::number(first.captured(1).toInt() + base) + QStringLiteral(" 0 obj");
    qsizetype from = first.capturedEnd();
    if (!extra_entry.isEmpty()) {
        const qsizetype dict = head.indexOf(QStringLiteral("<<"), from);
        out += head.mid(from, dict + 2 - from) + QString::fromLatin1(extra_entry);
        from = dict + 2;
    }
    auto it = ref.globalMatch(head, from);
    while (it.hasNext()) {
        const auto m = it.next();
        out += head.mid(from, m.capturedStart() - from);
        out += QString::number(m.captured(1).toInt() + base) + QStringLiteral(" 0 R");
        from = m.capturedEnd();
    }
    out += head.mid(from);
    return out.toLatin1() + object.mid(body_end);
}

}  // namespace

bool join_pdf_files(const QStringList& files, const QString& out, QString* error) {
    try {
        if (files.isEmpty()) throw std::runtime_error("nothing to join");
        // A file named again (its pages repeated) is read once.
        std::vector<Part> parts;
        std::map<QString, std::size_t> first;
        for (const QString& file : files) {
            const auto seen = first.find(file);
            if (seen != first.end()) {
                Part again = parts[seen->second];
                parts.push_back(std::move(again));
                continue;
            }
            first.emplace(file, parts.size());
            parts.push_back(read_part(file));
        }
        int total_objects = 0;
        for (const Part& p : parts) total_objects += static_cast<int>(p.offsets.size()) - 1;
        const int tree = total_objects + 1;
        const int catalog = total_objects + 2;

        QSaveFile file(out);
        if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write " + out.toStdString());
        QByteArray written = parts.front().header;
        std::vector<qint64> offsets;
        offsets.reserve(static_cast<std::size_t>(catalog));
        QByteArray kids;
        int pages = 0;
        int info = 0;
        int base = 0;
        for (const Part& part : parts) {
            std::vector<qint64> sorted(part.offsets.begin() + 1, part.offsets.end());
            std::sort(sorted.begin(), sorted.end());
            for (int n = 1; n < static_cast<int>(part.offsets.size()); ++n) {
                offsets.push_back(written.size());
                const QByteArray parent =
                    n == part.root_pages ? "/Parent " + QByteArray::number(tree) + " 0 R\n" : QByteArray();
                QByteArray object = renumbered(object_bytes(part, n, sorted), base, parent);
                if (!object.endsWith('\n')) object += '\n';
                written += object;
            }
            kids += (kids.isEmpty() ? "" : " ") + QByteArray::number(part.root_pages + base) + " 0 R";
            pages += part.page_count;
            if (!info && part.info) info = part.info + base;
            base += static_cast<int>(part.offsets.size()) - 1;
        }
        offsets.push_back(written.size());
        written += QByteArray::number(tree) + " 0 obj\n<</Type /Pages\n/Count " + QByteArray::number(pages) +
                   "\n/Kids [" + kids + "]>>\nendobj\n";
        offsets.push_back(written.size());
        written += QByteArray::number(catalog) + " 0 obj\n<</Type /Catalog\n/Pages " +
                   QByteArray::number(tree) + " 0 R>>\nendobj\n";
        const qint64 xref = written.size();
        written += "xref\n0 " + QByteArray::number(catalog + 1) + "\n0000000000 65535 f \n";
        for (qint64 offset : offsets)
            written += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
        written += "trailer\n<</Size " + QByteArray::number(catalog + 1) + "\n/Root " +
                   QByteArray::number(catalog) + " 0 R" +
                   (info ? "\n/Info " + QByteArray::number(info) + " 0 R" : QByteArray()) +
                   ">>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF";
        if (file.write(written) != written.size() || !file.commit())
            throw std::runtime_error("cannot write " + out.toStdString());
        return true;
    } catch (const std::exception& e) {
        if (error) *error = QString::fromUtf8(e.what());
        return false;
    }
}

}  // namespace tavirel
