#pragma once

#include <QList>
#include <QWidget>
#include <array>

class QTabWidget;
class QVBoxLayout;

namespace tavirel {

// The students page: six tabs (the student table, entry and import, scores,
// attendance, discipline, the classes' grades and majors). Only the table
// is built with the page; every other tab is built on its first selection
// and kept while the page lives.
class StudentsMainWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int tab_count = 6;

    explicit StudentsMainWindow(QWidget* parent = nullptr);

    void set_header();
    void build_tabs();
    void load_tab_content(int index);

    QVBoxLayout* layout;
    QTabWidget* tabs = nullptr;
    QList<QWidget*> tab_containers;
    std::array<bool, tab_count> loaded_tabs{};

private:
    QWidget* make_tab_content(int index);
};

}  // namespace tavirel
