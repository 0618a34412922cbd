#pragma once

#include <gtest/gtest.h>

#include <QProcess>
#include <QSignalSpy>
#include <QSize>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <vector>

namespace tavirel::testing {

// What a program prints on its standard output, once it has ended: on a
// loaded machine reading a long PDF takes what it takes, and the test's own
// time limit stops one that hangs.
inline QString program_output(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    p.waitForFinished(-1);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The text of a PDF file as poppler's pdftotext reads it; of one page
// (from 1) only when `page` is given.
inline QString pdf_text(const QString& path, int page = 0) {
    QStringList args = {QStringLiteral("-enc"), QStringLiteral("UTF-8"), path, QStringLiteral("-")};
    if (page > 0)
        args = QStringList{QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"),
                           QString::number(page)} +
               args;
    return program_output(QStringLiteral("pdftotext"), args);
}

// The same text with Arabic presentation forms folded to their letters (as
// Qt's printer writes them) and the bidi embedding marks, zero-width spaces
// and word joiners removed.
inline QString pdf_plain_text(const QString& path, int page = 0) {
    QString text = pdf_text(path, page).normalized(QString::NormalizationForm_KC);
    for (const QChar mark : {QChar(0x202A), QChar(0x202B), QChar(0x202C), QChar(0x202D), QChar(0x202E),
                             QChar(0x200B), QChar(0x2060)})
        text.remove(mark);
    return text;
}

// The pixel sizes of the images a PDF file embeds, as poppler's pdfimages
// lists them.
inline std::vector<QSize> pdf_image_sizes(const QString& path) {
    std::vector<QSize> sizes;
    const QStringList lines = program_output(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {  // after the two heading lines
        const QStringList columns = lines[i].simplified().split(QLatin1Char(' '));
        if (columns.size() > 4) sizes.emplace_back(columns[3].toInt(), columns[4].toInt());
    }
    return sizes;
}

// The names of the fonts a PDF file uses, as poppler's pdffonts lists them,
// without the subset prefix ("AAAAAA+").
inline QStringList pdf_font_names(const QString& path) {
    QStringList names;
    const QStringList lines =
        program_output(QStringLiteral("pdffonts"), {path}).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (qsizetype i = 2; i < lines.size(); ++i) {  // after the two heading lines
        const QString name = lines[i].section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        names << name.mid(name.indexOf(QLatin1Char('+')) + 1);
    }
    return names;
}

// Whether the PDF shows the program's default student picture (400 pixels
// high, cut to its frame's shape) or another picture as large.
inline bool pdf_has_photo(const QString& path) {
    const auto sizes = pdf_image_sizes(path);
    return std::any_of(sizes.begin(), sizes.end(), [](const QSize& s) { return s.height() >= 400; });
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
