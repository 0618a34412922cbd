#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QTabWidget;
class QVBoxLayout;

namespace tavirel {

// The exams page: the school's exam tools in five tabs. The first tab's
// content is built with the page, every other one on its tab's first
// selection, and each at most once for the life of the page.
class ExamsMainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int tab_count = 5;
    using ContentFactory = std::function<QWidget*()>;

    explicit ExamsMainWindow(QWidget* parent = nullptr);

    void set_header();
    void build_tabs();
    void load_tab_content(int index);

    // What each tab holds, by index; tests put their own here.
    static std::array<ContentFactory, tab_count>& content_factories();

    QVBoxLayout* layout_ = nullptr;
    QTabWidget* tabs = nullptr;
    std::array<QWidget*, tab_count> tab_containers{};
    std::array<bool, tab_count> loaded_tabs{};
};

}  // namespace tavirel
