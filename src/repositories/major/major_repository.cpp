/*
 * Runs each operation on the Majors table as one parameterised statement and turns the rows that
 * come back into Major values. Lookups of one major return an optional and list reads return a
 * vector. The methods share no state, so they can be called in any order.
 */
#include "repositories/major/major_repository.h"

#include "repositories/support/fuzzy_name.h"
#include "repositories/support/repository_sql.h"

namespace tavirel {

int MajorRepository::create(const Major& entity) {
    // The entity's own id is not part of the INSERT; the caller learns the new id only from this
    // return value.
    return static_cast<int>(
        repo::write("INSERT INTO Majors (stage_id, name) VALUES (?, ?)", {entity.stage_id, entity.name})
            .last_insert_rowid);
}

void MajorRepository::update(int entity_id, const Major& updated_entity) {
    // An id that matches no row changes nothing, and the void return gives the caller no sign of
    // it.
    repo::write("UPDATE Majors SET stage_id = ?, name = ? WHERE id = ?",
                {updated_entity.stage_id, updated_entity.name, entity_id});
}

void MajorRepository::delete_(int entity_id) { repo::write("DELETE FROM Majors WHERE id = ?", {entity_id}); }

std::optional<Major> MajorRepository::get_by_id(int entity_id) {
    return repo::record<Major>(repo::query_first("SELECT * FROM Majors WHERE id = ?", {entity_id}));
}

std::optional<Major> MajorRepository::get_by_name(const std::string& entity_name) {
    return repo::record<Major>(repo::query_first("SELECT * FROM Majors WHERE name = ?", {entity_name}));
}

std::vector<Major> MajorRepository::get_school_majors(const School& school) {
    return repo::records<Major>(
        repo::query_all("SELECT * FROM Majors WHERE stage_id = ?", {school.stage_id}));
}

std::vector<Major> MajorRepository::get_all() {
    return repo::records<Major>(repo::query_all("SELECT * FROM Majors"));
}

std::vector<Major> MajorRepository::search(const SearchArgs& kwargs) {
    return repo::records<Major>(repo::keyword_search("Majors", kwargs));
}

std::optional<Major> MajorRepository::search_fuzzy_major(const std::string& name) {
    // Normalising comes first, so the lookup works on the reduced form and not on the name as
    // typed.
    return repo::record<Major>(repo::fuzzy_name_lookup("Majors", repo::normalize_fuzzy_name(name)));
}

}  // namespace tavirel
