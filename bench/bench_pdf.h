#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace tavirel::bench {

// Pages of the files as pdfinfo counts them; 0 without it.
inline int pdf_pages(const QStringList& files) {
    int pages = 0;
    for (const auto& f : files) {
        QProcess p;
        p.start(QStringLiteral("pdfinfo"), {f});
        p.waitForFinished(30000);
        const auto m = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)"))
                           .match(QString::fromUtf8(p.readAllStandardOutput()));
        if (m.hasMatch()) pages += m.captured(1).toInt();
    }
    return pages;
}

}  // namespace tavirel::bench
