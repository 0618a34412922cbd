/*
 * Shows teachers in a table, with a search box above it and an SMS button in each row. Typing,
 * Enter and the search button all lead to display_teachers, which queries the view model afresh,
 * stores the result in all_teachers and rebuilds the rows from it. A row's button passes its
 * teacher to open_send_sms_dialog, which prepares a request and hands it to the send dialog or to
 * a replacement set through sms_dialog_opener. Errors from reading or sending end in a message
 * box.
 */
#include "views/teachers/teacher_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <exception>

#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/phone_field_delegate.h"
#include "views/components/style/button_style.h"
#include "views/components/style/search_input_style.h"
#include "views/components/style/table_styles.h"
#include "views/sms/send/send_dialog.h"

namespace tavirel {

// Returns a reference to one function object shared by all lists, so a caller sets it by
// assignment. It starts out empty, which open_send_sms_dialog tests as false, and it stays set
// until it is assigned again.
TeacherList::SmsDialogOpener& TeacherList::sms_dialog_opener() {
    static SmsDialogOpener opener;
    return opener;
}

// The signals are connected once the widgets exist, and the first display_teachers comes last
// because it uses the search box, the status label and the table.
TeacherList::TeacherList() : QWidget(nullptr) {
    layout = new QVBoxLayout(this);
    teacher_vm = get_teacher_viewmodel();

    auto* search_row = new QHBoxLayout();
    search_input = new QLineEdit(this);
    search_input->setPlaceholderText(QStringLiteral("🔍 جستجوی معلمان..."));
    search_input->setStyleSheet(search_input_style());
    search_button = new QPushButton(QStringLiteral("🔎 جستجو"), this);
    search_button->setCursor(Qt::PointingHandCursor);
    search_button->setStyleSheet(button_style(QStringLiteral("search")));
    search_row->addWidget(search_input);
    search_row->addWidget(search_button);
    layout->addLayout(search_row);

    status_label = new QLabel(this);
    layout->addWidget(status_label);

    table = new QTableWidget(this);
    table->setStyleSheet(get_table_style());
    table->setColumnCount(3);
    // A view does not take ownership of its delegate, so the table is given as parent to have it
    // deleted along with the table.
    table->setItemDelegateForColumn(1, new PhoneFieldDelegate(table));
    table->setHorizontalHeaderLabels(
        {QStringLiteral("نام"), QStringLiteral("شماره تماس"), QStringLiteral("عملیات")});
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setAlternatingRowColors(true);
    table->setColumnWidth(0, 250);
    table->setColumnWidth(1, 170);
    table->setColumnWidth(2, 140);
    layout->addWidget(table);

    connect(search_input, &QLineEdit::textChanged, this, &TeacherList::_on_search_text_changed);
    connect(search_input, &QLineEdit::returnPressed, this, &TeacherList::display_teachers);
    connect(search_button, &QPushButton::clicked, this, &TeacherList::display_teachers);

    display_teachers();
}

// Waits half a second so that the query does not run inside the keystroke itself. display_teachers
// reads the box when the timer fires, so it uses the text as it stands by then.
void TeacherList::_on_search_text_changed() {
    // The timer belongs to the list, so it never fires after the list is gone.
    QTimer::singleShot(500, this, &TeacherList::display_teachers);
}

// A query of spaces only is trimmed to nothing and shows the full list. If the view model throws,
// all_teachers is not assigned and still matches the rows on screen.
void TeacherList::display_teachers() {
    const QString query = search_input->text().trimmed();
    searching = !query.isEmpty();
    try {
        all_teachers =
            searching ? teacher_vm->search_teachers(query.toStdString()) : teacher_vm->get_all_teachers();
    } catch (const std::exception& e) {
        // The table keeps what the last refresh showed.
        message_box::critical(this, QStringLiteral("خطا"),
                              QStringLiteral("خواندن فهرست معلمان ممکن نشد:\n") + error_text(e));
        return;
    }
    const QString n = QString::number(all_teachers.size());
    if (searching)
        status_label->setText(all_teachers.empty()
                                  ? QStringLiteral("🔎 جستجو برای «") + query +
                                        QStringLiteral("» - هیچ نتیجه\u200cای یافت نشد.")
                                  : QStringLiteral("🔎 جستجو برای «") + query + QStringLiteral("» - ") + n +
                                        QStringLiteral(" نتیجه یافت شد."));
    else
        status_label->setText(QStringLiteral("📄 تعداد کل معلمان: ") + n);

    // Going from 10 teachers to 3 drops rows 3 to 9. In the rows that remain, setItem and
    // setCellWidget replace the earlier contents and delete them.
    table->setRowCount(static_cast<int>(all_teachers.size()));
    for (std::size_t i = 0; i < all_teachers.size(); ++i) {
        const Teacher& t = all_teachers[i];
        const int r = static_cast<int>(i);
        table->setItem(r, 0,
                       new QTableWidgetItem(qtext(t.first_name) + QLatin1Char(' ') + qtext(t.last_name)));
        const QString mobile = qtext(t.known_mobile_number());
        table->setItem(r, 1, new QTableWidgetItem(mobile.isEmpty() ? QStringLiteral("\u2014") : mobile));

        auto* cell = new QWidget();
        auto* row = new QHBoxLayout(cell);
        row->setContentsMargins(0, 0, 0, 0);
        row->setAlignment(Qt::AlignCenter);
        auto* button = new QPushButton(QStringLiteral("ارسال پیامک"), cell);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(button_style({.type = QStringLiteral("sms"), .compact = true}));
        // The lambda keeps its own copy of the teacher: t refers into all_teachers, which the next
        // refresh replaces, and a reference would then dangle.
        connect(button, &QPushButton::clicked, this, [this, t] { open_send_sms_dialog(t); });
        row->addWidget(button);
        table->setCellWidget(r, 2, cell);
        table->setRowHeight(r, 36);
    }
}

// Reads everything it needs from teacher before a dialog opens, because exec runs a nested event
// loop in which the list may be refreshed.
void TeacherList::open_send_sms_dialog(const Teacher& teacher) {
    SmsRequest request;
    // The number goes in as it is, possibly without a value, so a replacement opener sees that
    // case too; the filtering below serves the real dialog only.
    request.preselected_recipients = {teacher.mobile_number};
    request.recipient_name =
        teacher.first_name.value_or(std::string()) + " " + teacher.last_name.value_or(std::string());
    try {
        if (auto& opener = sms_dialog_opener()) {
            opener(request, this);
            return;
        }
        SmsPrefill prefill{.recipient_name = request.recipient_name,
                           .auto_generate_body = request.auto_generate_body,
                           .reception_type = request.reception_type};
        // A teacher without a number gets an empty list, so the form asks for one.
        for (const auto& n : request.preselected_recipients)
            if (n && !n->empty()) prefill.preselected_recipients.push_back(*n);
        // The dialog lives on the stack and exec blocks until it is closed, so it is gone when
        // this method returns.
        SendSmsDialog dialog(prefill, this);
        dialog.exec();
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"), error_text(e));
    }
}

}  // namespace tavirel
