#pragma once

#include <QUrl>
#include <QWidget>

class QFrame;
class QPushButton;

namespace tavirel {

// The referral page: what recommending the program to colleagues gives and
// asks, and a button to the referral page of the web site. It leaves the
// header as it is.
class AffiliatePage : public QWidget {
    Q_OBJECT
public:
    explicit AffiliatePage(QWidget* parent = nullptr);

    // The web site's root followed by "affiliate"; the same for every user.
    static QUrl affiliate_url();

    QPushButton* join_button = nullptr;

private:
    void _init_ui();
    QFrame* _create_affiliate_card();
    void _open_affiliate_page();
};

}  // namespace tavirel
