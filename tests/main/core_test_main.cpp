#include <gtest/gtest.h>

#include <QCoreApplication>

int main(int argc, char** argv) {
    // No test may reach a time server or the photo service outside this
    // machine: both point at a closed port of 127.0.0.1 unless a test starts
    // its own fake there.
    qputenv("TAVIREL_NTP_HOST", "127.0.0.1");
    qputenv("TAVIREL_NTP_PORT", "9");
    qputenv("TAVIREL_PHOTO_BASE", "http://127.0.0.1:9");
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
