#include "viewmodels/support/subject_applicability.h"

#include <limits>
#include <string_view>

#include "utils/unicode_text.h"

namespace tavirel::applicability {

namespace {

std::optional<int> whole_number(std::string_view piece) {
    const std::u32string text = tavirel::text::strip(tavirel::text::to_u32(piece));
    if (!tavirel::text::is_all_decimal(text)) return std::nullopt;
    long long value = 0;
    for (char32_t c : text) {
        value = value * 10 + tavirel::text::decimal_value(c);
        if (value > std::numeric_limits<int>::max()) return std::nullopt;
    }
    return static_cast<int>(value);
}

}  // namespace

std::set<int> grade_ids(const std::optional<std::string>& applicable_grades) {
    std::set<int> ids;
    if (!applicable_grades) return ids;
    std::string_view rest = *applicable_grades;
    while (true) {
        const auto comma = rest.find(',');
        if (auto id = whole_number(rest.substr(0, comma))) ids.insert(*id);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return ids;
}

bool has_major(const Subject& subject) { return subject.major_id.has_value() && *subject.major_id != 0; }

bool applies(const Subject& subject, std::optional<int> grade_id, std::optional<int> major_id) {
    if (!grade_id || !has_major(subject) || subject.major_id != major_id) return false;
    return grade_ids(subject.applicable_grades).count(*grade_id) > 0;
}

bool applies(const Subject& subject, const Classroom& classroom) {
    return applies(subject, classroom.grade_id, classroom.major_id);
}

}  // namespace tavirel::applicability
