#include "utils/platform.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "support/scoped_env.h"
#include "support/temp_data_dir.h"

namespace tavirel::platform {
namespace {

TEST(Platform, DownloadsFolderIsMadeWhenMissing) {
    QTemporaryDir root;
    QString wanted = QDir(root.path()).filePath("a/Downloads");
    testing::ScopedEnv env("TAVIREL_DOWNLOADS_DIR", wanted.toStdString());
    EXPECT_EQ(downloads_dir(), wanted.toStdString());
    EXPECT_TRUE(QFileInfo(wanted).isDir());
    EXPECT_EQ(temp_dir(), QDir::tempPath().toStdString());
}

TEST(Platform, DataFolderIsTheConfiguredOne) {
    testing::TempDataDir data;
    EXPECT_EQ(data_dir(), data.data_dir());
}

TEST(Platform, OpensOnlyFileAndWebAddressesAndTheRecorderKeepsThem) {
    UrlOpenRecorder recorder;
    EXPECT_EQ(open_url(QUrl("https://example.test/x")), std::nullopt);
    EXPECT_EQ(open_url(QUrl("http://example.test/")), std::nullopt);
    EXPECT_EQ(open_file("/tmp/report.pdf"), std::nullopt);
    for (const char* refused :
         {"javascript:alert(1)", "ftp://example.test/", "mailto:a@b.test", "", "smb://h/s"}) {
        SCOPED_TRACE(refused);
        EXPECT_TRUE(open_url(QUrl(refused)).has_value());
    }
    auto opened = recorder.opened();
    ASSERT_EQ(opened.size(), 3u);
    EXPECT_EQ(opened[2], QUrl::fromLocalFile("/tmp/report.pdf"));
    recorder.set_succeed(false);
    EXPECT_TRUE(open_file("/tmp/other.pdf").has_value());
    EXPECT_EQ(recorder.opened().size(), 4u);
}

}  // namespace
}  // namespace tavirel::platform
