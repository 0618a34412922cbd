#pragma once

#include <QString>
#include <exception>
#include <functional>

class QLabel;
class QObject;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class QWidget;

namespace tavirel {

struct MessageHost;

// Pieces the organization tabs build alike.
namespace organization_tab {

// A message the user acknowledges.
void alert(const QString& text);
// "❌ " and what the error says.
void report(const std::exception& e);

// The red notice a tab shows in place of its content while no school is
// defined.
QLabel* no_school_label(const QString& text);

// Puts the host's message container into the layout, with no card yet.
void add_message_container(QVBoxLayout* layout, MessageHost& host);

// A list table: read only, whole rows selected, no row numbers, growing with
// the tab, alternate rows shaded.
void set_up_list_table(QTableWidget* table);

// The last cell of a list row: an edit and a delete button, each calling its
// action while `receiver` lives.
QWidget* edit_delete_cell(QObject* receiver, std::function<void()> on_edit, std::function<void()> on_delete);

}  // namespace organization_tab

}  // namespace tavirel
