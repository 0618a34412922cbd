/*
 * Checks that a text becomes a QR picture of the right size, is written as a PNG when a file name
 * is given, and throws when it cannot be encoded or saved. generate_qr returns either the picture
 * or the name of the written file, and the tests pick the one they expect out of that variant.
 * Where the machine has a QR reader, the written files are also decoded and compared with the
 * text; without one, those tests are skipped after their other checks.
 */
#include "utils/qr_code_generator.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace tavirel {
namespace {

QImage picture(const QRCodeGenerator& g, const std::string& text) {
    // std::get throws if a file name came back, so a wrong kind of result fails the test.
    return std::get<QImage>(g.generate_qr(text));
}

// What a QR reader finds in the picture file, as raw bytes.
std::optional<QByteArray> read_back(const QString& file) {
    QString reader = QStandardPaths::findExecutable("zbarimg");
    // No value means that no reader is installed, which is different from a reader that finds
    // nothing and gives empty bytes.
    if (reader.isEmpty()) return std::nullopt;
    QProcess p;
    // Binary mode keeps the reader from converting the bytes to another character set, which
    // matters for the Persian text.
    p.start(reader, {"--raw", "-q", "-Sbinary", file});
    p.waitForFinished(20000);
    return p.readAllStandardOutput();
}

TEST(QRCodeGenerator, LevelNamesInAnyCaseAndMForAnythingElse) {
    EXPECT_EQ(QRCodeGenerator(10, 4, "q").error_correction, QRCodeGenerator::Level::Q);
    EXPECT_EQ(QRCodeGenerator(10, 4, "h").error_correction, QRCodeGenerator::Level::H);
    EXPECT_EQ(QRCodeGenerator(10, 4, "L").error_correction, QRCodeGenerator::Level::L);
    EXPECT_EQ(QRCodeGenerator(10, 4, "X").error_correction, QRCodeGenerator::Level::M);
    QRCodeGenerator d;
    EXPECT_EQ(d.box_size, 10);
    EXPECT_EQ(d.border, 4);
    EXPECT_EQ(d.error_correction, QRCodeGenerator::Level::M);
}

TEST(QRCodeGenerator, PictureSizeFollowsModulesBorderAndBox) {
    QRCodeGenerator g(2);
    QImage small = picture(g, "1234");
    EXPECT_EQ(small.size(), QSize(58, 58));  // version 1: (21 + 8) x 2
    EXPECT_EQ(small.pixel(0, 0), qRgb(255, 255, 255));
    // The border is 4 modules of 2 pixels, so the symbol itself starts at pixel 8.
    EXPECT_EQ(small.pixel(8, 8), qRgb(0, 0, 0));      // corner of the finder pattern
    EXPECT_EQ(picture(g, "").size(), QSize(58, 58));  // an empty text is a symbol too
    QImage longer = picture(g, std::string(200, 'x'));
    EXPECT_GT(longer.width(), small.width());
    std::string text(60, 'a');
    // Level H spends more of the symbol on error correction, so the same text may need a larger
    // symbol than at M but not a smaller one.
    EXPECT_GE(picture(QRCodeGenerator(2, 4, "H"), text).width(),
              picture(QRCodeGenerator(2, 4, "M"), text).width());
}

TEST(QRCodeGenerator, WritesAPngThatReadsBackAsTheText) {
    QTemporaryDir dir;
    std::string file = dir.filePath("qr_0012345.png").toStdString();
    const std::string text = "نام: علی رضایی\nنام پدر: محمد\nکلاس: ده\u200cیک\nکد دانش\u200cآموز: 0012345";
    QRCodeGenerator g(2);
    auto result = g.generate_qr("first picture", file);
    EXPECT_EQ(std::get<std::string>(result), file);
    EXPECT_EQ(std::get<std::string>(g.generate_qr(text, file)), file);  // the second replaces the first
    QImage written(QString::fromStdString(file), "PNG");
    ASSERT_FALSE(written.isNull());
    // QImage counts different pixel formats as unequal, and reading a PNG may choose another one,
    // so the fresh picture is converted first.
    EXPECT_EQ(written, picture(g, text).convertToFormat(written.format()));
    auto back = read_back(QString::fromStdString(file));
    if (!back) GTEST_SKIP() << "no QR reader on this machine";
    // The reader ends its output with a line break, which the trimming removes; the text has no
    // blanks at its ends to lose.
    EXPECT_EQ(back->trimmed(), QByteArray::fromStdString(text));
}

// Up to the largest symbol's byte capacity every text gets a symbol, also
// one whose short runs of digits the encoder's own choice of modes would
// make longer than plain bytes.
TEST(QRCodeGenerator, EveryTextWithinTheByteCapacityGetsASymbol) {
    // Repeats a seven-byte block until the length is reached and then cuts to the exact size: 10
    // bytes grow to 14 and become "x123456x12".
    const auto digit_runs = [](int bytes) {
        std::string text;
        while (text.size() < static_cast<std::size_t>(bytes)) text += "x123456";
        text.resize(static_cast<std::size_t>(bytes));
        return text;
    };
    // The lengths are bytes, not letters, and a Persian letter takes two in UTF-8. At each level
    // the full length must fit and one byte more must throw.
    const std::pair<const char*, int> levels[] = {{"L", 2953}, {"M", 2331}, {"Q", 1663}, {"H", 1273}};
    for (auto [level, bytes] : levels) {
        SCOPED_TRACE(level);
        const QRCodeGenerator g(1, 4, level);
        EXPECT_EQ(g.capacity(), bytes);
        EXPECT_EQ(picture(g, digit_runs(bytes)).width(), 177 + 8);  // version 40
        EXPECT_THROW(g.generate_qr(digit_runs(bytes + 1)), std::runtime_error);
    }
    QTemporaryDir dir;
    const std::string file = dir.filePath("full.png").toStdString();
    QRCodeGenerator(2).generate_qr(digit_runs(2331), file);
    auto back = read_back(QString::fromStdString(file));
    if (!back) GTEST_SKIP() << "no QR reader on this machine";
    EXPECT_EQ(back->trimmed(), QByteArray::fromStdString(digit_runs(2331)));
}

TEST(QRCodeGenerator, WithoutAFileNameNothingIsWritten) {
    QTemporaryDir dir;
    QRCodeGenerator g;
    // An empty file name counts as none, so the picture itself comes back.
    EXPECT_TRUE(std::holds_alternative<QImage>(g.generate_qr("x", std::string())));
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(QRCodeGenerator, FailuresReachTheCaller) {
    QRCodeGenerator g(1, 4, "H");
    // 5000 bytes are beyond the capacity of every level, H being the smallest at 1273.
    EXPECT_THROW(g.generate_qr(std::string(5000, '\xd8')), std::runtime_error);
    // The missing folder is not created; the failed write is thrown to the caller.
    EXPECT_THROW(g.generate_qr("x", std::string("/nonexistent/dir/qr.png")), std::runtime_error);
}

}  // namespace
}  // namespace tavirel
