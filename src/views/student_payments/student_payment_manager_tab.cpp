/*
 * Builds the fees page as one column, with a fixed note above two tabs whose views are created on
 * demand. The constructor sets up the outer layout and the message container before the note and
 * the tabs that go into them. loaded_tabs records which tab containers already hold their view.
 */
#include "views/student_payments/student_payment_manager_tab.h"

#include <QTabWidget>
#include <QVBoxLayout>

#include "views/components/header/header_bar.h"
#include "views/components/header/header_bar_manager.h"
#include "views/student_payments/payment_item/payment_item_view.h"
#include "views/student_payments/student_payment_view.h"

namespace tavirel {

StudentPymentManagerTab::StudentPymentManagerTab(QWidget* parent) : QWidget(parent) {
    setWindowTitle(QStringLiteral("مدیریت مالی و دریافت"));
    setMinimumSize(700, 500);
    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    set_header();
    message_container = new QVBoxLayout();
    layout->addLayout(message_container);
    show_message(
        *this,
        QStringLiteral(
            "<b>📝  با ایجاد سرفصل\u200cهای مالی، پرداخت\u200cها را دقیق\u200cتر مدیریت کنید.</b>"
            "<br>   برای مثال می\u200cتوانید سرفصلی با عنوان <b>«کمک به مدرسه»</b> تعریف کرده و در بخش "
            "پرداخت دانش\u200cآموزان، مبالغ مربوطه را تحت این سرفصل ثبت کنید."
            "<br>این کار به شما امکان می\u200cدهد گزارش\u200cهای مالی دقیق\u200cتری تهیه کرده و مدیریت "
            "شفاف\u200cتری بر دریافت\u200cها داشته باشید."
            "<br>نمونه\u200cهایی از سرفصل\u200cها: <i>کمک به مدرسه، شهریه دی\u200cماه، هزینه خرید "
            "چاپگر</i> و ..."),
        QStringLiteral("info"), false);
    build_tabs();
}

void StudentPymentManagerTab::set_header() {
    HeaderBar* header = HeaderBarManager::get_header();
    if (!header) return;
    header->set_title(QStringLiteral("مدیریت مالی"));
    header->hide_wallet_view();
}

void StudentPymentManagerTab::build_tabs() {
    tabs = new QTabWidget();
    for (auto& container : tab_containers) {
        container = new QWidget();
        // The layout installs itself on its container, which is where load_tab_content later finds
        // it through layout().
        new QVBoxLayout(container);
    }
    tabs->addTab(tab_containers[0], QStringLiteral("سرفصل\u200cهای مالی"));
    tabs->addTab(tab_containers[1], QStringLiteral("مدیریت پرداخت دانش\u200cآموزان"));
    // Connected after the tabs are added, because adding the first one already emits
    // currentChanged. Tab 0 is loaded by the direct call below, where an exception leaves the
    // constructor instead of being swallowed here.
    connect(tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // A tab whose view fails to build stays empty and is tried again on
        // its next selection.
        try {
            load_tab_content(index);
        } catch (const std::exception&) {
        }
    });
    layout->addWidget(tabs);
    load_tab_content(0);
}

void StudentPymentManagerTab::load_tab_content(int index) {
    // QTabWidget reports -1 when no tab is current, hence the lower bound.
    if (index < 0 || index >= static_cast<int>(loaded_tabs.size()) || loaded_tabs[index]) return;
    QWidget* view = nullptr;
    if (index == 0)
        view = new PaymentItemView();
    else
        view = new StudentPaymentView();
    tab_containers[index]->layout()->addWidget(view);
    // Set last: a view constructor that throws skips this line, which is what makes the retry
    // possible.
    loaded_tabs[index] = true;
}

}  // namespace tavirel
