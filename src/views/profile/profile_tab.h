#pragma once

#include <QList>
#include <QWidget>

class QTabWidget;

namespace tavirel {

class TransactionsList;

// The web-account page: the wallet area in the header and the transactions
// tab, whose list is built the first time the tab is shown.
class ProfileTab : public QWidget {
    Q_OBJECT
public:
    explicit ProfileTab(QWidget* parent = nullptr);

    void set_header();
    void load_tab_content(int index);

    QTabWidget* tabs = nullptr;
    QList<QWidget*> tab_containers;
    QList<bool> loaded_tabs;
    TransactionsList* transactions_tab = nullptr;

private:
    void _setup_ui();
};

}  // namespace tavirel
