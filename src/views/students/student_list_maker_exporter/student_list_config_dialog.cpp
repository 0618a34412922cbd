#include "views/students/student_list_maker_exporter/student_list_config_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "di/viewmodel_providers.h"
#include "viewmodels/classroom_from_students_view_model.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/input/no_wheel_slider.h"
#include "views/components/input/no_wheel_spin_box.h"
#include "views/components/style/button_style.h"

namespace tavirel {

namespace {

struct FieldBox {
    const char* key;
    const char* label;
    int row;
    int col;
};

// In the order of the settings record.
constexpr FieldBox kFieldBoxes[] = {
    {"code", "کد ملی", 0, 0},
    {"birthday", "تاریخ تولد", 0, 1},
    {"father_name", "نام پدر", 0, 2},
    {"father_mobile", "شماره موبایل پدر", 0, 3},
    {"mother_mobile", "شماره موبایل مادر", 0, 4},
    {"student_mobile", "شماره موبایل دانش\u200cآموز", 1, 0},
    {"home_phone", "تلفن منزل", 1, 1},
    {"address", "آدرس", 1, 2},
    {"health_status", "وضعیت سلامتی", 1, 3},
    {"important_notes", "یادداشت\u200cهای مهم", 1, 4},
};

QScrollArea* scrolled(QWidget* content) {
    auto* area = new QScrollArea;
    area->setWidgetResizable(true);
    area->setWidget(content);
    return area;
}

}  // namespace

StudentListConfigDialog::StudentListConfigDialog(const Options& o, QWidget* parent)
    : QDialog(parent),
      default_font_size(o.current_font_size),
      default_max_rows(o.current_max_rows),
      min_font_size(o.min_font_size),
      max_font_size(o.max_font_size),
      min_max_rows(o.min_max_rows),
      max_max_rows(o.max_max_rows) {
    setWindowTitle(QStringLiteral("کانفیگ لیست دانش\u200cآموزان"));
    setMinimumSize(1100, 750);
    setLayoutDirection(Qt::RightToLeft);
    classroom_vm = get_classroom_from_students_viewmodel();
    all_classes = classroom_vm->get_all_classrooms();

    auto* outer = new QVBoxLayout(this);
    auto* content = new QWidget;
    auto* layout = new QVBoxLayout(content);
    layout->setSpacing(10);
    layout->setContentsMargins(15, 15, 15, 15);
    outer->addWidget(scrolled(content));

    layout->addWidget(new QLabel(QStringLiteral("عنوان لیست:")));
    title_input = new QLineEdit;
    title_input->setPlaceholderText(QStringLiteral("عنوان لیست (اختیاری)"));
    layout->addWidget(title_input);

    auto* classes_group = new QGroupBox(QStringLiteral("انتخاب کلاس\u200cها:"));
    auto* classes_layout = new QVBoxLayout(classes_group);
    auto* classes_widget = new QWidget;
    class_grid = new QGridLayout(classes_widget);
    class_grid->setSpacing(8);
    for (std::size_t i = 0; i < all_classes.size(); ++i) {
        const QString name = qtext(all_classes[i].name);
        auto* cb = new QCheckBox(name);
        for (const auto& c : o.classrooms)
            if (qtext(c.name) == name) cb->setChecked(true);
        class_checkboxes << cb;
        class_grid->addWidget(cb, static_cast<int>(i / 6), static_cast<int>(i % 6));
    }
    classes_layout->addWidget(scrolled(classes_widget));
    layout->addWidget(classes_group);

    auto* fields_group = new QGroupBox(QStringLiteral("فیلد\u200cهای اطلاعات قابل انتخاب:"));
    auto* fields_grid = new QGridLayout(fields_group);
    fields_grid->setSpacing(4);
    for (const auto& f : kFieldBoxes) {
        auto* cb = new QCheckBox(QString::fromUtf8(f.label));
        field_checkboxes[QString::fromLatin1(f.key)] = cb;
        fields_grid->addWidget(cb, f.row, f.col);
    }
    layout->addWidget(fields_group);

    auto* columns_group = new QGroupBox(QStringLiteral("ستون\u200cهای سفارشی:"));
    auto* columns_group_layout = new QVBoxLayout(columns_group);
    columns_widget = new QWidget;
    columns_layout = new QGridLayout(columns_widget);
    columns_layout->setSpacing(8);
    columns_layout->setContentsMargins(8, 8, 8, 8);
    columns_group_layout->addWidget(scrolled(columns_widget));
    layout->addWidget(columns_group);

    auto* sort_row = new QHBoxLayout;
    auto* sort_box = new QGroupBox(QStringLiteral("نحوه مرتب\u200cسازی:"));
    auto* sort_layout = new QHBoxLayout(sort_box);
    sort_group = new QButtonGroup(this);
    sort_farsi_rb = new QRadioButton(QStringLiteral("بر اساس نام خانوادگی"));
    sort_sida_rb = new QRadioButton(QStringLiteral("بر اساس شماره ردیف تنظیم شده"));
    sort_farsi_rb->setChecked(true);
    sort_group->addButton(sort_farsi_rb);
    sort_group->addButton(sort_sida_rb);
    sort_layout->addWidget(sort_farsi_rb);
    sort_layout->addWidget(sort_sida_rb);
    sort_row->addWidget(sort_box);
    auto* add_column = new QPushButton(QStringLiteral("➕ اضافه کردن ستون"));
    add_column->setStyleSheet(button_style({.type = QStringLiteral("accept"), .compact = true}));
    connect(add_column, &QPushButton::clicked, this, &StudentListConfigDialog::_add_column);
    sort_row->addWidget(add_column);
    layout->addLayout(sort_row);

    layout->addWidget(_create_font_and_rows_section());

    auto* note = new QLabel(QStringLiteral(
        "در این بخش می\u200cتوانید لیست دانش\u200cآموزان را برای چند کلاس انتخاب کنید و فیلد\u200cهای دلخواه، "
        "ستون\u200cهای سفارشی، اندازه فونت و حداکثر ردیف\u200cها را تنظیم نمایید."));
    note->setWordWrap(true);
    note->setStyleSheet(QStringLiteral(
        "background: #e3f2fd; border: 1px solid #64b5f6; padding: 5px; border-radius: 8px; font-size: 12px; "
        "color: #0d47a1;"));
    layout->addWidget(note);

    auto* actions = new QHBoxLayout;
    actions->setAlignment(Qt::AlignRight);
    auto* ok = new QPushButton(QStringLiteral("✅ تأیید"));
    ok->setStyleSheet(button_style(QStringLiteral("accept")));
    connect(ok, &QPushButton::clicked, this, &StudentListConfigDialog::_confirm);
    auto* cancel = new QPushButton(QStringLiteral("❌ لغو"));
    cancel->setStyleSheet(button_style(QStringLiteral("cancel")));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    DialogEnterKeys::mark_discarding(cancel);
    actions->addWidget(ok);
    actions->addWidget(cancel);
    layout->addLayout(actions);

    _update_preview();
}

QGroupBox* StudentListConfigDialog::_create_font_and_rows_section() {
    auto* group = new QGroupBox(QStringLiteral("تنظیمات ظاهری:"));
    auto* layout = new QVBoxLayout(group);
    layout->setSpacing(6);
    layout->setContentsMargins(8, 8, 8, 8);

    auto pair = [](const QString& caption, const QString& suffix, int lo, int hi, int start, QSlider*& slider,
                   QSpinBox*& spin) {
        auto* frame = new QFrame;
        auto* row = new QHBoxLayout(frame);
        row->setSpacing(6);
        row->addWidget(new QLabel(caption));
        slider = new NoWheelSlider(Qt::Horizontal);
        slider->setFixedHeight(18);
        spin = new NoWheelSpinBox;
        spin->setSuffix(suffix);
        spin->setFixedWidth(70);
        slider->setRange(lo, hi);
        spin->setRange(lo, hi);
        slider->setSingleStep(1);
        spin->setSingleStep(1);
        slider->setValue(start);
        spin->setValue(start);
        row->addWidget(slider, 1);
        row->addWidget(spin);
        QObject::connect(slider, &QSlider::valueChanged, spin, &QSpinBox::setValue);
        QObject::connect(spin, &QSpinBox::valueChanged, slider, &QSlider::setValue);
        return frame;
    };
    auto* controls = new QHBoxLayout;
    controls->setSpacing(10);
    controls->addWidget(pair(QStringLiteral("🔤 فونت:"), QStringLiteral(" pt"), min_font_size, max_font_size,
                             default_font_size, slider_font, spin_font),
                        1);
    controls->addWidget(pair(QStringLiteral("📊 سطر:"), QStringLiteral(" سطر"), min_max_rows, max_max_rows,
                             default_max_rows, slider_rows, spin_rows),
                        1);
    layout->addLayout(controls);
    // The slider follows the spin box either way, so this runs once per change.
    connect(slider_font, &QSlider::valueChanged, this, &StudentListConfigDialog::_update_preview);

    auto* preview_row = new QHBoxLayout;
    preview_row->setSpacing(6);
    preview_row->addWidget(new QLabel(QStringLiteral("پیش\u200cنمایش:")));
    preview_box = new QLabel(QStringLiteral("دانش\u200cآموز نمونه"));
    preview_box->setAlignment(Qt::AlignCenter);
    preview_box->setStyleSheet(
        QStringLiteral("border: 1px dashed #ccc; background: #fafafa; min-height: 30px;"));
    preview_row->addWidget(preview_box, 1);
    layout->addLayout(preview_row);
    return group;
}

void StudentListConfigDialog::_update_preview() {
    const int size = spin_font->value();
    const int row_height = static_cast<int>(size * 1.6);
    QFont font(QStringLiteral("IRANSans"));
    font.setPointSize(size);
    preview_box->setFont(font);
    preview_box->setFixedHeight(row_height + 10);
}

void StudentListConfigDialog::_add_column() {
    auto* frame = new QFrame;
    auto* row = new QHBoxLayout(frame);
    row->setSpacing(6);
    row->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLineEdit;
    heading->setPlaceholderText(QStringLiteral("عنوان ستون"));
    row->addWidget(heading, 1);
    auto* remove = new QPushButton(QStringLiteral("🗑 حذف"));
    remove->setStyleSheet(button_style({.type = QStringLiteral("cancel"), .compact = true}));
    connect(remove, &QPushButton::clicked, this, [this, frame] { _remove_column(frame); });
    DialogEnterKeys::mark_discarding(remove);
    row->addWidget(remove);
    column_frames_ << frame;
    _place_columns();
}

void StudentListConfigDialog::_remove_column(QFrame* container) {
    if (!column_frames_.removeOne(container)) return;
    columns_layout->removeWidget(container);
    container->hide();
    container->deleteLater();
    _place_columns();
}

void StudentListConfigDialog::_place_columns() {
    columns.clear();
    for (int k = 0; k < column_frames_.size(); ++k) {
        QFrame* f = column_frames_[k];
        columns_layout->removeWidget(f);
        columns_layout->addWidget(f, k / 4, k % 4);
        columns << f->findChild<QLineEdit*>();
    }
}

void StudentListConfigDialog::_confirm() {
    QStringList chosen;
    for (auto* cb : class_checkboxes)
        if (cb->isChecked()) chosen << cb->text();
    if (chosen.isEmpty()) {
        message_box::warning(this, QStringLiteral("خطا"), QString::fromUtf8(no_class_message));
        return;
    }
    StudentListConfig c;
    c.title = title_input->text().trimmed();
    if (c.title.isEmpty()) c.title = QString::fromUtf8(default_title);
    for (const auto& f : kFieldBoxes)
        c.fields[QString::fromLatin1(f.key)] = field_checkboxes.at(QString::fromLatin1(f.key))->isChecked();
    for (auto* heading : columns)
        if (const QString h = heading->text().trimmed(); !h.isEmpty()) c.custom_columns << h;
    c.font_size = spin_font->value();
    c.max_rows = spin_rows->value();
    for (const auto& cls : all_classes)
        if (chosen.contains(qtext(cls.name))) c.selected_classes.push_back(cls);
    c.sort_by_farsi = sort_farsi_rb->isChecked();
    config = std::move(c);
    accept();
}

}  // namespace tavirel
