/*
 * Warns that teachers are short and turns the user's way out into a yes or no for the caller. The
 * constructor renders the payload once into report_, which feeds both the label and the record
 * kept by answers(). The buttons, or a queued choice taken in exec(), end in accept() or reject(),
 * and show_teacher_demand_dialog reads that result as stop or go on. The arrangement button also
 * accepts, so it stops the run before the arrangement opens.
 */
#include "views/schedule/components/teacher_demand_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "views/components/dialog/alert_dialog.h"
#include "views/schedule/schedule_window_openers.h"
#include "views/teachers/define_teacher_tab.h"
#include "views/teachers/teachers_pdf_exporter.h"

namespace tavirel {

namespace {

// Gives a JSON value as display text. A string comes out without the quotes dump() would add, null
// becomes empty text, and other values use their JSON form, so the number 3 reads "3". The result
// is not escaped; report_text does that.
QString text_of(const json::Json& value) {
    if (value.is_string()) return QString::fromStdString(value.get<std::string>());
    if (value.is_null()) return QString();
    return QString::fromStdString(value.dump());
}

}  // namespace

TeacherDemandDialog::TeacherDemandDialog(const json::Json& payload, std::optional<School> school_,
                                         QWidget* parent)
    : QDialog(parent), school(std::move(school_)), report_(report_text(payload)) {
    setWindowTitle(QStringLiteral("کمبود معلم\u200cها"));
    setMinimumSize(500, 400);
    setStyleSheet(QStringLiteral(
        "QDialog { background-color: #fdfdfd; font-family: Vazirmatn, Tahoma; font-size: 14px; }"
        "QLabel { color: #333; }"
        "QPushButton { background-color: #0078d4; color: white; padding: 6px 12px; border-radius: 6px; }"
        "QPushButton:hover { background-color: #005fa3; }"
        "QPushButton#cancelBtn { background-color: #d9534f; }"
        "QPushButton#cancelBtn:hover { background-color: #b52b27; }"));

    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("هشدار تأمین معلم"));
    heading->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: navy;"));
    heading->setAlignment(Qt::AlignCenter);
    layout->addWidget(heading);

    auto* description = new QLabel(
        QStringLiteral("بر اساس اطلاعات فعلی، مشکل در تأمین معلم وجود دارد.\n"
                       "در صورت کافی نبودن معلمان یا مشخص نبودن دروس و روزها، نرم\u200cافزار تلاش زیادی برای "
                       "تولید برنامه خواهد کرد و ممکن است باعث کندی یا هنگ سیستم شود.\n"
                       "پیش از شروع، از تخصیص دروس و روزهای معلمان اطمینان حاصل کنید."));
    description->setWordWrap(true);
    layout->addWidget(description);

    auto* notice =
        new QLabel(QStringLiteral("* این گزارش ممکن است دقیق نباشد، می\u200cتوانید نادیده بگیرید *"));
    notice->setStyleSheet(QStringLiteral(
        "color: white; background-color: orange; padding: 5px; border-radius: 5px; font-weight: bold;"));
    notice->setAlignment(Qt::AlignCenter);
    layout->addWidget(notice);

    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    auto* content = new QWidget;
    auto* content_layout = new QVBoxLayout(content);
    // Rich text is set explicitly because the report carries its own tags. Record texts in it must
    // therefore be escaped before they get here, as report_text does.
    auto* report = new QLabel(report_);
    report->setTextFormat(Qt::RichText);
    report->setWordWrap(true);
    content_layout->addWidget(report);
    scroll->setWidget(content);
    layout->addWidget(scroll);

    auto* buttons = new QHBoxLayout;
    auto* allocation = new QPushButton(QStringLiteral("صفحه تخصیص معلمان"));
    auto* arrange = new QPushButton(QStringLiteral("چینش گروهی فوری"));
    auto* go_on = new QPushButton(QStringLiteral("ادامه در هر صورت"));
    go_on->setObjectName(QStringLiteral("cancelBtn"));
    // Going to the allocation page is an accept, which the caller reads as stopping the run; the
    // dialog itself does not navigate.
    connect(allocation, &QPushButton::clicked, this, &QDialog::accept);
    connect(arrange, &QPushButton::clicked, this, &TeacherDemandDialog::display_arrange_dialog);
    connect(go_on, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(allocation);
    buttons->addWidget(arrange);
    buttons->addWidget(go_on);
    layout->addLayout(buttons);
}

// Writes one line per day from the "report" object, then the suggestions if the list has entries.
// Missing parts are skipped, so an empty payload still gives the heading line.
QString TeacherDemandDialog::report_text(const json::Json& payload) {
    QString text = QStringLiteral("<b>گزارش:</b><br>");
    if (payload.contains("report") && payload["report"].is_object()) {
        // The object's keys are the days. A missing "needed", "available" or "status" falls back
        // to null, which text_of turns into empty text, so the line keeps its shape with a gap.
        for (const auto& [day, entry] : payload["report"].items()) {
            text += escape_html(QString::fromStdString(day)) + QStringLiteral(": نیاز ") +
                    escape_html(text_of(entry.value("needed", json::Json()))) + QStringLiteral(", موجود ") +
                    escape_html(text_of(entry.value("available", json::Json()))) + QStringLiteral(" → ") +
                    escape_html(text_of(entry.value("status", json::Json()))) + QStringLiteral("<br>");
        }
    }
    if (payload.contains("suggestions") && payload["suggestions"].is_array() &&
        !payload["suggestions"].empty()) {
        text += QStringLiteral("<br><b>پیشنهادات:</b><br>");
        for (const auto& suggestion : payload["suggestions"])
            text += QStringLiteral("• ") + escape_html(text_of(suggestion)) + QStringLiteral("<br>");
    }
    return text;
}

ModalAnswers<TeacherDemandDialog::Choice>& TeacherDemandDialog::answers() {
    static ModalAnswers<Choice> a;
    return a;
}

// Records the report text first, whether or not a choice is queued. A queued choice goes through
// the same accept, reject and arrange calls as the buttons, so result() holds what a click would
// have left.
int TeacherDemandDialog::exec() {
    answers().shown << report_;
    if (auto choice = answers().take()) {
        switch (*choice) {
            case Choice::allocation_page:
                accept();
                break;
            case Choice::quick_arrange:
                display_arrange_dialog();
                break;
            case Choice::go_on:
                reject();
                break;
        }
        return result();
    }
    return QDialog::exec();
}

void TeacherDemandDialog::display_arrange_dialog() {
    // Accepting first settles the result as "stop" before the arrangement opens. Without a school
    // there is nothing to arrange, and the run still stops.
    accept();
    if (!school) return;
    if (auto& opener = DefineTeacherTab::arrange_dialog_opener()) {
        opener(*school, false);
        return;
    }
    AlertDialog(later_version_notice()).exec();
}

bool show_teacher_demand_dialog(const json::Json& payload, std::optional<School> school, QWidget* parent) {
    TeacherDemandDialog dialog(payload, std::move(school), parent);
    // Compares against Accepted rather than testing for Rejected, so a dialog closed in another
    // way counts as going on.
    return dialog.exec() != QDialog::Accepted;
}

}  // namespace tavirel
