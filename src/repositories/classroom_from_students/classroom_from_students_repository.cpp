/*
 * Stores the classes that appear in the students' records, in a table of their own. Most
 * operations are single statements sent through the shared repo helpers; create_or_update_by_name
 * instead holds one connection for its lookup and its write. The name is the key that matters to
 * callers, so it is compared exactly wherever a class is looked up by it.
 */
#include "repositories/classroom_from_students/classroom_from_students_repository.h"

#include "database/db.h"
#include "repositories/support/repository_sql.h"

namespace tavirel {

// Adds a row without looking for the name first; create_or_update_by_name is the call that reuses
// an existing row.
int ClassroomFromStudentsRepository::create(const Classroom& entity) {
    return static_cast<int>(
        repo::write("INSERT INTO StudentsClassrooms (grade_id,major_id, name) VALUES (?, ?,?)",
                    {entity.grade_id, entity.major_id, entity.name})
            .last_insert_rowid);
}

// Looks the name up, then updates or inserts on the same connection and commits once for either
// branch. If "7A1" is new and gets id 4, a second call with "7A1" finds 4, changes that row and
// returns 4 again.
int ClassroomFromStudentsRepository::create_or_update_by_name(const Classroom& entity) {
    auto conn = db::get_connection();
    auto found = conn->query_one("SELECT id FROM StudentsClassrooms WHERE name = ?", {entity.name});
    int id = 0;
    if (found) {
        id = found->int_at(0).value();
        // Grade and major are overwritten even by null, so a caller that wants to keep the stored
        // ones must pass them in.
        conn->execute("UPDATE StudentsClassrooms SET grade_id = ?, major_id = ?, name = ? WHERE id = ?",
                      {entity.grade_id, entity.major_id, entity.name, id});
    } else {
        id = static_cast<int>(
            conn->execute("INSERT INTO StudentsClassrooms (grade_id, major_id, name) VALUES (?, ?, ?)",
                          {entity.grade_id, entity.major_id, entity.name})
                .last_insert_rowid);
    }
    conn->commit();
    return id;
}

// The name is the link to the students, so a rename changes which students this row belongs to.
void ClassroomFromStudentsRepository::update(int entity_id, const Classroom& updated_entity) {
    repo::write("UPDATE StudentsClassrooms SET grade_id = ?,major_id=?, name = ? WHERE id = ?",
                {updated_entity.grade_id, updated_entity.major_id, updated_entity.name, entity_id});
}

void ClassroomFromStudentsRepository::delete_(int entity_id) {
    repo::write("DELETE FROM StudentsClassrooms WHERE id = ?", {entity_id});
}

std::optional<Classroom> ClassroomFromStudentsRepository::get_by_id(int entity_id) {
    return repo::record<Classroom>(
        repo::query_first("SELECT * FROM StudentsClassrooms WHERE id = ?", {entity_id}));
}

// There is no fallback to a partial match as in ClassroomRepository: a near name would attach the
// grade and major of another class.
std::optional<Classroom> ClassroomFromStudentsRepository::get_by_name(const std::string& entity_name) {
    return repo::record<Classroom>(
        repo::query_first("SELECT * FROM StudentsClassrooms WHERE name = ?", {entity_name}));
}

std::vector<Classroom> ClassroomFromStudentsRepository::get_all() {
    return repo::records<Classroom>(
        repo::query_all("SELECT * FROM StudentsClassrooms ORDER BY name COLLATE NOCASE"));
}

std::vector<Classroom> ClassroomFromStudentsRepository::search(const SearchArgs& kwargs) {
    return repo::records<Classroom>(repo::keyword_search("StudentsClassrooms", kwargs));
}

}  // namespace tavirel
