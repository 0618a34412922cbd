/*
 * Builds one vertical column with an explanatory card on top and the list of students with
 * discipline steps below it; the list loads its own data as it is constructed, so the tab only
 * arranges the two.
 */
#include "views/students/discipline_step/discipline_tab.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "views/students/discipline_step/students_with_disciplinary_steps.h"

namespace tavirel {

// _setup_ui must run first: it installs the layout that _setup_header and the last line here reach
// through layout(), which is null until then. The order of the calls is also the order on screen.
DisciplineTab::DisciplineTab(QWidget* parent) : QWidget(parent) {
    _setup_ui();
    _setup_header();
    students_list_widget = new StudentsWithDisciplinaryStepsView();
    layout()->addWidget(students_list_widget);
}

void DisciplineTab::_setup_ui() {
    setMinimumSize(1000, 600);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
}

void DisciplineTab::_setup_header() {
    auto* card = new QFrame();
    // QLabel derives from QFrame, so this rule also reaches the label inside the card.
    card->setStyleSheet(QStringLiteral(
        "QFrame { background-color: #fff3cd; border: 1px solid #ffeeba; border-radius: 8px; padding: 5px; }"));
    auto* card_layout = new QVBoxLayout(card);
    card_layout->setSpacing(6);
    card_layout->setContentsMargins(10, 10, 10, 10);
    auto* label = new QLabel(QStringLiteral(
        "مراحل انضباطی مطابق آیین‌نامه رسمی انضباطی کشور، به‌صورت مرحله‌به‌مرحله و با روندی ساده در این "
        "بخش ثبت می‌شوند.\n"
        "می\u200cتوانید مراحل ثبت‌شده را همراه با تاریخ چاپ کرده و برای ادامه روند، تصمیم‌گیری آگاهانه‌تری "
        "داشته باشید.\n"
        "همچنین، امکان ارسال سریع پیامک اطلاع‌رسانی به اولیای دانش‌آموز در زمان ثبت هر مرحله، فراهم شده "
        "است."));
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    label->setStyleSheet(QStringLiteral("QLabel { color: #856404; font-size: 14px; }"));
    card_layout->addWidget(label);
    layout()->addWidget(card);
}

}  // namespace tavirel
