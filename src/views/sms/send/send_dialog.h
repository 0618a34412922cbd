#pragma once

#include <QDialog>

#include "views/sms/send/sms_tabs_widget.h"

namespace tavirel {

// The window in which a page sends one SMS, both forms prefilled with what
// the page knows. It has no buttons of its own; closing it ends it.
class SendSmsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SendSmsDialog(const SmsPrefill& prefill, QWidget* parent = nullptr);

    SmsTabsWidget* form;
};

}  // namespace tavirel
