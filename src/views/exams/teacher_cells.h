#pragma once

#include <QString>
#include <optional>

#include "models/teacher.h"

class QLabel;
class QPushButton;

// The cells of the exam grids in which each cell names one teacher (paper
// delivery, question designers): a push button whose "teacher_id" property
// holds the chosen teacher, or nothing, and whose text names him or asks
// for one. The text and the property always change together.
namespace tavirel::teacher_cells {

// The text of a cell without a teacher.
QString placeholder();
// First name, a blank and last name.
QString name_of(const Teacher& teacher);
// The cell's teacher; none when nobody is chosen.
std::optional<int> teacher_of(const QPushButton* cell);
// Green when a teacher is chosen, red when not.
QString style(bool selected);
void set(QPushButton* cell, const std::optional<int>& teacher_id, const QString& name);
// A grey, bold, centred header of a row or column.
QLabel* header_cell(const QString& text);

}  // namespace tavirel::teacher_cells
