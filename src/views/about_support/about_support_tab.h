#pragma once

#include <QList>
#include <QWidget>
#include <functional>

class QTabWidget;
class QVBoxLayout;

namespace tavirel {

// The about-and-support page: about and version, privacy statement,
// tutorials and the support conversation, each tab built the first time it
// is shown and kept for the life of the page.
class AboutSupportTab : public QWidget {
    Q_OBJECT
public:
    explicit AboutSupportTab(QWidget* parent = nullptr);

    void set_header();
    void build_tabs();
    // Builds tab `index`'s page once; a page whose build failed is tried
    // again on the next selection.
    void load_tab_content(int index);

    // Makes the page of a tab in place of the real one (tests); empty in
    // the program.
    using PageMaker = std::function<QWidget*(int index)>;
    static PageMaker& page_maker();

    QVBoxLayout* layout_ = nullptr;
    QTabWidget* tabs = nullptr;
    QList<QWidget*> tab_containers;
    QList<bool> loaded_tabs;

private:
    static QWidget* make_page(int index);
    void on_tab_changed(int index);
};

}  // namespace tavirel
