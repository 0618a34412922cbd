#pragma once

#include <QList>
#include <QWidget>

class QTabWidget;
class QVBoxLayout;

namespace tavirel {

// The backup and app-lock page: backup and restore in the first tab, the
// lock settings in the second, built when that tab is first chosen.
class BackupPasswordMainWindow : public QWidget {
    Q_OBJECT
public:
    explicit BackupPasswordMainWindow(QWidget* parent = nullptr);

    void set_header();
    void build_tabs();
    void load_tab_content(int index);

    QVBoxLayout* layout_ = nullptr;
    QTabWidget* tabs = nullptr;
    QList<QWidget*> tab_containers;
    QList<bool> loaded_tabs;
};

}  // namespace tavirel
