/*
 * Reads one teacher-day row and expands its text of flags into one boolean per period.
 * period_flags works on the text alone, so it can be called without a TeacherAvailableSlot; text
 * it cannot read leaves the whole day open.
 */
#include "models/teacher_available_slot.h"

#include <QString>
#include <algorithm>

#include "models/support/id_list.h"

namespace tavirel {

TeacherAvailableSlot TeacherAvailableSlot::from_row(const db::Row& row) {
    TeacherAvailableSlot t;
    t.id = row.int_at(0);
    t.teacher_id = row.int_at(1).value_or(0);
    t.day_id = row.int_at(2).value_or(0);
    t.available_slots = row.text_at(3).value_or("");
    t.notes = row.text_at(4);
    return t;
}

std::vector<bool> TeacherAvailableSlot::period_flags(const std::optional<std::string>& available_slots,
                                                     int total_slots) {
    // A negative count becomes 0, so the conversion to size_t cannot wrap to a huge size.
    const std::size_t total = static_cast<std::size_t>(std::max(0, total_slots));
    const std::vector<bool> everywhere(total, true);
    if (!available_slots || available_slots->empty()) return everywhere;
    std::string cleaned;
    for (char c : *available_slots) {
        if (c == ' ') continue;
        cleaned += c == '-' ? ',' : c;
    }
    std::vector<bool> values;
    if (cleaned.find(',') != std::string::npos) {
        for (const auto& item : IdList(cleaned).pieces()) {
            const auto value = whole_number(item);
            if (!value) return everywhere;
            values.push_back(*value != 0);
        }
    } else {
        // Without commas every character is one flag.
        for (const QChar c : QString::fromStdString(cleaned)) {
            if (!c.isDigit()) return everywhere;
            values.push_back(c.digitValue() != 0);
        }
    }
    // Growing first fills with true; the second resize only cuts.
    values.resize(std::max(values.size(), total), true);
    values.resize(total);
    return values;
}

}  // namespace tavirel
