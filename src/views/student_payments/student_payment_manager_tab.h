#pragma once

#include <QWidget>
#include <array>

#include "views/components/message_card.h"

class QTabWidget;
class QVBoxLayout;

namespace tavirel {

// The fees page: a fixed note on what fee items are for, then the fee items
// and the students' payments, each tab built the first time it is chosen.
class StudentPymentManagerTab : public QWidget, public MessageHost {
    Q_OBJECT
public:
    explicit StudentPymentManagerTab(QWidget* parent = nullptr);

    void set_header();
    void load_tab_content(int index);

    QVBoxLayout* layout;
    QTabWidget* tabs;
    std::array<QWidget*, 2> tab_containers{};
    std::array<bool, 2> loaded_tabs{false, false};

private:
    void build_tabs();
};

}  // namespace tavirel
