#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QTabWidget;
class QVBoxLayout;

namespace tavirel {

// The per-class documents a school prints, in three tabs: score books, ID
// cards with photo albums, and file covers. Each tab's page is built the
// first time the tab is chosen (the score books at once) and kept.
class IDCardScoreSheetMainWindow : public QWidget {
    Q_OBJECT
public:
    // Makes the page of a tab whose own window comes with another part of
    // the program; unset, the tab says that it is on its way.
    using PageFactory = std::function<QWidget*()>;
    static PageFactory& score_sheet_page_factory();
    static PageFactory& file_cover_page_factory();

    explicit IDCardScoreSheetMainWindow(QWidget* parent = nullptr);

    void set_header();
    void build_tabs();
    // Builds the page of tab `index` unless it is there already; a failure
    // leaves the tab empty, to be tried at the next choice.
    void load_tab_content(int index);

    QVBoxLayout* layout = nullptr;
    QTabWidget* tabs = nullptr;
    std::array<QWidget*, 3> tab_containers{};
    std::array<bool, 3> loaded_tabs{};

private:
    bool constructing_ = true;
};

}  // namespace tavirel
