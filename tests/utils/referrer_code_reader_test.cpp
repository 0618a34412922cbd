/*
 * Checks the reading of the referrer code: the trimmed text of a file, no value when the file is
 * missing, and no value with one printed line when it cannot be read. The reader takes a path
 * relative to the working folder, so the fixture moves into a temporary folder for each test and
 * captures what is printed.
 */
#include "utils/referrer_code_reader.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tavirel {
namespace {

// Runs each case from a fresh working folder.
class ReferrerCodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = QDir::currentPath();
        QDir::setCurrent(dir_.path());
    }
    // Runs before dir_ is destroyed, so the temporary folder is no longer the working folder when
    // it is removed.
    void TearDown() override { QDir::setCurrent(old_); }
    void write(const QByteArray& bytes) {
        QDir().mkpath("views/assets/referrer");
        QFile f(REFERRER_CODE_FILE);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    std::optional<std::string> read_quietly(std::string* printed) {
        ::testing::internal::CaptureStdout();
        auto r = read_referrer_code();
        *printed = ::testing::internal::GetCapturedStdout();
        return r;
    }

    QTemporaryDir dir_;
    QString old_;
};

TEST_F(ReferrerCodeTest, TheTrimmedTextOfTheFile) {
    // Windows and old Mac line ends inside the text become \n. An empty or blank file gives an
    // empty string, which is a value, unlike a missing file.
    const std::vector<std::pair<QByteArray, std::string>> cases = {
        {"ABC123\n", "ABC123"},
        {"  ABC123 \t", "ABC123"},
        {"line1\r\nline2\r\n", "line1\nline2"},
        {"a\rb", "a\nb"},
        {"", ""},
        {" \n\t ", ""},
        {"کد\u200cمعرف\n", "کد\u200cمعرف"},
    };
    for (const auto& [bytes, code] : cases) {
        write(bytes);
        std::string printed;
        EXPECT_EQ(read_quietly(&printed), code) << bytes.toStdString();
        EXPECT_EQ(printed, "");
    }
}

TEST_F(ReferrerCodeTest, MissingFileGivesNoValueSilently) {
    std::string printed;
    EXPECT_EQ(read_quietly(&printed), std::nullopt);
    EXPECT_EQ(printed, "");
}

TEST_F(ReferrerCodeTest, UnreadableContentIsReportedOnce) {
    // The byte 0xff cannot occur in UTF-8, so the content cannot be decoded.
    write("\xff\xfe bad");
    std::string printed;
    EXPECT_EQ(read_quietly(&printed), std::nullopt);
    // rfind with position 0 looks at the start alone, so the line must begin with this text.
    EXPECT_EQ(printed.rfind("خطا در خواندن referrer_code.txt: ", 0), 0u) << printed;
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);

    // The folder can be made only once the file of the same name is gone.
    QFile::remove(REFERRER_CODE_FILE);
    QDir().mkpath(REFERRER_CODE_FILE);  // a folder in its place
    EXPECT_EQ(read_quietly(&printed), std::nullopt);
    EXPECT_EQ(printed.rfind("خطا در خواندن referrer_code.txt: ", 0), 0u) << printed;
}

}  // namespace
}  // namespace tavirel
