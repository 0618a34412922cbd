#pragma once

#include <QMessageBox>

#include "views/components/dialog/modal_answers.h"

// The standard message boxes of the pages (a worker's error in a critical
// box, a quick question), right to left, with the test seam of the modal
// dialogs: a queued answer is returned instead of showing the box.
namespace tavirel::message_box {

using Button = QMessageBox::StandardButton;
using Buttons = QMessageBox::StandardButtons;

Button information(QWidget* parent, const QString& title, const QString& text,
                   Buttons buttons = QMessageBox::Ok, Button default_button = QMessageBox::NoButton);
Button warning(QWidget* parent, const QString& title, const QString& text, Buttons buttons = QMessageBox::Ok,
               Button default_button = QMessageBox::NoButton);
Button critical(QWidget* parent, const QString& title, const QString& text, Buttons buttons = QMessageBox::Ok,
                Button default_button = QMessageBox::NoButton);
Button question(QWidget* parent, const QString& title, const QString& text,
                Buttons buttons = Buttons(QMessageBox::Yes | QMessageBox::No),
                Button default_button = QMessageBox::NoButton);

// Test seam; `shown` records each box's text.
ModalAnswers<Button>& answers();

}  // namespace tavirel::message_box
