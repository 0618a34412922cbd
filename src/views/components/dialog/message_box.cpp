/*
 * Sends four kinds of message box through one helper, which records the text and then returns a
 * prepared answer or the button pressed in a real box. The public functions differ only in the
 * icon they pass, and all of them draw on the same answer store.
 */
#include "views/components/dialog/message_box.h"

namespace tavirel::message_box {

namespace {

Button run(QMessageBox::Icon icon, QWidget* parent, const QString& title, const QString& text,
           Buttons buttons, Button default_button) {
    answers().shown << text;
    // The queue is not split by icon: with Yes and then No queued, a question followed by a
    // warning gets Yes and then No.
    if (auto answer = answers().take()) return *answer;
    QMessageBox box(icon, title, text, buttons, parent);
    box.setLayoutDirection(Qt::RightToLeft);
    // With NoButton nothing is set and Qt picks the default button itself.
    if (default_button != QMessageBox::NoButton) box.setDefaultButton(default_button);
    return static_cast<Button>(box.exec());
}

}  // namespace

ModalAnswers<Button>& answers() {
    // Built on the first call and kept until the program ends, so unused answers stay for later
    // boxes until cleared.
    static ModalAnswers<Button> a;
    return a;
}

Button information(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                   Button default_button) {
    return run(QMessageBox::Information, parent, title, text, buttons, default_button);
}

Button warning(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
               Button default_button) {
    return run(QMessageBox::Warning, parent, title, text, buttons, default_button);
}

Button critical(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                Button default_button) {
    return run(QMessageBox::Critical, parent, title, text, buttons, default_button);
}

Button question(QWidget* parent, const QString& title, const QString& text, Buttons buttons,
                Button default_button) {
    return run(QMessageBox::Question, parent, title, text, buttons, default_button);
}

}  // namespace tavirel::message_box
