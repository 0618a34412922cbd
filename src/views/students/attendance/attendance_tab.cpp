/*
 * Stacks the explanation card above the absence list in one column without outer margins. The
 * constructor makes the layout before it calls _setup_ui, because _setup_header adds both widgets
 * to it.
 */
#include "views/students/attendance/attendance_tab.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "views/students/attendance/students_with_absent.h"

namespace tavirel {

AttendanceTab::AttendanceTab(QWidget* parent) : QWidget(parent) {
    setMinimumSize(1000, 600);
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(6);
    _setup_ui();
}

void AttendanceTab::_setup_ui() { _setup_header(); }

void AttendanceTab::_setup_header() {
    auto* card = new QFrame;
    // The QFrame selector matches the label inside as well, since QLabel derives from QFrame; the
    // label's own sheet sets only its text colour and size.
    card->setStyleSheet(QStringLiteral(
        "QFrame { background-color: #fff3cd; border: 1px solid #ffeeba; border-radius: 8px; padding: 5px; }"));
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setSpacing(6);
    card_layout->setContentsMargins(10, 10, 10, 10);
    auto* text = new QLabel(QStringLiteral(
        "ثبت حضور و غیاب ثبت حضور و غیاب بصورت گروهی از طریق کلاس صورت می\u200cگیرد، امکان اطلاع\u200cرسانی "
        "سریع پیامکی به اولیا وجود دارد."));
    text->setWordWrap(true);
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    text->setStyleSheet(QStringLiteral("QLabel { color: #856404; font-size: 14px; }"));
    card_layout->addWidget(text);
    layout_->addWidget(card);
    students_list_widget = new StudentsWithAbsent;
    // Adding the list to the page's layout makes the page its parent, so Qt deletes it with the
    // page.
    layout_->addWidget(students_list_widget);
}

}  // namespace tavirel
