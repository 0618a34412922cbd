/*
 * Builds the scores page: a hint card with the batch entry button above a compact student list.
 * The constructor fetches the classroom view model first and then builds the widgets. A click on
 * the button runs a check on that view model, and if it passes, the batch window is opened through
 * an opener function set up elsewhere.
 */
#include "views/students/scores/score_tab.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "views/components/dialog/alert_dialog.h"
#include "views/components/style/button_style.h"
#include "views/students/student_window_openers.h"
#include "views/students/students_list.h"

namespace tavirel {

ScoreTab::ScoreTab(QWidget* parent) : QWidget(parent) {
    setMinimumSize(1000, 600);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    classroom_from_student_vm = get_classroom_from_students_viewmodel();
    _setup_ui();
}

void ScoreTab::_setup_ui() { _setup_header(); }

// The widgets and the inner button layout are created without a parent. Adding them to layouts
// that lead up to this tab gives them their owner, so nothing is deleted by hand here.
void ScoreTab::_setup_header() {
    auto* explanation_card = new QFrame();
    explanation_card->setStyleSheet(QStringLiteral(
        "QFrame { background-color: #fff3cd; border: 1px solid #ffeeba; border-radius: 8px; padding: 5px; }"));
    auto* explanation_layout = new QVBoxLayout(explanation_card);
    explanation_layout->setSpacing(6);
    explanation_layout->setContentsMargins(10, 10, 10, 10);

    auto* info_label = new QLabel(QStringLiteral(
        "با ثبت نمرات بصورت گروهی یا انفرادی کارنامه کلاسی صادر می\u200Cشود. پیشنهاد می\u200Cشود در صورت "
        "نیاز به صدور کارنامه کلاسی پیش از امتحانات، به جای وارد کردن تکی نمرات، یک نفر دفتر را بخواند و نفر "
        "دیگر بصورت گروهی ثبت کند."));
    info_label->setWordWrap(true);
    info_label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    info_label->setStyleSheet(QStringLiteral("QLabel { color: #856404; font-size: 14px; }"));

    auto* btn_layout = new QHBoxLayout();
    btn_layout->setAlignment(Qt::AlignRight);
    btn_batch = new QPushButton(QStringLiteral("📚 ثبت گروهی "));
    btn_batch->setStyleSheet(button_style(QStringLiteral("grop")));
    btn_batch->setCursor(Qt::PointingHandCursor);
    connect(btn_batch, &QPushButton::clicked, this, &ScoreTab::open_batch_score_submit);
    btn_layout->addWidget(btn_batch);

    explanation_layout->addWidget(info_label);
    explanation_layout->addLayout(btn_layout);
    layout->addWidget(explanation_card);

    students_list_widget = new StudentsList(nullptr, QStringLiteral("compact"), false);
    layout->addWidget(students_list_widget);
}

// The grade check comes first, and when it fails the slot returns without opening anything. An
// opener that is not set leads to a notice instead of a call through an empty function.
void ScoreTab::open_batch_score_submit() {
    try {
        if (!check_classrooms_grade(*classroom_from_student_vm)) return;
        if (auto& opener = batch_score_opener())
            opener(nullptr);
        else
            notice_for_missing_window();
    } catch (const std::exception& e) {
        // Exceptions stop here and become a dialog, since Qt does not support throwing out of a
        // slot into the event loop.
        AlertDialog(QStringLiteral("❌ ") + error_text(e)).exec();
    }
}

}  // namespace tavirel
