/*
 * Shows a welcome window with a title, a subtitle, a scrollable feature guide and one button that
 * accepts the dialog. The constructor assembles everything, taking the guide's HTML from a helper.
 * A modal call records the window title, then either plays a prepared answer or waits for the
 * user; the button and a true answer go through the same slot.
 */
#include "views/components/dialog/no_school_error_dialog.h"

#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace tavirel {

namespace {

// Assembles the guide from an opening paragraph, one list entry for each item and a closing
// paragraph. The list tag opened in the first piece is closed in the last, so the three pieces
// belong together.
QString guide_html() {
    struct Item {
        const char* lead;
        const char* text;
    };
    const Item items[] = {
        {"📘 برنامه هفتگی هوشمند:", "برنامه\u200cریزی منعطف برای معلمان، کلاس\u200cها و دروس با خروجی آماده."},
        {"📊 دفتر نمره گرافیکی:", "دفتر نمره زیبا با قابلیت چاپ سریع."},
        {"📝 کارنامه و نمرات:", "ثبت سریع نمرات و صدور آنی کارنامه."},
        {"📈 داشبورد مدیریتی:", "آمار و گزارش\u200cهای گرافیکی برای مدیریت بهتر مدرسه."},
        {"🏦 مدیریت مالی:", "ثبت و تحلیل پرداختی\u200cهای دانش\u200cآموزان با گزارش\u200cهای آماده."},
        {"💬 اطلاع\u200cرسانی سریع:", "امکان ارسال پیامک فوری از داخل برنامه با اتصال به پنل پیامکی رایگان"},
    };
    QString html = QStringLiteral(
        "<p style=\"color: #333;\">تاویرل یک سامانه جامع مدیریت مدرسه است که با رابط کاربری ساده و هوشمند، "
        "فرآیندهای پیچیده را برای شما آسان می\u200cکند. چند نمونه از امکانات حرفه\u200cای ما:</p>"
        "<ul style=\"color: #333;\">");
    // Both values go into a single arg() call, so a percent marker inside a lead would not be
    // taken for a placeholder. They are inserted unescaped: a new item containing < or & has to be
    // written as HTML.
    for (const Item& i : items)
        html +=
            QStringLiteral("<li><b>%1</b> %2</li>").arg(QString::fromUtf8(i.lead), QString::fromUtf8(i.text));
    html += QStringLiteral(
        "</ul>"
        "<p style=\"color: #333; text-align: center;\"><b>و کلی امکان جذاب دیگر مثل تولید کارت و شماره صندلی "
        "امتحانات، کارت شناسایی ..... که برای شما ساخته شده است.!</b> آماده\u200cاید شروع کنید؟</p>");
    return html;
}

}  // namespace

NoSchoolErrorDialog::NoSchoolErrorDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("خوش آمدید به تاویرل!"));
    // exec() is modal anyway; this makes a plain show() block the other windows too.
    setModal(true);
    setMinimumWidth(750);
    setMinimumHeight(600);
    // Persian text reads from the right also when no right-to-left parent
    // passes the direction on.
    setLayoutDirection(Qt::RightToLeft);
    // The title and subtitle rules match the object names given to the labels below, so a name
    // must change in both places.
    setStyleSheet(QStringLiteral(
        "QDialog { background-color: #f0f4f8; border-radius: 12px; font-family: 'Arial', sans-serif; }\n"
        "QLabel#title { font-size: 24px; font-weight: bold; color: #1a3c5e; padding-bottom: 10px; }\n"
        "QLabel#subtitle { font-size: 16px; color: #333; padding-bottom: 20px; }\n"
        "QTextBrowser { background-color: #ffffff; border: 1px solid #dcdcdc; border-radius: 8px; padding: "
        "12px;"
        " font-size: 14px; color: #333; }\n"
        "QPushButton { background-color: #0078d4; color: white; border: none; padding: 10px 20px;"
        " border-radius: 8px; font-size: 16px; font-weight: bold; }\n"
        "QPushButton:hover { background-color: #005fa3; }"));

    auto* layout = new QVBoxLayout();
    layout->setContentsMargins(30, 30, 30, 30);
    layout->setSpacing(20);

    auto* title = new QLabel(QStringLiteral("به تاویرل خوش آمدید!"));
    title->setObjectName(QStringLiteral("title"));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* subtitle = new QLabel(QStringLiteral("مدیریت مدرسه رو با چند کلیک ساده، هوشمند و سریع کنید!"));
    subtitle->setObjectName(QStringLiteral("subtitle"));
    subtitle->setWordWrap(true);
    subtitle->setAlignment(Qt::AlignCenter);
    layout->addWidget(subtitle);

    auto* guide = new QTextBrowser();
    guide->setHtml(guide_html());
    // The height is fixed, so a longer guide scrolls inside the browser and does not stretch the
    // window.
    guide->setFixedHeight(350);
    layout->addWidget(guide);

    auto* ok = new QPushButton(QStringLiteral("بله! بریم برای تنظیم مدرسه"));
    connect(ok, &QPushButton::clicked, this, &NoSchoolErrorDialog::on_ok_clicked);
    layout->addWidget(ok, 0, Qt::AlignLeft);

    // The layout and its widgets were created without a parent; this call makes the dialog their
    // owner, so they are deleted with it.
    setLayout(layout);
}

void NoSchoolErrorDialog::on_ok_clicked() { accept(); }

// One store for all instances, so a test can queue an answer before the dialog object exists.
ModalAnswers<bool>& NoSchoolErrorDialog::answers() {
    static ModalAnswers<bool> a;
    return a;
}

int NoSchoolErrorDialog::exec() {
    // The title stands in for a message here, so a test recognises this dialog by its window
    // title.
    answers().shown << windowTitle();
    if (auto answer = answers().take()) {
        *answer ? on_ok_clicked() : reject();
        // After a true answer this is Accepted (1), after a false one Rejected (0), the same
        // values that the real loop returns.
        return QDialog::result();
    }
    return QDialog::exec();
}

}  // namespace tavirel
