#include "viewmodels/support/subject_applicability.h"

#include "models/support/id_list.h"

namespace tavirel::applicability {

std::set<int> grade_ids(const std::optional<std::string>& applicable_grades) {
    return IdList(applicable_grades).id_set();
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
