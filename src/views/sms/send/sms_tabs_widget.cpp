/*
 * Hands one prefill to both SMS forms and puts them in tabs, the free-text form at index 0.
 * Recipients, recipient name and student code go to both constructors, so the forms start with the
 * same addressee; the remaining fields go only to the form that uses them.
 */
#include "views/sms/send/sms_tabs_widget.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "views/sms/send/custom_sms_widget.h"
#include "views/sms/send/pattern_sms_widget.h"

namespace tavirel {

SmsTabsWidget::SmsTabsWidget(const SmsPrefill& p) : QWidget(nullptr) {
    auto* layout = new QVBoxLayout(this);
    tabs = new QTabWidget(this);
    custom_form = new CustomSmsWidget(this, p.preselected_recipients, p.recipient_name, p.auto_generate_body,
                                      p.reception_type, p.message, p.student_code);
    tabs->addTab(custom_form, QStringLiteral("✍️ ارسال گروهی و تکی متن دلخواه"));
    pattern_form = new PatternSmsWidget(this, p.preselected_recipients, p.recipient_name, p.score, p.subject,
                                        p.pattern_tag, p.initial_variables, p.student_code);
    tabs->addTab(pattern_form, QStringLiteral("🧩 ارسال فوری با الگو - تکی"));
    layout->addWidget(tabs);
}

}  // namespace tavirel
