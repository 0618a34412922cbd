#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QTabWidget;
class QVBoxLayout;

namespace tavirel {

// The school SMS page: sending, the archive, the birthday messages and the
// SMS-panel request, each tab built the first time it is selected. Opening
// it sets the header and, while the app lock is off, suggests turning it on.
class SmsMainWindow : public QWidget {
    Q_OBJECT
public:
    explicit SmsMainWindow(QWidget* parent = nullptr);

    // Builds the content of tab `index` once; other indexes are ignored.
    void load_tab_content(int index);
    void set_header();

    using ContentFactory = std::function<QWidget*()>;

    QVBoxLayout* layout;
    QTabWidget* tabs;
    std::vector<std::pair<QString, ContentFactory>> tab_definitions;
    std::vector<QWidget*> tab_containers;
    std::vector<bool> loaded_tabs;
};

}  // namespace tavirel
