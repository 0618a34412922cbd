#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    // No test may reach a time server or the photo service outside this
    // machine: both point at a closed port of 127.0.0.1 unless a test starts
    // its own fake there.
    qputenv("TAVIREL_NTP_HOST", "127.0.0.1");
    qputenv("TAVIREL_NTP_PORT", "9");
    qputenv("TAVIREL_PHOTO_BASE", "http://127.0.0.1:9");
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (geteuid() == 0) {
        std::string flags =
            std::getenv("QTWEBENGINE_CHROMIUM_FLAGS") ? std::getenv("QTWEBENGINE_CHROMIUM_FLAGS") : "";
        if (flags.find("--no-sandbox") == std::string::npos) flags += " --no-sandbox";
        setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
