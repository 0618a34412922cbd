#pragma once

#include <QString>
#include <memory>

class QApplication;
class QMessageBox;

namespace tavirel {

// What the program's windows need before the application object exists
// (the off-screen PDF page's environment).
void prepare_application_environment();

// The look of every window: the shipped Vazir FD font at 11 points, whose
// digits are Persian, and right-to-left layout, also for windows without a
// parent. Returns false when the font could not be registered (the
// toolkit's font stays).
bool apply_application_look(QApplication& app);

// A window the program opens without placing it (a form built without a
// parent) opens centred on the window the user works in, not at the
// screen's corner. Installed by apply_application_look.
void centre_new_windows_on_the_active_one(QApplication& app);

// Qt's own texts (message-box buttons, the file chooser, context menus) in
// Persian, from the toolkit's installed translations. False when they are
// not installed.
bool install_persian_qt_texts(QApplication& app);

// The box that says why the program cannot start, in the program's look
// and with its buttons in Persian like every other box.
std::unique_ptr<QMessageBox> start_failure_box(QApplication& app, const QString& message);

}  // namespace tavirel
