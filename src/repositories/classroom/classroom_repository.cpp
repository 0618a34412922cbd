/*
 * Reads and writes the timetable classes with one SQL statement per operation, apart from the
 * lookup by name, which may need two. Statements go through the shared repo helpers, and rows are
 * turned into Classroom records on the way out. The table name appears in two spellings, which
 * SQLite treats as the same table.
 */
#include "repositories/classroom/classroom_repository.h"

#include "repositories/support/repository_sql.h"

namespace tavirel {

// entity.id is not used: SQLite gives the row its number, and that number is returned.
int ClassroomRepository::create(const Classroom& entity) {
    return static_cast<int>(repo::write("INSERT INTO classrooms (grade_id,major_id, name) VALUES (?, ?,?)",
                                        {entity.grade_id, entity.major_id, entity.name})
                                .last_insert_rowid);
}

// Writes all three columns, so the caller must pass the complete record; a field left at its
// default overwrites the stored value.
void ClassroomRepository::update(int entity_id, const Classroom& updated_entity) {
    repo::write("UPDATE classrooms SET grade_id = ?,major_id=?, name = ? WHERE id = ?",
                {updated_entity.grade_id, updated_entity.major_id, updated_entity.name, entity_id});
}

void ClassroomRepository::delete_(int entity_id) {
    repo::write("DELETE FROM Classrooms WHERE id = ?", {entity_id});
}

std::optional<Classroom> ClassroomRepository::get_by_id(int entity_id) {
    return repo::record<Classroom>(repo::query_first("SELECT * FROM Classrooms WHERE id = ?", {entity_id}));
}

// The exact comparison runs first so that a partial match cannot win over the class really meant.
// LIKE in SQLite also ignores the case of A-Z, so "7a1" can find 7A1 in the second step. Empty
// text passes the guard and its pattern "%%" fits any named class.
std::optional<Classroom> ClassroomRepository::get_by_name(const std::string& entity_name) {
    if (auto exact = repo::query_first("SELECT * FROM Classrooms WHERE name = ?", {entity_name}))
        return Classroom::from_row(*exact);
    // Control characters alone are no name to look for.
    if (!entity_name.empty() && clean_search_text(entity_name).empty()) return std::nullopt;
    return repo::record<Classroom>(
        repo::query_first("SELECT * FROM Classrooms WHERE name LIKE ?", {contains_pattern(entity_name)}));
}

std::vector<Classroom> ClassroomRepository::get_all() {
    return repo::records<Classroom>(repo::query_all("SELECT * FROM Classrooms ORDER BY name COLLATE NOCASE"));
}

// The statement has no ordering, so callers should not rely on one. A class with a null major
// matches no id.
std::vector<Classroom> ClassroomRepository::get_classrooms_by_major_id(int major_id) {
    return repo::records<Classroom>(
        repo::query_all("SELECT * FROM Classrooms WHERE major_id = ?", {major_id}));
}

std::vector<Classroom> ClassroomRepository::search(const SearchArgs& kwargs) {
    return repo::records<Classroom>(repo::keyword_search("Classrooms", kwargs));
}

}  // namespace tavirel
