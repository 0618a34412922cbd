/*
 * Stores and reads study majors with one statement per call. Writes go through repo::write, which
 * commits before returning, and reads turn the helpers' rows into StudyMajor records. Nothing is
 * held here between calls.
 */
#include "repositories/study_major/study_major_repository.h"

#include "repositories/support/repository_sql.h"

namespace tavirel {

int StudyMajorRepository::create(const StudyMajor& entity) {
    return static_cast<int>(
        repo::write("INSERT INTO StudyMajors (id, name) VALUES (?, ?)", {entity.id, entity.name})
            .last_insert_rowid);
}

// The row is chosen by entity_id alone; an id inside updated_entity is not read. An id that
// matches no row changes nothing and raises no error.
void StudyMajorRepository::update(int entity_id, const StudyMajor& updated_entity) {
    repo::write("UPDATE StudyMajors SET name = ? WHERE id = ?", {updated_entity.name, entity_id});
}

void StudyMajorRepository::delete_(int entity_id) {
    repo::write("DELETE FROM StudyMajors WHERE id = ?", {entity_id});
}

std::optional<StudyMajor> StudyMajorRepository::get_by_id(int entity_id) {
    return repo::record<StudyMajor>(repo::query_first("SELECT * FROM StudyMajors WHERE id = ?", {entity_id}));
}

// The comparison is exact, so a partial name gives the absent value.
std::optional<StudyMajor> StudyMajorRepository::get_by_name(const std::string& entity_name) {
    return repo::record<StudyMajor>(
        repo::query_first("SELECT * FROM StudyMajors WHERE name = ?", {entity_name}));
}

std::vector<StudyMajor> StudyMajorRepository::get_all() {
    return repo::records<StudyMajor>(repo::query_all("SELECT * FROM StudyMajors"));
}

std::vector<StudyMajor> StudyMajorRepository::search(const SearchArgs& kwargs) {
    return repo::records<StudyMajor>(repo::keyword_search("StudyMajors", kwargs));
}

}  // namespace tavirel
