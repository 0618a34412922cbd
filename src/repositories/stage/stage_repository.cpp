/*
 * Stores the school stages by handing one SQL statement with bound values to the shared repo
 * helpers. Writes go through repo::write, and rows that are read become Stage records through
 * repo::record or repo::records.
 */
#include "repositories/stage/stage_repository.h"

#include "repositories/support/repository_sql.h"

namespace tavirel {

// SQLite row ids have 64 bits while ids are int here, hence the cast.
int StageRepository::create(const Stage& entity) {
    return static_cast<int>(
        repo::write("INSERT INTO Stages (name) VALUES (?)", {entity.name}).last_insert_rowid);
}

// An id that no row has matches nothing, so the table stays as it was.
void StageRepository::update(int entity_id, const Stage& updated_entity) {
    repo::write("UPDATE Stages SET name = ? WHERE id = ?", {updated_entity.name, entity_id});
}

void StageRepository::delete_(int entity_id) { repo::write("DELETE FROM Stages WHERE id = ?", {entity_id}); }

std::optional<Stage> StageRepository::get_by_id(int entity_id) {
    return repo::record<Stage>(repo::query_first("SELECT * FROM Stages WHERE id = ?", {entity_id}));
}

std::optional<Stage> StageRepository::get_by_name(const std::string& entity_name) {
    return repo::record<Stage>(repo::query_first("SELECT * FROM Stages WHERE name = ?", {entity_name}));
}

std::vector<Stage> StageRepository::get_all() {
    return repo::records<Stage>(repo::query_all("SELECT * FROM Stages"));
}

std::vector<Stage> StageRepository::search(const SearchArgs& kwargs) {
    return repo::records<Stage>(repo::keyword_search("Stages", kwargs));
}

}  // namespace tavirel
