/*
 * Shows one check box per grade still without a group and hands back the ids of the ticked ones.
 * The constructor sets the look and calls init_ui, which fills checkboxes from the caller's list.
 * The add button runs accept_selection, which stores the ids in selected_grades and closes the
 * dialog as accepted; cancelling closes it with that list still empty. A caller therefore checks
 * the result of exec() before reading get_selected_ids().
 */
#include "views/exams/seat_assignment/add_grade_group_dialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"

namespace tavirel {

const QString AddGradeGroupDialog::instruction_text = QStringLiteral(
    "لطفاً پایه یا پایه\u200cهایی که می\u200cخواهید امتحانات آن\u200cها در یک ساعت همزمان برگزار شود را "
    "انتخاب کنید.\n"
    "\n"
    "برای مثال:\n"
    "• اگر می\u200cخواهید پایه هفتم و هشتم در ساعت ۸ برگزار شوند:\n"
    "  → پایه هفتم و هشتم را انتخاب کنید و دکمه «افزودن» را بزنید.\n"
    "• سپس برای پایه نهم که ساعت ۱۰ برگزار می\u200cشود:\n"
    "  → فقط پایه نهم را انتخاب کرده و دوباره دکمه «افزودن» را بزنید.");

// Binds remaining_grades to the caller's vector without copying it, so that vector must outlive
// the dialog. It has to be bound before init_ui runs, which loops over it.
AddGradeGroupDialog::AddGradeGroupDialog(const std::vector<Grade>& remaining, QWidget* parent)
    : QDialog(parent), remaining_grades(remaining) {
    setWindowTitle(QStringLiteral("افزودن گروه پایه\u200cها"));
    resize(550, 450);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setLayoutDirection(Qt::RightToLeft);
    setStyleSheet(QStringLiteral(
        "QDialog { background-color: #fafafa; }"
        "QLabel { color: #333; }"
        "QPushButton { background-color: #0078d7; color: white; padding: 8px 20px; border-radius: 6px; "
        "font-size: 13px; }"
        "QPushButton:hover { background-color: #005a9e; }"
        "QPushButton#cancelBtn { background-color: #aaa; }"
        "QPushButton#cancelBtn:hover { background-color: #888; }"));
    init_ui();
}

void AddGradeGroupDialog::init_ui() {
    auto* layout = new QVBoxLayout(this);
    auto* instruction = new QLabel(instruction_text);
    instruction->setWordWrap(true);
    instruction->setFont(QFont(QStringLiteral("Tahoma"), 11));
    layout->addWidget(instruction);

    auto* scroll = new QScrollArea();
    scroll->setWidgetResizable(true);
    auto* content = new QWidget();
    auto* boxes = new QVBoxLayout(content);
    for (const Grade& g : remaining_grades) {
        auto* box = new QCheckBox(QStringLiteral("پایه ") + QString::fromStdString(g.name.value_or("")));
        // The id travels on the box itself. A grade without an id gets an invalid QVariant, which
        // accept_selection passes over.
        box->setProperty("grade_id", g.id ? QVariant(*g.id) : QVariant());
        box->setFont(QFont(QStringLiteral("Tahoma"), 10));
        box->setStyleSheet(QStringLiteral(
            "QCheckBox { spacing: 8px; padding: 6px; } QCheckBox::indicator { width: 18px; height: 18px; }"));
        boxes->addWidget(box);
        checkboxes.push_back(box);
    }
    scroll->setWidget(content);
    layout->addWidget(scroll);

    auto* row = new QHBoxLayout();
    row->addStretch();
    auto* add = new QPushButton(QStringLiteral("➕ افزودن"));
    auto* cancel = new QPushButton(QStringLiteral("انصراف"));
    // Has to match the #cancelBtn rules set in the constructor; otherwise the button takes the
    // blue of the general QPushButton rule.
    cancel->setObjectName(QStringLiteral("cancelBtn"));
    row->addWidget(add);
    row->addWidget(cancel);
    layout->addLayout(row);
    connect(add, &QPushButton::clicked, this, &AddGradeGroupDialog::accept_selection);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel);
}

// Collects into a local list first, so a refused attempt leaves selected_grades as it was. With
// boxes for ids 3, 5 and 7 and the first and last ticked, the result is {3, 7}.
void AddGradeGroupDialog::accept_selection() {
    std::vector<int> chosen;
    for (QCheckBox* box : checkboxes) {
        const QVariant id = box->property("grade_id");
        if (box->isChecked() && id.isValid()) chosen.push_back(id.toInt());
    }
    if (chosen.empty()) {
        message_box::warning(this, QStringLiteral("خطا"),
                             QStringLiteral("لطفاً حداقل یک پایه را انتخاب کنید."));
        // The dialog stays open, so the user can tick a grade and try again.
        return;
    }
    selected_grades = std::move(chosen);
    accept();
}

}  // namespace tavirel
