#pragma once

#include <QStringList>
#include <QWidget>
#include <functional>
#include <vector>

class QTabWidget;
class QVBoxLayout;

namespace tavirel {

// The school organization page: the school, its classes, its subjects and
// its teachers, one tab each, each built the first time it is chosen.
class OrganizationMainWindow : public QWidget {
    Q_OBJECT
public:
    // Makes the content of one tab; a tab whose maker throws stays empty
    // and is tried again when it is chosen again.
    using TabMaker = std::function<QWidget*()>;

    OrganizationMainWindow();

    void build_tabs();

    QVBoxLayout* layout;
    QTabWidget* tabs;
    QStringList tab_titles;
    std::vector<QWidget*> tab_containers;
    std::vector<bool> loaded_tabs;

    static std::vector<TabMaker> default_tab_makers();

public slots:
    void load_tab_content(int index);

private:
    std::vector<TabMaker> makers_;
};

}  // namespace tavirel
