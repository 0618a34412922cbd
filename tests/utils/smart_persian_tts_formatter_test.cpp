/*
 * Checks a speech helper that first rewrites words by a list of fixes, then writes an MP3 file and
 * prints a Persian line naming it. The tests work in temporary folders and capture standard
 * output, since the printed line is part of the expected behaviour.
 */
#include "utils/smart_persian_tts_formatter.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace tavirel {
namespace {

TEST(PersianToUrduTTS, ReplacementsRunInOrderOverEachOthersResults) {
    PersianToUrduTTS tts;
    EXPECT_EQ(tts.lang, "ur");
    EXPECT_EQ(tts.preprocess("سلام دنیا"), "سلام دنیا");
    // The pairs run in list order and match inside words: the first turns سلام into درود بر, the
    // second turns that درود back into سلام, and the third changes the start of دانش.
    tts.custom_word_fixes = {{"سلام", "درود بر"}, {"درود", "سلام"}, {"دان", "دون"}};
    EXPECT_EQ(tts.preprocess("سلام دانش\u200cآموز"), "سلام بر دونش\u200cآموز");
}

TEST(PersianToUrduTTS, SpeaksIntoAnMp3FileAndSaysSo) {
    QTemporaryDir dir;
    QString old = QDir::currentPath();
    // With no path given the file goes to output.mp3 in the working directory, so that is moved to
    // the temporary folder.
    QDir::setCurrent(dir.path());
    PersianToUrduTTS tts;
    ::testing::internal::CaptureStdout();
    tts.text_to_speech("سلام، امروز شنبه است");
    std::string printed = ::testing::internal::GetCapturedStdout();
    QFile f(QDir(dir.path()).filePath("output.mp3"));
    bool opened = f.open(QIODevice::ReadOnly);
    // Four bytes are enough to recognise either start; a frame header begins with eleven set bits.
    QByteArray head = f.read(4);
    // Restored before the first ASSERT, which would leave the test at once and keep the whole
    // process in the temporary folder.
    QDir::setCurrent(old);
    EXPECT_EQ(printed, "✅ فایل صوتی ذخیره شد: output.mp3\n");
    ASSERT_TRUE(opened);
    EXPECT_GT(f.size(), 1000);
    // An ID3 tag or an MPEG audio frame header.
    EXPECT_TRUE(head.startsWith("ID3") || (static_cast<unsigned char>(head[0]) == 0xFF &&
                                           (static_cast<unsigned char>(head[1]) & 0xE0) == 0xE0));
}

TEST(PersianToUrduTTS, FailuresReachTheCallerWithoutTheSuccessLine) {
    QTemporaryDir dir;
    ::testing::internal::CaptureStdout();
    EXPECT_THROW(PersianToUrduTTS("xx-none").text_to_speech("x", dir.filePath("a.mp3").toStdString()),
                 std::runtime_error);
    EXPECT_THROW(PersianToUrduTTS().text_to_speech("x", dir.filePath("no/such/dir/a.mp3").toStdString()),
                 std::runtime_error);
    // One capture spans both calls, so a success line printed before either failure would show
    // here.
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
}

}  // namespace
}  // namespace tavirel
