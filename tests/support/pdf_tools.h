#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QString>
#include <QStringList>

namespace tavirel::testing {

// What a program prints on its standard output; it is given 30 s.
inline QString program_output(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF file as poppler's pdftotext reads it.
inline QString pdf_text(const QString& path) {
    return program_output(QStringLiteral("pdftotext"),
                          {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")});
}

// The same text with Arabic presentation forms folded to their letters (as
// Qt's printer writes them) and the bidi embedding marks removed.
inline QString pdf_plain_text(const QString& path) {
    QString text = pdf_text(path).normalized(QString::NormalizationForm_KC);
    for (const QChar mark : {QChar(0x202A), QChar(0x202B), QChar(0x202C), QChar(0x202D), QChar(0x202E)})
        text.remove(mark);
    return text;
}

// Starts an exporter and waits for its one `finished`; the paths it carried.
// The signal must not come before start() returns, when nobody could listen.
template <typename Exporter>
QStringList wait_finished(Exporter& e) {
    QSignalSpy spy(&e, &Exporter::finished);
    e.start();
    EXPECT_EQ(spy.count(), 0);
    if (spy.isEmpty()) spy.wait(90000);
    EXPECT_EQ(spy.count(), 1);
    return spy.isEmpty() ? QStringList() : spy[0][0].toStringList();
}

}  // namespace tavirel::testing
