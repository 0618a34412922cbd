#include "views/students/student_slide_show.h"

#include <QFile>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "utils/student_image_fetcher_thread.h"
#include "views/students/student_window_openers.h"

namespace tavirel {

namespace {

QString q(const std::optional<std::string>& text) { return QString::fromStdString(text.value_or("")); }

const QString button_sheet = QStringLiteral(
    "QPushButton { background-color: #e8f8f5; color: #2c3e50; border: 1px solid #c8e6e0; border-radius: 6px; "
    "padding: 2px 8px; font-size: 12px; }"
    "QPushButton:hover { background-color: #d0f0e8; }");

}  // namespace

StudentSlideShow::StudentSlideShow(std::vector<Student> students_, const QString& title, QWidget* parent)
    : QFrame(parent), students(std::move(students_)) {
    image_dir = QString::fromStdString(StudentImageFetcherThread::photo_dir());
    current_index = 0;

    setStyleSheet(
        QStringLiteral("background-color: #f8fdfc; border-radius: 12px; border: 1px solid #c0e8e0;"));
    setFixedSize(250, 250);

    layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    title_label = new QLabel(title);
    title_label->setAlignment(Qt::AlignCenter);
    QFont title_font(QStringLiteral("IRANSans"), 13);
    title_font.setBold(true);
    title_label->setFont(title_font);
    title_label->setStyleSheet(QStringLiteral("color: #2c3e50; margin: 0px; border:None;"));
    layout->addWidget(title_label);

    image_label = new QLabel();
    image_label->setFixedSize(200, 200);
    image_label->setStyleSheet(QStringLiteral("border:None;"));
    image_label->setAlignment(Qt::AlignCenter);
    layout->addWidget(image_label, 0, Qt::AlignCenter);

    name_label = new QLabel();
    name_label->setAlignment(Qt::AlignCenter);
    name_label->setStyleSheet(QStringLiteral("color: #34495e; border:None;"));
    layout->addWidget(name_label);

    auto* row = new QHBoxLayout();
    row->setSpacing(6);
    row->setContentsMargins(4, 0, 4, 4);
    prev_btn = new QPushButton(QStringLiteral("قبلی"));
    next_btn = new QPushButton(QStringLiteral("بعدی"));
    sms_btn = new QPushButton(QStringLiteral("ارسال فوری پیامک"));
    for (QPushButton* b : {prev_btn, next_btn, sms_btn}) {
        b->setFixedHeight(28);
        b->setStyleSheet(button_sheet);
    }
    row->addWidget(prev_btn);
    row->addWidget(next_btn);
    row->addStretch();
    row->addWidget(sms_btn);
    layout->addLayout(row);

    connect(prev_btn, &QPushButton::clicked, this, &StudentSlideShow::show_previous);
    connect(next_btn, &QPushButton::clicked, this, &StudentSlideShow::show_next);

    if (!students.empty()) show_student(students[static_cast<std::size_t>(current_index)]);

    auto_timer = new QTimer(this);
    connect(auto_timer, &QTimer::timeout, this, &StudentSlideShow::show_next);
    auto_timer->start(interval_ms);
}

void StudentSlideShow::set_title(const QString& title) { title_label->setText(title); }

void StudentSlideShow::show_student(const Student& student) {
    const QString full = (q(student.name) + QStringLiteral("  ") + q(student.last_name)).trimmed();
    const QString classroom = q(student.classroom_name);
    name_label->setText(full + QStringLiteral(" کلاس: ") +
                        (classroom.isEmpty() ? QStringLiteral("?") : classroom));

    if (_connected_slot) disconnect(_connected_slot);
    _connected_slot =
        connect(sms_btn, &QPushButton::clicked, this, [this, student] { open_send_sms_dialog(student); });

    // Only a code that stays inside the photo folder names a file.
    const auto path = StudentImageFetcherThread::photo_path(student.code.value_or(""));
    image_label->clear();
    if (!path || !QFile::exists(QString::fromStdString(*path))) {
        image_label->setText(QStringLiteral("📷 تصویری موجود نیست"));
        return;
    }
    const QPixmap pixmap(QString::fromStdString(*path));
    if (pixmap.isNull()) {
        image_label->setText(QStringLiteral("❌ تصویر نامعتبر"));
        return;
    }
    const QPixmap scaled = pixmap.scaled(200, 200, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
    image_label->setPixmap(_rounded_pixmap(scaled, 12));
}

void StudentSlideShow::show_next() {
    if (students.empty()) return;
    current_index = (current_index + 1) % static_cast<int>(students.size());
    show_student(students[static_cast<std::size_t>(current_index)]);
}

void StudentSlideShow::show_previous() {
    if (students.empty()) return;
    const int count = static_cast<int>(students.size());
    current_index = (current_index - 1 + count) % count;
    show_student(students[static_cast<std::size_t>(current_index)]);
}

QPixmap StudentSlideShow::_rounded_pixmap(const QPixmap& pixmap, int radius) {
    QPixmap rounded(pixmap.size());
    rounded.fill(Qt::transparent);
    QPainter painter(&rounded);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(0, 0, pixmap.width(), pixmap.height(), radius, radius);
    painter.setClipPath(path);
    painter.drawPixmap(0, 0, pixmap);
    painter.end();
    return rounded;
}

void StudentSlideShow::open_send_sms_dialog(const Student& student) {
    auto& opener = student_sms_opener();
    if (!opener) {
        notice_for_missing_window(this);
        return;
    }
    opener({{student.fathers_mobile_number},
            student.name.value_or("") + " " + student.last_name.value_or(""),
            true,
            student.code},
           this);
}

}  // namespace tavirel
