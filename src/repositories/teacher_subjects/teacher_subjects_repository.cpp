/*
 * Reads and writes TeacherSubjects rows, each of which keeps a whole group of subject ids as one
 * text. The SQL here selects by row id or teacher, not by subject: the search for a subject loads
 * the teacher's groups through get_by_teacher and tests each text with lists_id. No state is kept
 * between calls.
 */
#include "repositories/teacher_subjects/teacher_subjects_repository.h"

#include <QString>
#include <QStringList>
#include <algorithm>

#include "models/support/id_list.h"
#include "repositories/support/repository_sql.h"

namespace tavirel {

namespace {

const std::string select_columns =
    "SELECT id, teacher_id, subject_ids, allocated_hours, notes FROM TeacherSubjects";

// A trimmed piece equal to the id's decimal text ("07" is not 7).
bool lists_id(const std::string& subject_ids, int subject_id) {
    // Whole pieces are compared, since a plain substring search would find 2 in "12,25". The id is
    // turned into text, so no piece has to be converted to a number here.
    const auto pieces = IdList(subject_ids).digit_pieces();
    return std::find(pieces.begin(), pieces.end(), std::to_string(subject_id)) != pieces.end();
}

}  // namespace

void TeacherSubjectsRepository::create(const TeacherSubject& entity) {
    repo::write(
        "INSERT INTO TeacherSubjects (teacher_id, subject_ids, allocated_hours, notes) VALUES (?, ?, ?, ?)",
        {entity.teacher_id, entity.subject_ids, entity.allocated_hours, entity.notes});
}

void TeacherSubjectsRepository::update(int entity_id, const TeacherSubject& updated_entity) {
    const auto& e = updated_entity;
    // The row is chosen by entity_id alone; an id inside updated_entity is not read.
    repo::write(
        "UPDATE TeacherSubjects SET teacher_id = ?, subject_ids = ?, allocated_hours = ?, notes = ? "
        "WHERE id = ?",
        {e.teacher_id, e.subject_ids, e.allocated_hours, e.notes, entity_id});
}

void TeacherSubjectsRepository::delete_(int entity_id) {
    repo::write("DELETE FROM TeacherSubjects WHERE id = ?", {entity_id});
}

std::optional<TeacherSubject> TeacherSubjectsRepository::get_by_id(int entity_id) {
    return repo::record<TeacherSubject>(repo::query_first(select_columns + " WHERE id = ?", {entity_id}));
}

// Depends on get_by_teacher's ascending ids, as the loop stops at the first match: with group 4
// listing "5,9" and group 6 listing "9", subject 9 gives group 4.
std::optional<TeacherSubject> TeacherSubjectsRepository::get_by_teacher_and_subject(int teacher_id,
                                                                                    int subject_id) {
    // The lowest id, as the solver's own look-up of a subject's group takes.
    for (const auto& group : get_by_teacher(teacher_id))
        if (lists_id(group.subject_ids, subject_id)) return group;
    // Reached both by a teacher without groups and by one whose groups do not list the subject.
    return std::nullopt;
}

std::vector<TeacherSubject> TeacherSubjectsRepository::get_by_teacher(int teacher_id) {
    return repo::records<TeacherSubject>(
        repo::query_all(select_columns + " WHERE teacher_id = ? ORDER BY id", {teacher_id}));
}

std::vector<TeacherSubject> TeacherSubjectsRepository::get_all() {
    // The second key keeps each teacher's groups in the order get_by_teacher gives them.
    return repo::records<TeacherSubject>(repo::query_all(select_columns + " ORDER BY teacher_id, id"));
}

}  // namespace tavirel
