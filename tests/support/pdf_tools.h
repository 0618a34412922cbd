#pragma once

#include <QProcess>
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

}  // namespace tavirel::testing
