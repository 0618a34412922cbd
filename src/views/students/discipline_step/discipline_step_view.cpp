#include "views/students/discipline_step/discipline_step_view.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QTextEdit>
#include <QVBoxLayout>
#include <exception>
#include <map>
#include <string>
#include <vector>

#include "di/helper_providers.h"
#include "di/student_record_providers.h"
#include "di/viewmodel_providers.h"
#include "utils/error_text.h"
#include "utils/student_image_fetcher_thread.h"
#include "viewmodels/discipline_step_viewmodel.h"
#include "viewmodels/school_view_model.h"
#include "views/components/clear_layout.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"
#include "views/components/dialog/student_selection_dialog.h"
#include "views/components/farsi_text.h"
#include "views/components/hoverable_image_label.h"
#include "views/components/pdf/handle_pdf_generation.h"
#include "views/components/style/button_style.h"
#include "views/components/style/scrollbar_styles.h"
#include "views/students/discipline_step/components/step_card.h"
#include "views/students/discipline_step/discipline_steps_pdf_exporter.h"

namespace tavirel {

namespace {

QString full_name(const Student& s) { return qtext(s.name) + QLatin1Char(' ') + qtext(s.last_name); }

}  // namespace

DisciplineStepView::DisciplineStepView(std::optional<Student> student)
    : QDialog(nullptr), selected_student(std::move(student)) {
    setLayoutDirection(Qt::RightToLeft);
    setMinimumSize(1000, 650);
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    discipline_line_vm = get_discipline_step_viewmodel();
    school = get_school_viewmodel()->get_single_school();
    auto* layout = new QVBoxLayout(this);
    layout->setAlignment(Qt::AlignTop | Qt::AlignRight);
    build_ui();
}

DisciplineStepView::~DisciplineStepView() = default;

void DisciplineStepView::set_selected_student(const Student& student) {
    selected_student = student;
    refresh();
}

void DisciplineStepView::build_ui() {
    auto* layout = qobject_cast<QVBoxLayout*>(this->layout());
    layout->setSpacing(12);

    auto* top = new QHBoxLayout();
    select_student_btn = new QPushButton(QStringLiteral("📘 انتخاب دانش‌آموز"));
    select_student_btn->setCursor(Qt::PointingHandCursor);
    select_student_btn->setStyleSheet(button_style(QStringLiteral("select")));
    connect(select_student_btn, &QPushButton::clicked, this,
            [this] { guarded([this] { select_student(); }); });
    print_btn = new QPushButton(QStringLiteral("🖨 چاپ مراحل ثبت‌شده"));
    print_btn->setCursor(Qt::PointingHandCursor);
    print_btn->setStyleSheet(button_style(QStringLiteral("print")));
    connect(print_btn, &QPushButton::clicked, this, [this] { guarded([this] { print_steps(); }); });

    student_label = new QLabel();
    student_label->setStyleSheet(QStringLiteral("font-size: 16px; font-weight: bold; color: #333;"));
    image_label = new HoverableImageLabel();
    image_label->setFixedSize(80, 80);
    image_label->setStyleSheet(
        QStringLiteral("border: 1px solid #ccc; border-radius: 8px; background: #eee;"));
    image_label->setAlignment(Qt::AlignCenter);

    auto* name_group = new QHBoxLayout();
    name_group->addWidget(image_label);
    name_group->addWidget(student_label);

    top->addWidget(select_student_btn);
    top->addSpacing(6);
    top->addWidget(print_btn);
    top->addSpacing(10);
    top->addLayout(name_group);
    top->addStretch();
    layout->addLayout(top);

    if (selected_student) {
        setup_student_label();
        build_steps_area();
    } else {
        student_label->setText(
            QStringLiteral("هنوز دانش‌آموزی انتخاب نشده است."));
    }
}

void DisciplineStepView::setup_student_label() {
    student_label->setText(QStringLiteral("دانش‌آموز: ") + full_name(*selected_student));
    const auto path =
        StudentImageFetcherThread::get_just_offline_image_path(selected_student->code.value_or(""));
    if (!path) return;
    const QPixmap picture(QString::fromStdString(*path));
    if (picture.isNull()) return;
    image_label->setPixmap(picture.scaled(100, 100, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void DisciplineStepView::select_student() {
    StudentSelectionDialog picker(false, this);
    if (picker.exec() != QDialog::Accepted) return;
    const auto& chosen = picker.get_selected_students();
    if (chosen.empty()) return;
    selected_student = chosen.front();
    refresh();
}

void DisciplineStepView::build_steps_area() {
    auto* layout = this->layout();
    auto* heading = new QLabel(
        QStringLiteral("📘 مراحل انضباطی دانش‌آموز - به ترتیب ثبت شود"));
    heading->setStyleSheet(QStringLiteral("font-size: 20px; font-weight: bold; margin-bottom: 12px;"));
    layout->addWidget(heading);

    // Newest first, so that of several records with one title the map keeps
    // the oldest one's date.
    const auto records = discipline_line_vm->get_all_steps_for_student(selected_student->id.value_or(0));
    std::map<std::string, std::optional<std::string>> dates;
    for (const auto& r : records) dates[r.title.value_or("")] = r.completed_at;

    auto* scroll = new QScrollArea();
    scroll->setStyleSheet(get_scrollbar_style());
    scroll->setWidgetResizable(true);
    scroll->setLayoutDirection(Qt::RightToLeft);
    auto* container = new QWidget();
    auto* grid = new QGridLayout(container);
    grid->setSpacing(8);

    const auto& templates = discipline_line_vm->get_templates();
    for (int i = 0; i < static_cast<int>(templates.size()); ++i) {
        const QString title = QString::fromStdString(templates[i].title);
        const QString description = QString::fromStdString(templates[i].description);
        const int step = templates[i].step;
        const auto found = dates.find(templates[i].title);
        const bool completed = found != dates.end();
        std::optional<QString> date;
        if (completed && found->second) date = QString::fromStdString(*found->second);
        StepCard::Action confirm, cancel, note;
        if (completed) {
            cancel = [this, title] { guarded([this, title] { cancel_step(title); }); };
            note = [this, title] { guarded([this, title] { show_note_for_step(title); }); };
        } else {
            confirm = [this, title, description, step] {
                guarded([this, title, description, step] { confirm_and_save(title, description, step); });
            };
        }
        grid->addWidget(new StepCard(i + 1, title, description, completed, date, confirm, cancel, note),
                        i / 4, i % 4);
    }
    scroll->setWidget(container);
    layout->addWidget(scroll);
}

void DisciplineStepView::warn_no_student() {
    message_box::warning(
        this, QStringLiteral("خطا"),
        QStringLiteral("لطفاً ابتدا یک دانش‌آموز را انتخاب کنید."));
}

void DisciplineStepView::confirm_and_save(const QString& title, const QString& description, int step) {
    if (!selected_student) {
        warn_no_student();
        return;
    }
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("📌 ثبت مرحله انضباطی"));
    dialog.setLayoutDirection(Qt::RightToLeft);
    dialog.setMinimumWidth(480);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(15);

    auto* question = new QLabel(QStringLiteral("آیا از ثبت مرحله «") + title +
                                QStringLiteral("» برای دانش‌آموز «") +
                                full_name(*selected_student) + QStringLiteral("» اطمینان دارید؟"));
    question->setStyleSheet(QStringLiteral("font-size: 14px; font-weight: bold;"));
    layout->addWidget(question);
    auto* description_label = new QLabel(description);
    description_label->setWordWrap(true);
    description_label->setStyleSheet(QStringLiteral("color: #555;font-size: 14px;"));
    layout->addWidget(description_label);
    auto* line = new QFrame();
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: #ccc;"));
    layout->addWidget(line);
    layout->addWidget(new QLabel(QStringLiteral(
        "📝 توضیح اختیاری مثلا در دفتر انضباطی صفحه ... ثبت شد، برگه ... در پرونده قرار گرفت....:")));
    auto* note_input = new QTextEdit();
    note_input->setFixedHeight(80);
    layout->addWidget(note_input);

    auto* date_row = new QHBoxLayout();
    date_row->setAlignment(Qt::AlignRight);
    date_row->addWidget(new QLabel(QStringLiteral("📅 تاریخ انجام:")));
    auto* date_input = new QLineEdit(DisciplineStepsPdfExporter::today());
    date_input->setFixedWidth(150);
    date_row->addWidget(date_input);
    layout->addLayout(date_row);

    auto* buttons = new QHBoxLayout();
    buttons->setAlignment(Qt::AlignRight);
    auto* cancel = new QPushButton(QStringLiteral("❌ لغو"));
    cancel->setStyleSheet(
        QStringLiteral("background-color: #D32F2F; color: white; padding: 6px 14px; border-radius: 6px;"));
    connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel);
    auto* ok = new QPushButton(QStringLiteral("✅ ثبت"));
    ok->setStyleSheet(
        QStringLiteral("background-color: #388E3C; color: white; padding: 6px 14px; border-radius: 6px;"));
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);
    layout->addLayout(buttons);

    if (dialog.exec() != QDialog::Accepted) return;
    const std::string note = note_input->toPlainText().trimmed().toStdString();
    const std::string date = date_input->text().trimmed().toStdString();
    discipline_line_vm->add_step_for_student(selected_student->id.value_or(0), title.toStdString(),
                                             description.toStdString(), note, date, step);
    message_box::information(this, QStringLiteral("✅ ثبت شد"),
                             QStringLiteral("مرحله «") + title + QStringLiteral("» با موفقیت ثبت شد."));
    refresh();
}

void DisciplineStepView::show_note_for_step(const QString& title) {
    if (!selected_student) return;
    QString text = QStringLiteral("یادداشتی ثبت نشده است.");
    for (const auto& r : discipline_line_vm->get_all_steps_for_student(selected_student->id.value_or(0))) {
        if (r.title.value_or("") != title.toStdString()) continue;
        const QString note = qtext(r.note).trimmed();
        if (!note.isEmpty()) text = note;
        break;
    }
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("📝 یادداشت مرحله «") + title + QStringLiteral("»"));
    dialog.setMinimumWidth(450);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(15);
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("note_label"));
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size: 14px; color: #333;"));
    layout->addWidget(label);
    auto* ok = new QPushButton(QStringLiteral("✅ باشه"));
    ok->setStyleSheet(
        QStringLiteral("background-color: #1976D2; color: white; padding: 6px 14px; border-radius: 6px;"));
    connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignLeft);
    dialog.exec();
}

void DisciplineStepView::cancel_step(const QString& title) {
    if (!selected_student) return;
    for (const auto& r : discipline_line_vm->get_all_steps_for_student(selected_student->id.value_or(0))) {
        if (r.title.value_or("") != title.toStdString() || !r.id) continue;
        discipline_line_vm->delete_step(*r.id);
        message_box::information(this, QStringLiteral("حذف شد"),
                                 QStringLiteral("مرحله «") + title + QStringLiteral("» حذف شد."));
        refresh();
        return;
    }
}

void DisciplineStepView::refresh() {
    // Every widget of the old build goes; the top-level layout stays.
    clear_layout(layout(), true);
    build_ui();
}

void DisciplineStepView::print_steps() {
    if (!selected_student) {
        warn_no_student();
        return;
    }
    std::vector<DisciplineStep> completed;
    for (const auto& r : discipline_line_vm->get_all_steps_for_student(selected_student->id.value_or(0)))
        if (r.is_completed()) completed.push_back(r);
    if (completed.empty()) {
        message_box::information(this, QStringLiteral("هیچ موردی"),
                                 QStringLiteral("هیچ مرحله‌ای ثبت نشده است."));
        return;
    }
    if (exporter) exporter->deleteLater();
    exporter = new DisciplineStepsPdfExporter(
        *selected_student, school.value_or(School{}), completed,
        StudentImageFetcherThread::get_just_offline_image(selected_student->code.value_or("")), QString(),
        this);
    connect(exporter, &DisciplineStepsPdfExporter::failed, this,
            [this](const QString& message) { message_box::critical(this, QStringLiteral("خطا"), message); });
    exporter->start();
    get_pdf_progress_dialog()->start(exporter);
}

void DisciplineStepView::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    setWindowState(Qt::WindowMaximized);
}

void DisciplineStepView::guarded(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& e) {
        message_box::critical(this, QStringLiteral("خطا"), error_text(e));
    }
}

}  // namespace tavirel
