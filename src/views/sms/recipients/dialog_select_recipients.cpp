#include "views/sms/recipients/dialog_select_recipients.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/style/button_style.h"
#include "views/sms/recipients/excel_import_widget.h"
#include "views/sms/recipients/tab_classrooms_contacts.h"
#include "views/sms/recipients/tab_manual.h"
#include "views/sms/recipients/tab_students_contacts.h"
#include "views/sms/recipients/tab_teachers_contacts.h"

namespace tavirel {

SelectRecipientsDialog::SelectRecipientsDialog(QWidget* parent, bool is_pattern_mode)
    : QDialog(parent), is_pattern_mode(is_pattern_mode) {
    setWindowTitle(QStringLiteral("📋 انتخاب مخاطب"));
    setMinimumSize(1200, 600);
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setLayoutDirection(Qt::RightToLeft);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(10);

    tabs = new QTabWidget(this);
    teachers_tab = new TeachersContactsTab();
    students_tab = new StudentsContactsTab(!is_pattern_mode);
    classrooms_tab = new ClassroomsContactsTab();
    manual_tab = new ManualNumberInputWidget();
    manual_file = new ExcelImportWidget();
    if (is_pattern_mode) {
        tabs->addTab(students_tab,
                     QStringLiteral("در حالت ارسال با الگو به دلیل نیاز به متغیر نام و...، فقط ارسال تکی به "
                                    "دانش\u200cآموزان فعال است. برای ارسال گروهی یا ارسال به معلمان و سایر "
                                    "شماره\u200cها، از سربرگ «ارسال متن دلخواه» استفاده کنید"));
        // The other pages are never shown; they go with the dialog.
        for (QWidget* w :
             std::initializer_list<QWidget*>{teachers_tab, classrooms_tab, manual_tab, manual_file}) {
            w->setParent(this);
            w->hide();
        }
    } else {
        tabs->addTab(students_tab, QStringLiteral("👥 دانش\u200cآموزان"));
        tabs->addTab(teachers_tab, QStringLiteral("👥 معلمان"));
        tabs->addTab(classrooms_tab, QStringLiteral("👨\u200d👩\u200d👧 کلاس"));
        tabs->addTab(manual_tab, QStringLiteral("📞 نوشتن شماره"));
        tabs->addTab(manual_file, QStringLiteral("📁 وارد کردن از اکسل"));
    }
    layout->addWidget(tabs);

    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(10);
    buttons->setAlignment(Qt::AlignRight);
    auto* ok = new QPushButton(QStringLiteral("✅ تأیید"), this);
    ok->setStyleSheet(button_style({.min_width = 90, .type = QStringLiteral("sms_normal")}));
    ok->setCursor(Qt::PointingHandCursor);
    connect(ok, &QPushButton::clicked, this, &SelectRecipientsDialog::handle_accept);
    auto* cancel = new QPushButton(QStringLiteral("❌ انصراف"), this);
    cancel->setStyleSheet(button_style({.min_width = 90, .type = QStringLiteral("cancel")}));
    cancel->setCursor(Qt::PointingHandCursor);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
}

std::function<int(SelectRecipientsDialog&)>& SelectRecipientsDialog::exec_hook() {
    static std::function<int(SelectRecipientsDialog&)> hook;
    return hook;
}

int SelectRecipientsDialog::exec() {
    if (auto& hook = exec_hook()) return hook(*this);
    return QDialog::exec();
}

void SelectRecipientsDialog::handle_accept() {
    QWidget* page = tabs->currentWidget();
    if (auto* tab = dynamic_cast<RecipientTab*>(page)) {
        selected_numbers = tab->get_selected_numbers();
        auto* details = dynamic_cast<RecipientDetails*>(page);
        selected_names = details ? details->get_selected_names() : std::vector<std::string>{};
        first_item_student_code = details ? details->first_item_student_code() : std::string();
    } else {
        selected_numbers.clear();
        selected_names.clear();
    }
    accept();
}

}  // namespace tavirel
