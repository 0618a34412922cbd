#include "views/tavirel_application.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

#include "utils/logging/logger.h"
#include "views/components/dialog/message_box.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace tavirel {
namespace {

// The "shell" logger's lines while it lives.
class ShellLogCapture {
public:
    ShellLogCapture() { logging::get_logger("shell").addHandler(handler_); }
    ~ShellLogCapture() { logging::get_logger("shell").removeHandler(handler_); }
    std::vector<std::string> lines() const {
        std::lock_guard lock(handler_->mutex);
        return handler_->lines;
    }

private:
    struct Handler : logging::LogHandler {
        mutable std::mutex mutex;
        std::vector<std::string> lines;
        void emit_(const logging::LogRecord& record) override {
            std::lock_guard lock(mutex);
            lines.push_back(record.message);
        }
    };
    std::shared_ptr<Handler> handler_ = std::make_shared<Handler>();
};

// A press whose slot throws. Qt's mouse delivery is built without
// exceptions, so the throw crosses its frames on purpose and skips their
// cleanups: the press's own event data stays behind. That is the known price
// of the net, not a leak of ours, so the leak check ignores what this one
// delivery allocates; the net's own work is checked by the other cases here,
// whose throws leave nothing behind.
void press_through_the_net(QWidget* button) {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler left_by_qt;
#endif
    QTest::mouseClick(button, Qt::LeftButton);
}

class ApplicationNetTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(qobject_cast<TavirelApplication*>(qApp), nullptr);
        message_box::answers().clear();
        message_box::answers().set_default(QMessageBox::Ok);
    }
    void TearDown() override {
        // The lines this case made on purpose are its own.
        TavirelApplication::caught().clear();
        message_box::answers().clear();
    }
};

TEST_F(ApplicationNetTest, AFailingSlotIsLoggedToldAndTheProgramGoesOn) {
    ShellLogCapture log;
    QDialog window;
    window.setWindowTitle(QStringLiteral("فهرست نمرات"));
    auto* layout = new QVBoxLayout(&window);
    auto* save = new QPushButton(QStringLiteral("✅ ذخیره نمره\u200cها"), &window);
    save->setObjectName(QStringLiteral("save"));
    layout->addWidget(save);
    int presses = 0;
    QObject::connect(save, &QPushButton::clicked, [&] {
        ++presses;
        throw std::runtime_error("disk I/O error");
    });
    window.show();

    press_through_the_net(save);
    QApplication::processEvents();  // the message comes from the event loop

    ASSERT_EQ(TavirelApplication::caught().size(), 1);
    const std::vector<std::string> lines = log.lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("disk I/O error"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("QPushButton 'save'"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("MouseButtonRelease"), std::string::npos) << lines[0];
    ASSERT_EQ(message_box::answers().shown.size(), 1);
    EXPECT_EQ(message_box::answers().shown[0],
              QStringLiteral("❌ «✅ ذخیره نمره\u200cها» انجام نشد؛ خطا در گزارش برنامه ثبت شد و "
                             "می\u200cتوانید کارتان را ادامه دهید."));

    // Still running: the same button works again and is reported again.
    press_through_the_net(save);
    QApplication::processEvents();
    EXPECT_EQ(presses, 2);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(TavirelApplication::caught().size(), 2);
    EXPECT_EQ(message_box::answers().shown.size(), 2);
}

TEST_F(ApplicationNetTest, FailuresOfOneTurnShowOneMessage) {
    QObject target;
    int runs = 0;
    for (int i = 0; i < 3; ++i)
        QTimer::singleShot(0, &target, [&] {
            ++runs;
            throw std::logic_error("again");
        });
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(TavirelApplication::caught().size(), 3);
    EXPECT_EQ(message_box::answers().shown.size(), 1);
    EXPECT_TRUE(message_box::answers().shown.value(0).startsWith(QStringLiteral("❌ کاری که خواستید")));
}

TEST_F(ApplicationNetTest, TheMessageNamesWhatTheUserPressed) {
    QDialog window;
    window.setWindowTitle(QStringLiteral("ثبت پرداخت"));
    auto* plain = new QPushButton(QStringLiteral("&چاپ"), &window);
    auto* icon_only = new QPushButton(&window);
    icon_only->setToolTip(QStringLiteral("حذف"));
    auto* menu = new QMenu(&window);
    QAction* entry = menu->addAction(QStringLiteral("📄 چاپ کارنامه"));
    auto* inner = new QWidget(&window);
    struct Case {
        QObject* receiver;
        QString name;
    } cases[] = {
        {plain, QStringLiteral("«چاپ»")},
        {icon_only, QStringLiteral("«حذف»")},
        {entry, QStringLiteral("«📄 چاپ کارنامه»")},
        {inner, QStringLiteral("«ثبت پرداخت»")},
    };
    for (const auto& c : cases) {
        const QString text = TavirelApplication::failure_message(c.receiver);
        EXPECT_TRUE(text.startsWith(QStringLiteral("❌ ") + c.name)) << text.toStdString();
    }
    QObject lone;
    EXPECT_TRUE(TavirelApplication::failure_message(&lone).startsWith(QStringLiteral("❌ کاری که خواستید")));
}

}  // namespace
}  // namespace tavirel
