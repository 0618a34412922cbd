/*
 * Checks the text of TeacherDemandDialog and the decision that each way of leaving it gives.
 * report_text is static and is compared without opening a dialog. The second case runs the dialog
 * modally once per way out and reads both the result of exec and a counter of opened arrangement
 * dialogs, kept by a replacement for the shared opener.
 */
#include "views/schedule/components/teacher_demand_dialog.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "views/components/dialog/alert_dialog.h"
#include "views/teachers/define_teacher_tab.h"

namespace tavirel {
namespace {

// The days have to come out in the order they are put in here, since the expected report is one
// string. Without suggestions the key is absent, which differs from an empty array.
json::Json payload(bool suggestions) {
    json::Json p = json::Json::object();
    p["report"] = json::Json::object();
    p["report"]["شنبه"] = {{"needed", 12}, {"available", 9}, {"status", "⚠️ کمبود (3)"}};
    p["report"]["یک\u200cشنبه"] = {{"needed", 12}, {"available", 14}, {"status", "ℹ️ مازاد (2)"}};
    p["report"]["<b>دوشنبه</b>"] = {{"needed", 12}, {"available", 12}, {"status", "✅ تعادل"}};
    if (suggestions) p["suggestions"] = json::Json::array({"انتقال یک معلم از یکشنبه به شنبه"});
    return p;
}

TEST(TeacherDemandDialog, ReportListsEveryDayWithWesternDigitsAndEscapedNames) {
    const QString with = TeacherDemandDialog::report_text(payload(true));
    EXPECT_EQ(with,
              "<b>گزارش:</b><br>"
              "شنبه: نیاز 12, موجود 9 → ⚠️ کمبود (3)<br>"
              "یک\u200cشنبه: نیاز 12, موجود 14 → ℹ️ مازاد (2)<br>"
              "&lt;b&gt;دوشنبه&lt;/b&gt;: نیاز 12, موجود 12 → ✅ تعادل<br>"
              "<br><b>پیشنهادات:</b><br>• انتقال یک معلم از یکشنبه به شنبه<br>");
    // An absent list and an empty one must both leave the suggestions heading out.
    json::Json empty = payload(false);
    empty["suggestions"] = json::Json::array();
    for (const json::Json& p : {payload(false), empty})
        EXPECT_FALSE(TeacherDemandDialog::report_text(p).contains("پیشنهادات"));
}

// Accepting stops the run; rejecting, by the red button, Escape or the
// close button, goes on.
TEST(TeacherDemandDialog, EachWayOutGivesItsDecision) {
    School school;
    int arranged = 0;
    const auto installed = DefineTeacherTab::arrange_dialog_opener();
    DefineTeacherTab::arrange_dialog_opener() = [&arranged](const School&, bool elementary) {
        EXPECT_FALSE(elementary);
        ++arranged;
    };
    struct Case {
        const char* name;
        std::function<void(TeacherDemandDialog&)> act;
        bool go_on;
        int arranged;
    };
    // The caption must match the button's text exactly: with no match nothing is clicked, and exec
    // would go on waiting.
    auto click = [](const char* caption) {
        return [caption](TeacherDemandDialog& d) {
            for (auto* b : d.findChildren<QPushButton*>())
                if (b->text() == QString::fromUtf8(caption)) b->click();
        };
    };
    const Case cases[] = {
        {"allocation page", click("صفحه تخصیص معلمان"), false, 0},
        {"quick arrangement", click("چینش گروهی فوری"), false, 1},
        {"go on", click("ادامه در هر صورت"), true, 0},
        {"escape", [](TeacherDemandDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, true, 0},
        {"close", [](TeacherDemandDialog& d) { d.close(); }, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        arranged = 0;
        TeacherDemandDialog dialog(payload(false), school);
        // exec blocks in its own event loop, so the action is queued beforehand and runs once that
        // loop has started.
        QTimer::singleShot(0, &dialog, [&] { c.act(dialog); });
        // The meaning is turned round: accepting the dialog stops the run, so anything but
        // Accepted means go on.
        const bool go_on = dialog.exec() != QDialog::Accepted;
        EXPECT_EQ(go_on, c.go_on);
        EXPECT_EQ(arranged, c.arranged);
    }
    // The replacement refers to the local counter, so the installed opener must be back before
    // this case returns.
    DefineTeacherTab::arrange_dialog_opener() = installed;
}

}  // namespace
}  // namespace tavirel
