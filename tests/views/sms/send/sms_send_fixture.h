/*
 * Gives the tests of the SMS send forms a fake service that already knows two sender lines and
 * three patterns, and helpers that read the page a form shows during and after sending. That page
 * is a layout with one card: the card's first label is the text, and its buttons tell a result
 * from a send still running. The helpers look the card up anew on every call, because it changes
 * with the form's state.
 */
#pragma once

#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QStackedLayout>

#include "views/sms/operator_line_dialog.h"
#include "views/sms/send/sms_form_base.h"
#include "views/sms/sms_fixture.h"

namespace tavirel::testing {

// The first line's name is a string and the second's a number, so both JSON forms are read.
constexpr const char* kLinesReply = R"([
  {"name": "3000123", "type": "خدماتی", "line_id_by_provider": 5, "tariffs": {"toman": 150}},
  {"name": 98100200, "type": "ویژه", "line_id_by_provider": 6, "tariffs": {"toman": 210}}
])";

// Tests rely on this order: "bd" is index 0 and the fallback, "sc" is index 1. The first has just
// automatic variables, the second also typed ones, the third none.
constexpr const char* kPatternsReply = R"([
  {"pattern_code": "bd", "pattern_text": "%name% عزیز، تولدت مبارک. %school%", "description": "تبریک تولد",
   "tag": "تولد", "variables": [{"key": "name", "label": "نام"}, {"key": "school", "label": "مدرسه"}]},
  {"pattern_code": "sc", "pattern_text": "نمره %name% در درس %subject%:\n%score%", "description": "اعلام نمره",
   "tag": "نمره", "variables": [{"key": "name", "label": "نام"}, {"key": "subject", "label": "درس"},
                                {"key": "score", "label": "نمره"}]},
  {"pattern_code": "mt", "pattern_text": "جلسه اولیا فردا ساعت ۱۰ برگزار می‌شود.", "description": "جلسه اولیا",
   "tag": "جلسه", "variables": []}
])";

// The SMS forms against the fake service, with the page that shows the
// sending and its result read back.
class SmsSendFixture : public SmsFixture {
protected:
    // A test that needs another reply calls reply_json again before it builds its form.
    void SetUp() override {
        SmsFixture::SetUp();
        reply_json("/operator/line/list", kLinesReply);
        reply_json("/sms/patterns", kPatternsReply);
    }

    // Gives nullptr while no card has been placed.
    static QWidget* transient_card(SmsFormBase& form) {
        return form.transient_layout->count() ? form.transient_layout->itemAt(0)->widget() : nullptr;
    }
    static QString transient_text(SmsFormBase& form) {
        QWidget* card = transient_card(form);
        return card ? card->findChild<QLabel*>()->text() : QString();
    }
    static QStringList transient_buttons(SmsFormBase& form) {
        QStringList out;
        if (QWidget* card = transient_card(form))
            for (auto* b : card->findChildren<QPushButton*>()) out << b->text();
        return out;
    }
    // Needs a card to be present, so wait for showing_result() first. Gives nullptr when no button
    // has exactly this text.
    static QPushButton* transient_button(SmsFormBase& form, const QString& text) {
        for (auto* b : transient_card(form)->findChildren<QPushButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    // The page index alone is not enough, because the sending notice is on the same page. It has
    // no buttons, and a result has at least one.
    static bool showing_result(SmsFormBase& form) {
        return form.stacked->currentIndex() == 1 && !transient_buttons(form).isEmpty();
    }
    // Picks the sender line at `index` in the next line picker.
    static void pick_line(int index) {
        // The index is captured by value because the hook runs after this function has returned.
        // An index past the last line changes no tick, and the picker is accepted with its default
        // choice.
        SelectLineDialog::exec_hook() = [index](SelectLineDialog& d) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return d.lines_ready(); }, 5000));
            if (index < static_cast<int>(d.line_checkboxes.size()))
                d.line_checkboxes[static_cast<std::size_t>(index)]->setChecked(true);
            d.accept_selection();
            return d.result();
        };
    }
};

}  // namespace tavirel::testing
