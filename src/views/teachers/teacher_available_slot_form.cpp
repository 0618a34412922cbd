/*
 * Lets the user tick, for each school day, the slots in which a teacher is available. On opening,
 * stored strings are parsed into flags that set the check boxes; on submit, the boxes are turned
 * back into strings and compared with the rows stored at that moment. A day without a row counts
 * as fully available, so a fully ticked day is stored by having no row. The slot_checkboxes map
 * links the two halves, and the school and slot count must be known before the grid is built.
 */
#include "views/teachers/teacher_available_slot_form.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <cctype>
#include <exception>

#include "di/helper_providers.h"
#include "di/viewmodel_providers.h"
#include "models/support/id_list.h"
#include "models/support/reference_names.h"
#include "utils/error_text.h"
#include "utils/logging/safe_logger_wrapper.h"
#include "viewmodels/school_view_model.h"
#include "viewmodels/teacher_available_slot_viewmodel.h"
#include "viewmodels/teacher_view_model.h"
#include "views/components/dialog/dialog_enter_keys.h"
#include "views/components/dialog/message_box.h"
#include "views/components/farsi_text.h"
#include "views/components/form_buttons.h"
#include "views/components/style/button_style.h"
#include "views/teachers/teacher_encodings.h"
#include "views/teachers/teacher_form_base.h"

namespace tavirel {

namespace {

logging::SafeLoggerWrapper& logger() {
    // Fetched on first use and held until the program ends, so the returned reference stays valid
    // between calls.
    static const std::shared_ptr<logging::SafeLoggerWrapper> shared = get_scheduler_logger();
    return *shared;
}

// One item of an availability string: a whole number with optional white
// space and sign around it.
std::optional<long long> read_item(const std::string& item) {
    const std::string t = teacher_encoding::trimmed(item);
    std::size_t i = 0;
    // Only a plus needs handling, because _parse_available_slots has already turned each '-' into
    // a comma.
    if (i < t.size() && t[i] == '+') ++i;
    if (i == t.size()) return std::nullopt;
    long long value = 0;
    for (; i < t.size(); ++i) {
        // The cast matters: isdigit is undefined for negative char values, which bytes of
        // non-ASCII text can have.
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return std::nullopt;
        // Further digits are still checked but no longer added once the value reaches 1000000000,
        // so a long run of digits can't overflow. Callers only ask whether the result is zero, and
        // that answer isn't changed by the cut.
        if (value < 1000000000LL) value = value * 10 + (t[i] - '0');
    }
    return value;
}

}  // namespace

TeacherAvailableSlotForm::TeacherAvailableSlotForm(int teacher_id_, QWidget* parent)
    : QDialog(parent), teacher_id(teacher_id_) {
    setWindowTitle(QStringLiteral("مدیریت زمان\u200cهای در دسترس معلم"));
    setMinimumSize(800, 500);
    setLayoutDirection(Qt::RightToLeft);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);

    teacher_vm = get_teacher_viewmodel();
    teacher_available_slot_vm = get_teacher_available_slot_viewmodel();
    school_vm = get_school_viewmodel();
    school = school_vm->get_single_school();
    // Falls back to 3 slots when there is no school or it has no slot count. init_ui relies on
    // this for its texts and for the grid's width.
    number_of_slots = school && school->total_slots_per_day ? *school->total_slots_per_day : 3;

    const auto teacher = teacher_vm->get_teacher(teacher_id);
    if (teacher)
        setWindowTitle(QStringLiteral("زمان\u200cهای در دسترس برای ") + qtext(teacher->first_name) +
                       QLatin1Char(' ') + qtext(teacher->last_name));

    move_to_center();
    init_ui();
}

void TeacherAvailableSlotForm::move_to_center() {
    const QRect screen_rect = screen() ? screen()->geometry() : QRect(0, 0, 1920, 1080);
    // An 800 by 500 dialog on the 1920 by 1080 fallback lands at 560, 290.
    move((screen_rect.width() - width()) / 2, (screen_rect.height() - height()) / 2);
}

void TeacherAvailableSlotForm::init_ui() {
    auto* outer = new QVBoxLayout(this);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setAlignment(Qt::AlignTop);
    auto* content = new QWidget();
    auto* body = new QVBoxLayout(content);
    body->setSpacing(10);
    body->setAlignment(Qt::AlignTop);

    QFont label_font(QStringLiteral("Tahoma"), 11);
    label_font.setBold(true);
    const QFont input_font(QStringLiteral("Tahoma"), 10);

    const QString n = QString::number(number_of_slots);
    body->addWidget(create_teacher_form_intro(
        QStringLiteral(
            "برای هر روز، مشخص کنید که معلم در کدام زنگ\u200cها در دسترس است. تعداد زنگ\u200cهای مدرسه: ") +
            n +
            QStringLiteral(
                " زنگ. در حالت پیش\u200cفرض همه زنگ\u200cها در دسترس هستند (تیک خورده). اگر تیک را بردارید، آن زنگ "
                "ممنوع می\u200cشود. تا حد امکان از محدود کردن پرهیز کنید تا برنامه بصورت عادی تولید شود."),
        content));

    body->addWidget(_create_section(
        QStringLiteral("زمان\u200cهای در دسترس (") + n + QStringLiteral(" زنگ) - برداشتن تیک = ممنوع"),
        create_available_slots_section(label_font, input_font)));

    const auto [buttons, row] = form_button_row(content);
    auto* submit = form_button(QStringLiteral("ثبت تغییرات"), QStringLiteral("#17a2b8"), 120, buttons);
    connect(submit, &QPushButton::clicked, this, &TeacherAvailableSlotForm::submit_form);
    auto* back = form_button(QStringLiteral("بازگشت"), QStringLiteral("#6c757d"), 120, buttons);
    connect(back, &QPushButton::clicked, this, &QDialog::close);
    DialogEnterKeys::mark_discarding(back);
    row->addWidget(submit);
    row->addWidget(back);
    body->addWidget(buttons);

    // The scroll area takes ownership of the content. It is handed over once its layout is in
    // place, as a layout added afterwards would leave it invisible.
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

QFrame* TeacherAvailableSlotForm::_create_section(const QString& title, QWidget* content_widget) {
    return create_teacher_form_section(title, content_widget);
}

QLabel* TeacherAvailableSlotForm::_create_label(const QString& text, const QFont& font) {
    auto* label = new QLabel(text);
    label->setStyleSheet(QStringLiteral("border: none; padding: 2px; background-color: #e9ecef;"));
    label->setFont(font);
    return label;
}

// The grid row is the day id and the column is the slot number, with row 0 and column 0 kept for
// the headings. Besides building the widget, this fills slot_checkboxes, which submit_form reads.
QWidget* TeacherAvailableSlotForm::create_available_slots_section(const QFont& label_font,
                                                                  const QFont& input_font) {
    auto* widget = new QWidget();
    auto* grid = new QGridLayout(widget);
    grid->setSpacing(6);

    const bool thursday = school && school->is_including_thursday;
    const int day_count = teacher_encoding::school_day_count(thursday);

    grid->addWidget(_create_label(QStringLiteral("روز"), label_font), 0, 0, Qt::AlignCenter);
    for (int s = 1; s <= number_of_slots; ++s)
        grid->addWidget(_create_label(QStringLiteral("زنگ ") + QString::number(s), label_font), 0, s,
                        Qt::AlignCenter);

    slot_checkboxes.clear();
    std::map<int, std::vector<bool>> existing_slots;
    for (const auto& row : teacher_available_slot_vm->get_slots_by_teacher(teacher_id)) {
        try {
            existing_slots[row.day_id] = _parse_available_slots(row.available_slots, number_of_slots);
        } catch (const std::exception&) {
            // A row whose parsing throws is shown as fully available, the same result the parser
            // gives for unreadable text.
            existing_slots[row.day_id] = std::vector<bool>(static_cast<std::size_t>(number_of_slots), true);
        }
    }

    for (int day_id = 1; day_id <= day_count; ++day_id) {
        // Day ids start at 1 and the name array at 0, so day 1 reads index 0.
        auto* name = new QLabel(QString::fromUtf8(names::day_names[day_id - 1]));
        name->setStyleSheet(QStringLiteral("border: none; padding: 2px; background-color: #e9ecef;"));
        name->setFont(input_font);
        grid->addWidget(name, day_id, 0, Qt::AlignCenter);
        const auto found = existing_slots.find(day_id);
        std::vector<QCheckBox*> boxes;
        for (int s = 1; s <= number_of_slots; ++s) {
            auto* box = new QCheckBox(widget);
            box->setFont(input_font);
            // Days without a stored row start ticked. Otherwise index s - 1 exists, because the
            // parsed flags are sized to number_of_slots.
            box->setChecked(found == existing_slots.end() || found->second[static_cast<std::size_t>(s - 1)]);
            grid->addWidget(box, day_id, s, Qt::AlignCenter);
            boxes.push_back(box);
        }
        slot_checkboxes[day_id] = boxes;
    }
    return widget;
}

// Accepts separated items or one character per slot, with any non-zero number meaning available.
// For four slots, "101" gives true, false, true and then true for the slot it doesn't mention;
// "1-0-1" becomes "1,0,1" and is split at the commas.
std::vector<bool> TeacherAvailableSlotForm::_parse_available_slots(
    const std::optional<std::string>& available_string, int total_slots) {
    // A negative total would otherwise convert to a huge unsigned size.
    const auto n = static_cast<std::size_t>(std::max(total_slots, 0));
    std::vector<bool> all_available(n, true);
    if (!available_string || available_string->empty()) return all_available;

    std::string text;
    for (char c : *available_string) {
        // Dropping blanks first makes "1 0 1" read as the compact form "101".
        if (c == ' ') continue;
        text += c == '-' ? ',' : c;
    }
    std::vector<std::string> items;
    if (text.find(',') != std::string::npos)
        items = IdList(text).pieces();
    else
        for (char c : text) items.emplace_back(1, c);

    std::vector<bool> flags;
    for (const auto& item : items) {
        const auto value = read_item(item);
        // One unreadable item discards the whole string, so a day is never restored from part of
        // its text.
        if (!value) return all_available;
        flags.push_back(*value != 0);
    }
    // Brings the flags to exactly n: missing slots become available, and with three slots the last
    // two of five flags are dropped.
    flags.resize(n, true);
    return flags;
}

// Writes one "1" or "0" per box in slot order, the order in which the parser assigns flags to
// slots.
std::string TeacherAvailableSlotForm::_get_available_slots_string(
    const std::vector<QCheckBox*>& day_checkboxes) {
    std::vector<std::string> items;
    for (const QCheckBox* box : day_checkboxes) items.push_back(box->isChecked() ? "1" : "0");
    return IdList::of_pieces(items).text();
}

// Two ticked boxes out of five end the note with 2/5.
std::string TeacherAvailableSlotForm::slots_note(int checked, int total) {
    return "زنگهای در دسترس: " + std::to_string(checked) + "/" + std::to_string(total);
}

// Brings the stored rows in line with the boxes day by day. Only days present in the grid are
// visited, so a stored row for a day the grid doesn't show is left alone.
void TeacherAvailableSlotForm::submit_form() {
    try {
        struct Stored {
            int id;
            std::string available_slots;
        };
        // Read again at submit time, to supply the row ids and the text to compare with.
        std::map<int, Stored> existing_slots;
        for (const auto& row : teacher_available_slot_vm->get_slots_by_teacher(teacher_id))
            existing_slots[row.day_id] = Stored{row.id.value_or(0), row.available_slots};

        const std::string tid = std::to_string(teacher_id);
        for (const auto& [day_id, boxes] : slot_checkboxes) {
            const std::string available = _get_available_slots_string(boxes);
            int checked = 0;
            for (const QCheckBox* box : boxes) checked += box->isChecked() ? 1 : 0;
            const std::string day = std::to_string(day_id);
            const auto stored = existing_slots.find(day_id);
            // Nothing blocked means no row is needed: an existing one is deleted and a missing one
            // isn't created.
            if (checked == static_cast<int>(boxes.size())) {
                if (stored != existing_slots.end()) {
                    teacher_available_slot_vm->delete_slot(stored->second.id);
                    logger().info("Deleted slot " + std::to_string(stored->second.id) + " for teacher " +
                                  tid + ", day " + day + " (all available)");
                }
                continue;
            }
            const std::string note = slots_note(checked, static_cast<int>(boxes.size()));
            if (stored != existing_slots.end()) {
                // Unchanged text skips both the write and the log entry. The comparison is on the
                // text, not on the parsed flags.
                if (stored->second.available_slots != available) {
                    teacher_available_slot_vm->update_slot(stored->second.id, teacher_id, day_id, available,
                                                           note);
                    logger().info("Updated slot " + std::to_string(stored->second.id) + " for teacher " +
                                  tid + ", day " + day);
                }
            } else {
                teacher_available_slot_vm->create_slot(teacher_id, day_id, available, note);
                logger().info("Created slot for teacher " + tid + ", day " + day);
            }
        }

        message_box::information(this, QStringLiteral("موفقیت"),
                                 QStringLiteral("زمان\u200cهای در دسترس با موفقیت ذخیره شدند."));
        // Reached only when each day went through without an exception, so listeners aren't told
        // of a failed save.
        emit form_closed();
        close();
    } catch (const std::exception& e) {
        // Days handled before the exception have already been passed to the view model. The dialog
        // stays open with its ticks, and another submit compares them with freshly read rows.
        logger().error(std::string("Error saving available slots: ") + e.what());
        message_box::critical(this, QStringLiteral("خطا"), QStringLiteral("خطایی رخ داد: ") + error_text(e));
    }
}

}  // namespace tavirel
