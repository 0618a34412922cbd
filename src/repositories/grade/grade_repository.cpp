/*
 * Maps grades to and from the Grades table through the shared repo helpers: one set runs the SQL,
 * and record or records turns the result into models. Single-row reads give the absent value when
 * nothing matches, list reads an empty vector. The fuzzy search differs from the others in that it
 * normalizes its input before looking it up.
 */
#include "repositories/grade/grade_repository.h"

#include <iostream>

#include "repositories/support/fuzzy_name.h"
#include "repositories/support/repository_sql.h"

namespace tavirel {

std::vector<Grade> GradeRepository::get_all_by_stage(int stage_id) {
    return repo::records<Grade>(repo::query_all("SELECT * FROM Grades WHERE stage_id = ?", {stage_id}));
}

int GradeRepository::create(const Grade& entity) {
    return static_cast<int>(
        repo::write("INSERT INTO Grades (stage_id, name) VALUES (?, ?)", {entity.stage_id, entity.name})
            .last_insert_rowid);
}

// The row is chosen by entity_id; an id inside updated_entity is not looked at. Writing stage_id
// as well means that the call can move a grade to another stage.
void GradeRepository::update(int entity_id, const Grade& updated_entity) {
    repo::write("UPDATE Grades SET stage_id = ?, name = ? WHERE id = ?",
                {updated_entity.stage_id, updated_entity.name, entity_id});
}

void GradeRepository::delete_(int entity_id) { repo::write("DELETE FROM Grades WHERE id = ?", {entity_id}); }

std::optional<Grade> GradeRepository::get_by_id(int entity_id) {
    return repo::record<Grade>(repo::query_first("SELECT * FROM Grades WHERE id = ?", {entity_id}));
}

// Compares the name as given, without normalizing it, and across all stages, so a name used in two
// stages yields one of them.
std::optional<Grade> GradeRepository::get_by_name(const std::string& entity_name) {
    return repo::record<Grade>(repo::query_first("SELECT * FROM Grades WHERE name = ?", {entity_name}));
}

std::vector<Grade> GradeRepository::get_all() {
    return repo::records<Grade>(repo::query_all("SELECT * FROM Grades"));
}

std::vector<Grade> GradeRepository::search(const SearchArgs& kwargs) {
    return repo::records<Grade>(repo::keyword_search("Grades", kwargs));
}

std::optional<Grade> GradeRepository::search_fuzzy_grade(const std::string& name) {
    const auto normalized = repo::normalize_fuzzy_name(name);
    // The student import's trace of what it looked for.
    std::cout << "search " << name << " normalized " << normalized << std::endl;
    // The normalized name is what gets looked up, not the caller's text, and the stage plays no
    // part in the choice.
    return repo::record<Grade>(repo::fuzzy_name_lookup("Grades", normalized));
}

}  // namespace tavirel
