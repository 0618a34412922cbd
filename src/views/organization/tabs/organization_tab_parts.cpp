/*
 * Shared building blocks for the organization tabs: dialogs for messages and errors, a notice
 * label, a message container, table settings and the action cell of a list row. The functions keep
 * no state; what they create is returned to the caller or put into the layout or host passed in.
 */
#include "views/organization/tabs/organization_tab_parts.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "utils/error_text.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/message_card.h"
#include "views/components/style/button_style.h"

namespace tavirel::organization_tab {

namespace {

QPushButton* row_button(const QString& text, const char* type) {
    auto* button = new QPushButton(text);
    // At least 70 px wide: the sheet's width excludes the compact 6 px padding
    // on each side, and a sheet's minimum outlasts setMinimumWidth.
    button->setStyleSheet(button_style({.type = QString(type), .compact = true}) +
                          "QPushButton { min-width: 58px; }");
    return button;
}

}  // namespace

void alert(const QString& text) {
    // exec blocks until the user closes the dialog, so the caller continues only after that.
    AlertDialog dialog(text);
    dialog.exec();
}

void report(const std::exception& e) { alert(QStringLiteral("❌ ") + error_text(e)); }

QLabel* no_school_label(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet("color: #a00; font-size: 16px; font-weight: bold; padding: 20px;");
    label->setAlignment(Qt::AlignCenter);
    return label;
}

// Resetting the card to null drops a pointer left from an earlier build of the tab. The given
// layout owns the new container once it is added.
void add_message_container(QVBoxLayout* layout, MessageHost& host) {
    host.message_card = nullptr;
    host.message_container = new QVBoxLayout();
    layout->addLayout(host.message_container);
}

void set_up_list_table(QTableWidget* table) {
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->verticalHeader()->setVisible(false);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setAlternatingRowColors(true);
}

// The cell is returned without a parent, so the caller must hand it to a table, which then owns
// it. The receiver is the context of both connections: when it is destroyed, Qt disconnects the
// actions.
QWidget* edit_delete_cell(QObject* receiver, std::function<void()> on_edit, std::function<void()> on_delete) {
    auto* actions = new QWidget();
    auto* buttons = new QHBoxLayout(actions);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(5);
    QPushButton* edit = row_button("ویرایش", "edit");
    QPushButton* remove = row_button("حذف", "delete");
    buttons->addWidget(edit);
    buttons->addWidget(remove);
    buttons->addStretch();
    QObject::connect(edit, &QPushButton::clicked, receiver, std::move(on_edit));
    QObject::connect(remove, &QPushButton::clicked, receiver, std::move(on_delete));
    return actions;
}

}  // namespace tavirel::organization_tab
