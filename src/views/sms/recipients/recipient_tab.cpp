#include "views/sms/recipients/recipient_tab.h"

#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "views/components/style/button_style.h"
#include "views/components/style/search_input_style.h"

namespace tavirel {

namespace {

bool filled(const std::optional<std::string>& number) { return number && !number->empty(); }

}  // namespace

void ReceiverChoice::build(QHBoxLayout* row, QWidget* owner) {
    radio_first_can =
        new QRadioButton(QStringLiteral("اولین شماره موجود با اولویت: پدر ← مادر ← دانش\u200cآموز"), owner);
    radio_father = new QRadioButton(QStringLiteral("👨\u200d👧 به پدر"), owner);
    radio_mother = new QRadioButton(QStringLiteral("👩\u200d👧 به مادر"), owner);
    radio_student = new QRadioButton(QStringLiteral("🎓 به دانش\u200cآموز"), owner);
    radio_first_can->setChecked(true);
    receiver_group = new QButtonGroup(owner);
    for (QRadioButton* r : {radio_first_can, radio_father, radio_mother, radio_student}) {
        receiver_group->addButton(r);
        row->addWidget(r);
    }
}

std::optional<std::string> ReceiverChoice::pick(const std::optional<std::string>& father,
                                                const std::optional<std::string>& mother,
                                                const std::optional<std::string>& student) const {
    const std::optional<std::string>* chosen = nullptr;
    if (radio_father->isChecked())
        chosen = &father;
    else if (radio_mother->isChecked())
        chosen = &mother;
    else if (radio_student->isChecked())
        chosen = &student;
    else
        chosen = filled(father) ? &father : filled(mother) ? &mother : &student;
    return filled(*chosen) ? *chosen : std::nullopt;
}

QLabel* recipient_section_title(const QString& text) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("font-weight:bold;font-size:14px;color:#333;border:None;"));
    return label;
}

QFrame* recipient_card(QWidget* page, QVBoxLayout*& inner) {
    auto* card = new QFrame(page);
    card->setFixedWidth(500);
    // Labels are frames too: each label inside switches the border off.
    card->setStyleSheet(QStringLiteral(
        "QFrame { background: white; border-radius: 16px; padding: 12px; border: 1px solid #ccc; }"));
    inner = new QVBoxLayout(card);
    inner->setSpacing(16);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(card, 0, Qt::AlignTop | Qt::AlignHCenter);
    layout->addStretch();
    return card;
}

SearchHead add_search_head(QVBoxLayout* layout, QWidget* owner, const QString& placeholder) {
    SearchHead head{};
    auto* row = new QHBoxLayout();
    head.input = new QLineEdit(owner);
    head.input->setPlaceholderText(placeholder);
    head.input->setStyleSheet(search_input_style());
    head.button = new QPushButton(QStringLiteral("🔎 جستجو"), owner);
    head.button->setCursor(Qt::PointingHandCursor);
    head.button->setStyleSheet(button_style({.min_width = 90, .type = QStringLiteral("search")}));
    row->addWidget(head.input);
    row->addWidget(head.button);
    layout->addLayout(row);

    head.count_label = new QLabel(owner);
    head.count_label->setStyleSheet(QStringLiteral("color: #555; font-size: 13px; margin-bottom: 5px;"));
    layout->addWidget(head.count_label);

    head.select_all = new QPushButton(QStringLiteral("✅ انتخاب همه"), owner);
    head.select_all->setCursor(Qt::PointingHandCursor);
    head.select_all->setStyleSheet(button_style({.min_width = 90, .type = QStringLiteral("select")}));
    head.deselect_all = new QPushButton(QStringLiteral("🚫 لغو انتخاب همه"), owner);
    head.deselect_all->setCursor(Qt::PointingHandCursor);
    head.deselect_all->setStyleSheet(button_style({.min_width = 90, .type = QStringLiteral("cancel")}));
    return head;
}

void show_no_result(QVBoxLayout* layout, QLabel*& notice, bool empty, const QString& text) {
    if (notice) {
        layout->removeWidget(notice);
        notice->deleteLater();
        notice = nullptr;
    }
    if (!empty) return;
    notice = new QLabel(text, layout->parentWidget());
    notice->setAlignment(Qt::AlignCenter);
    layout->addWidget(notice);
}

QString search_count_text(const QString& query, std::size_t filtered, std::size_t total,
                          const QString& total_prefix) {
    if (query.isEmpty()) return total_prefix + QString::number(total);
    return QStringLiteral("🔎 جستجو برای «") + query + QStringLiteral("» - ") + QString::number(filtered) +
           QStringLiteral(" نتیجه از ") + QString::number(total) + QStringLiteral(" مخاطب یافت شد.");
}

}  // namespace tavirel
