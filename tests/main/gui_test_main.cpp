#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "support/offline_settings.h"
#include "views/tavirel_application.h"

namespace {

// A failure that only the application's last net caught is a fault of the
// slot it came from: the case it happened in fails, unless the case took
// the lines itself.
class NetReachedListener : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { tavirel::TavirelApplication::caught().clear(); }
    void OnTestEnd(const ::testing::TestInfo&) override {
        auto& caught = tavirel::TavirelApplication::caught();
        for (const QString& line : caught) ADD_FAILURE() << line.toStdString();
        caught.clear();
    }
};

}  // namespace

int main(int argc, char** argv) {
    tavirel::testing::keep_tests_off_the_network();
    tavirel::testing::give_the_run_its_own_temp_folder();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    if (geteuid() == 0) {
        std::string flags =
            std::getenv("QTWEBENGINE_CHROMIUM_FLAGS") ? std::getenv("QTWEBENGINE_CHROMIUM_FLAGS") : "";
        if (flags.find("--no-sandbox") == std::string::npos) flags += " --no-sandbox";
        setenv("QTWEBENGINE_CHROMIUM_FLAGS", flags.c_str(), 1);
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    tavirel::TavirelApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new NetReachedListener);
    return RUN_ALL_TESTS();
}
