#pragma once

#include <optional>
#include <set>
#include <string>

#include "models/classroom.h"
#include "models/subject.h"

// Which subjects a class takes. Every view-model that answers that question
// (subjects, timetable classes, classes derived from the students, the
// timetable's hour accounting) asks here, so that a subject can never count
// for a class in one place and not in another.
namespace tavirel::applicability {

// The grade ids of an applicable-grades text such as "7,8,9": split at
// commas, each piece trimmed; pieces that are not a whole number (empty,
// letters, signs, out of range) are skipped. Digits of any script count.
std::set<int> grade_ids(const std::optional<std::string>& applicable_grades);

// A subject belongs to a major when its major id is set and not 0.
bool has_major(const Subject& subject);

// True when the subject has a major equal to major_id and the class's grade
// is among its applicable grades. A class without a grade, and a subject
// without a major or without applicable grades, never match.
bool applies(const Subject& subject, std::optional<int> grade_id, std::optional<int> major_id);
bool applies(const Subject& subject, const Classroom& classroom);

}  // namespace tavirel::applicability
