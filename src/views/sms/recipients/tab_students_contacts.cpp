#include "views/sms/recipients/tab_students_contacts.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "viewmodels/contacts_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/navigation_manager.h"
#include "views/components/phone_field_delegate.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

// A student without first and last name has the full name " ".
bool blank(const std::string& text) { return QString::fromStdString(text).trimmed().isEmpty(); }

QTableWidgetItem* text_item(const std::optional<std::string>& value) {
    const QString text = qtext(value);
    auto* item = new QTableWidgetItem(text.trimmed().isEmpty() ? QStringLiteral("\u2014") : text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

}  // namespace

StudentsContactsTab::StudentsContactsTab(bool multy_select)
    : QWidget(nullptr), multi_select(multy_select), contacts_vm(get_contacts_viewmodel()) {
    setStyleSheet(QStringLiteral("* { background: #f5f5f5; font-family: Vazir, Tahoma; font-size: 13px; }"));
    main_layout = new QVBoxLayout(this);
    main_layout->setContentsMargins(10, 10, 10, 10);
    main_layout->setSpacing(12);

    const SearchHead head =
        add_search_head(main_layout, this, QStringLiteral("🔍 جستجو در دانش\u200cآموزان..."));
    search_input = head.input;
    search_button = head.button;
    status_label = head.count_label;

    auto* options = new QHBoxLayout();
    auto* receiver_row = new QHBoxLayout();
    receiver_row->setSpacing(15);
    receiver_row->setAlignment(Qt::AlignLeft);
    receiver_row->addWidget(new QLabel(QStringLiteral("ارسال: "), this));
    receiver.build(receiver_row, this);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->setAlignment(Qt::AlignRight);
    select_all_btn = head.select_all;
    deselect_all_btn = head.deselect_all;
    go_students_btn = new QPushButton(QStringLiteral("تنظیم دانش\u200cآموزان"), this);
    go_students_btn->setStyleSheet(button_style(QStringLiteral("soft_blue")));
    connect(go_students_btn, &QPushButton::clicked, this, &StudentsContactsTab::_navigate_to_students_import);
    for (QPushButton* b : {select_all_btn, deselect_all_btn, go_students_btn}) buttons->addWidget(b);
    options->addLayout(receiver_row);
    options->addLayout(buttons);
    main_layout->addLayout(options);

    table = new QTableWidget(0, 7, this);
    table->setHorizontalHeaderLabels({QStringLiteral("✅"), QStringLiteral("نام"), QStringLiteral("نام پدر"),
                                      QStringLiteral("شماره پدر"), QStringLiteral("شماره مادر"),
                                      QStringLiteral("شماره دانش\u200cآموز"), QStringLiteral(" کلاس")});
    auto* phones = new PhoneFieldDelegate(table);
    for (const int c : {3, 4, 5}) table->setItemDelegateForColumn(c, phones);
    QHeaderView* header = table->horizontalHeader();
    for (int c : {0, 1, 2, 6}) header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    for (int c : {3, 4, 5}) header->setSectionResizeMode(c, QHeaderView::Stretch);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setAlternatingRowColors(true);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    connect(table, &QTableWidget::cellClicked, this, &StudentsContactsTab::toggle_checkbox);
    main_layout->addWidget(table);

    connect(search_button, &QPushButton::clicked, this, &StudentsContactsTab::load_contacts);
    connect(search_input, &QLineEdit::returnPressed, this, &StudentsContactsTab::load_contacts);
    connect(search_input, &QLineEdit::textChanged, this, &StudentsContactsTab::_on_search_text_changed);
    if (multi_select) {
        connect(select_all_btn, &QPushButton::clicked, this, &StudentsContactsTab::select_all);
        connect(deselect_all_btn, &QPushButton::clicked, this, &StudentsContactsTab::deselect_all);
    } else {
        connect(select_all_btn, &QPushButton::clicked, this, &StudentsContactsTab::_show_select_all_warning);
        connect(deselect_all_btn, &QPushButton::clicked, this,
                &StudentsContactsTab::_show_select_all_warning);
    }

    contacts_vm->load_students_contacts();
    load_contacts();
}

void StudentsContactsTab::load_contacts() {
    table->setRowCount(0);
    const QString query = search_input->text().trimmed();
    all_contacts = query.isEmpty() ? contacts_vm->get_all_students_contacts()
                                   : contacts_vm->search_students_contacts(query.toStdString());
    status_label->setText(search_count_text(query, all_contacts.size(),
                                            contacts_vm->get_all_students_contacts().size(),
                                            QStringLiteral("📄 کل دانش\u200cآموزان: ")));
    show_no_result(main_layout, no_result_label, all_contacts.empty(),
                   QStringLiteral("🙁 دانش\u200cآموزی یافت نشد."));
    if (all_contacts.empty()) return;
    table->setRowCount(static_cast<int>(all_contacts.size()));
    for (int i = 0; i < static_cast<int>(all_contacts.size()); ++i) {
        const Contact& c = all_contacts[static_cast<std::size_t>(i)];
        auto* box = new QCheckBox();
        box->setStyleSheet(QStringLiteral("margin-left: 12px;"));
        table->setCellWidget(i, 0, box);
        if (!multi_select)
            connect(box, &QCheckBox::stateChanged, this, [this, box] { _on_checkbox_state_changed(box); });
        table->setItem(i, 1, text_item(c.full_name));
        table->setItem(i, 2, text_item(c.father_name));
        table->setItem(i, 3, text_item(c.father_phone));
        table->setItem(i, 4, text_item(c.mother_phone));
        table->setItem(i, 5, text_item(c.student_phone));
        table->setItem(i, 6, text_item(c.class_name));
    }
}

void StudentsContactsTab::_on_search_text_changed() {
    // Each change reloads on its own half a second later, with the text of that moment.
    QTimer::singleShot(500, this, &StudentsContactsTab::load_contacts);
}

QCheckBox* StudentsContactsTab::row_checkbox(int row) const {
    return qobject_cast<QCheckBox*>(table->cellWidget(row, 0));
}

void StudentsContactsTab::toggle_checkbox(int row, int column) {
    (void)column;
    if (QCheckBox* box = row_checkbox(row)) box->setChecked(!box->isChecked());
}

void StudentsContactsTab::_on_checkbox_state_changed(QCheckBox* changed_checkbox) {
    if (multi_select || !changed_checkbox->isChecked()) return;
    for (int r = 0; r < table->rowCount(); ++r)
        if (QCheckBox* box = row_checkbox(r); box && box != changed_checkbox) box->setChecked(false);
}

void StudentsContactsTab::select_all() {
    for (int r = 0; r < table->rowCount(); ++r)
        if (QCheckBox* box = row_checkbox(r)) box->setChecked(true);
}

void StudentsContactsTab::deselect_all() {
    for (int r = 0; r < table->rowCount(); ++r)
        if (QCheckBox* box = row_checkbox(r)) box->setChecked(false);
}

void StudentsContactsTab::_show_select_all_warning() {
    message_box::information(
        this, QStringLiteral("محدودیت انتخاب"),
        QStringLiteral("در این حالت فقط یک نفر قابل انتخاب است. امکان انتخاب همه وجود ندارد."));
}

void StudentsContactsTab::_navigate_to_students_import() {
    NavigationManager::go_to(QStringLiteral("students"));
    if (QWidget* top = window(); top && top != this) top->close();
}

std::vector<const Contact*> StudentsContactsTab::ticked() const {
    std::vector<const Contact*> out;
    for (int r = 0; r < table->rowCount() && r < static_cast<int>(all_contacts.size()); ++r)
        if (QCheckBox* box = row_checkbox(r); box && box->isChecked())
            out.push_back(&all_contacts[static_cast<std::size_t>(r)]);
    return out;
}

std::vector<std::string> StudentsContactsTab::get_selected_numbers() const {
    std::vector<std::string> numbers;
    for (const Contact* c : ticked())
        if (auto n = receiver.pick(c->father_phone, c->mother_phone, c->student_phone)) numbers.push_back(*n);
    return numbers;
}

std::vector<std::string> StudentsContactsTab::get_selected_names() const {
    std::vector<std::string> names;
    for (const Contact* c : ticked())
        names.push_back(blank(c->full_name) ? std::string("بدون\u200cنام") : c->full_name);
    return names;
}

std::optional<std::string> StudentsContactsTab::first_item_student_code() const {
    const auto rows = ticked();
    if (rows.empty()) return std::nullopt;
    return rows.front()->student_code.value_or(std::string());
}

}  // namespace tavirel
