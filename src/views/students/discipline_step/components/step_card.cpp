#include "views/students/discipline_step/components/step_card.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

#include "views/components/style/button_style.h"

namespace tavirel {

StepCard::StepCard(int step_number, const QString& title, const QString& description, bool is_completed,
                   const std::optional<QString>& completed_at, Action on_confirm, Action on_cancel,
                   Action on_show_note, QWidget* parent)
    : QWidget(parent) {
    setFixedSize(290, 180);
    init_ui(step_number, title, description, is_completed, completed_at, std::move(on_confirm),
            std::move(on_cancel), std::move(on_show_note));
}

void StepCard::init_ui(int step_number, const QString& title, const QString& description, bool is_completed,
                       const std::optional<QString>& completed_at, Action on_confirm, Action on_cancel,
                       Action on_show_note) {
    const QString background = is_completed ? QStringLiteral("#fdecea") : QStringLiteral("#fdfdfd");
    const QString border = is_completed ? QStringLiteral("#f44336") : QStringLiteral("#ccc");

    auto* frame = new QFrame(this);
    frame->setGeometry(0, 0, 290, 180);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setStyleSheet(QStringLiteral("QFrame { background-color: %1; border: 1px solid %2; "
                                        "border-radius: 10px; padding: 5px; }")
                             .arg(background, border));

    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(6, 0, 6, 6);
    layout->setSpacing(4);

    auto* title_label = new QLabel(title);
    title_label->setStyleSheet(QStringLiteral(
        "font-size: 16px; font-weight: bold; color: #333; border: none; margin: 0px; padding: 0px;"));
    title_label->setWordWrap(true);
    layout->addWidget(title_label);

    auto* description_label = new QLabel(description);
    description_label->setStyleSheet(
        QStringLiteral("font-size: 14px; color: #666; border: none; margin: 0px; padding: 5px;"));
    description_label->setWordWrap(true);
    layout->addWidget(description_label);

    const bool dated = is_completed && completed_at && !completed_at->isEmpty();
    auto* date_label = new QLabel(dated ? QStringLiteral("تاریخ ثبت: ") + *completed_at : QString());
    date_label->setObjectName(QStringLiteral("date_label"));
    date_label->setStyleSheet(
        QStringLiteral("font-size: 12px; color: #999; font-style: italic;border: none;"));
    layout->addWidget(date_label);
    layout->addStretch();

    auto* buttons = new QHBoxLayout();
    buttons->setAlignment(Qt::AlignRight);
    buttons->setSpacing(8);
    layout->addLayout(buttons);

    auto* main_button =
        new QPushButton(is_completed ? QStringLiteral("لغو مرحله/اصلاح") : QStringLiteral("ثبت مرحله"));
    main_button->setStyleSheet(button_style(
        {.type = is_completed ? QStringLiteral("delete") : QStringLiteral("select"), .compact = true}));
    Action main_action = is_completed ? std::move(on_cancel) : std::move(on_confirm);
    connect(main_button, &QPushButton::clicked, this, [main_action] {
        if (main_action) main_action();
    });
    buttons->addWidget(main_button);

    if (is_completed && on_show_note) {
        auto* note_button = new QPushButton(QStringLiteral("مشاهده یادداشت"));
        note_button->setStyleSheet(button_style({.type = QStringLiteral("soft_blue"), .compact = true}));
        connect(note_button, &QPushButton::clicked, this, [on_show_note] { on_show_note(); });
        buttons->addWidget(note_button);
    }

    // A child of the card itself, made after the frame so that it lies on top.
    auto* badge =
        new QLabel(QString::number(step_number) + (is_completed ? QStringLiteral("✓") : QString()), this);
    badge->setObjectName(QStringLiteral("badge"));
    badge->setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: white; border-radius: 12px; "
                                        "font-size: 12px; font-weight: bold; padding: 4px; }")
                             .arg(is_completed ? QStringLiteral("#f44336") : QStringLiteral("#2196F3")));
    badge->move(8, 8);
    badge->adjustSize();
}

}  // namespace tavirel
