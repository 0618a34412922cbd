#pragma once

#include <QWidget>

namespace tavirel {

// The referral page; it leaves the header as it is. Until its content exists it shows its name.
class AffiliatePage : public QWidget {
    Q_OBJECT
public:
    explicit AffiliatePage(QWidget* parent = nullptr);
};

}  // namespace tavirel
