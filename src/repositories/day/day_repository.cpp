/*
 * Stores the weekdays and hands them out as Day records through the shared repo helpers. The id
 * doubles as the weekday number, so ordering and the Thursday rule work on the id and never on the
 * name.
 */
#include "repositories/day/day_repository.h"

#include <algorithm>

#include "models/support/reference_names.h"
#include "repositories/support/repository_sql.h"

namespace tavirel {

// entity.id is ignored and SQLite assigns the number. As that number is also the weekday, the
// order in which days are added matters.
int DayRepository::create(const Day& entity) {
    return static_cast<int>(
        repo::write("INSERT INTO Days (name) VALUES (?)", {entity.name}).last_insert_rowid);
}

// Only the name changes; the id, and with it the place in the week, stays.
void DayRepository::update(int entity_id, const Day& updated_entity) {
    repo::write("UPDATE Days SET name = ? WHERE id = ?", {updated_entity.name, entity_id});
}

void DayRepository::delete_(int entity_id) { repo::write("DELETE FROM Days WHERE id = ?", {entity_id}); }

std::vector<Day> DayRepository::get_working_days(bool include_thursday) {
    auto days = repo::records<Day>(repo::query_all("SELECT * FROM Days ORDER BY id ASC"));
    // Thursday is dropped after the query, by id: stored days 1 to 6 come back as 1 to 5, even if
    // day 6 was renamed. If it is not stored, nothing is removed.
    if (!include_thursday) std::erase_if(days, [](const Day& d) { return d.id == names::day_id_thursday; });
    return days;
}

std::optional<Day> DayRepository::get_by_id(int entity_id) {
    return repo::record<Day>(repo::query_first("SELECT * FROM Days WHERE id = ?", {entity_id}));
}

// A spelling that differs in any character finds no day, so callers need the stored form of the
// name.
std::optional<Day> DayRepository::get_by_name(const std::string& entity_name) {
    return repo::record<Day>(repo::query_first("SELECT * FROM Days WHERE name = ?", {entity_name}));
}

std::vector<Day> DayRepository::get_all() {
    return repo::records<Day>(repo::query_all("SELECT * FROM Days"));
}

std::vector<Day> DayRepository::search(const SearchArgs& kwargs) {
    return repo::records<Day>(repo::keyword_search("Days", kwargs));
}

}  // namespace tavirel
