#pragma once

#include <QString>
#include <QWidget>

namespace tavirel {

// The privacy statement: where the school's data is kept (the data folder by
// its full path), exactly what leaves the computer and when, the reason for
// the program and how to reach its maker. Static text, read once per build.
class PrivacyPolicyPage : public QWidget {
    Q_OBJECT
public:
    explicit PrivacyPolicyPage(QWidget* parent = nullptr);

    // The privacy block's rich text, with the data folder named in it.
    static QString privacy_html(const QString& data_dir);

private:
    void _init_ui();
};

}  // namespace tavirel
