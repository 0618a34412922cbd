#pragma once

#include <QDialog>
#include <memory>

#include "models/sms.h"

class QTabWidget;

namespace tavirel {

class SmsViewModel;

// One sent message in two tabs: its own data and text, and the delivery
// report of its numbers, asked for when that tab is first shown.
class SmsDetailDialog : public QDialog {
    Q_OBJECT
public:
    SmsDetailDialog(const Sms& sms, std::shared_ptr<SmsViewModel> sms_vm);

    QTabWidget* tabs;
};

}  // namespace tavirel
