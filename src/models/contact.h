#pragma once

#include <optional>
#include <string>

namespace tavirel {

// One SMS recipient: a student's family or a teacher.
struct Contact {
    std::string full_name;
    std::optional<std::string> father_name;
    std::optional<std::string> phone;
    std::optional<std::string> father_phone;
    std::optional<std::string> mother_phone;
    std::optional<std::string> student_phone;
    std::optional<std::string> class_name;
    std::optional<std::string> description;
    std::optional<std::string> student_code;

    bool operator==(const Contact&) const = default;
};

}  // namespace tavirel
