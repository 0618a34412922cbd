/*
 * Reads and writes the School table, mostly with one parameterised statement per method. The
 * exception is add_school_or_update_admin_data, which builds on get_single_school and create: it
 * looks for a row first and lets that decide between a narrow UPDATE and a full INSERT.
 */
#include "repositories/school/school_repository.h"

#include "repositories/support/repository_sql.h"

namespace tavirel {

int SchoolRepository::create(const School& entity) {
    return static_cast<int>(
        repo::write(
            "INSERT INTO School ( stage_id,name,code,admin_mobile,total_slots_per_day,admin_name,"
            "academic_year,type,is_including_thursday) VALUES (?, ?,?,?,?,?,?,?,?)",
            {entity.stage_id, entity.name, entity.code, entity.admin_mobile, entity.total_slots_per_day,
             entity.admin_name, entity.academic_year, entity.type, entity.is_including_thursday})
            .last_insert_rowid);
}

// Overwrites all nine columns after id, so the caller must pass a complete record; a field left at
// its default replaces the stored value. The row is chosen by entity_id, not by the id inside the
// entity.
void SchoolRepository::update(int entity_id, const School& updated_entity) {
    const auto& e = updated_entity;
    repo::write(
        "UPDATE School SET stage_id = ?, name = ?,code=?,admin_mobile=?,total_slots_per_day=?,"
        "admin_name=?,academic_year=?,type=?,is_including_thursday=? WHERE id = ?",
        {e.stage_id, e.name, e.code, e.admin_mobile, e.total_slots_per_day, e.admin_name, e.academic_year,
         e.type, e.is_including_thursday, entity_id});
}

std::optional<int> SchoolRepository::add_school_or_update_admin_data(const School& entity) {
    if (auto existing = get_single_school()) {
        // The row to change is the one just read, whatever id the passed entity carries. Its other
        // fields are ignored here.
        repo::write("UPDATE School SET admin_mobile = ?, admin_name = ?, academic_year = ? WHERE id = ?",
                    {entity.admin_mobile, entity.admin_name, entity.academic_year, existing->id});
        return existing->id;
    }
    create(entity);
    // The id is read back through get_single_school and not taken from create, so both branches
    // report the row that later reads will find. It is absent if no row can be read back.
    auto stored = get_single_school();
    return stored ? stored->id : std::nullopt;
}

void SchoolRepository::delete_(int entity_id) { repo::write("DELETE FROM School WHERE id = ?", {entity_id}); }

std::optional<School> SchoolRepository::get_single_school() {
    return repo::record<School>(repo::query_first("SELECT * FROM School LIMIT 1"));
}

std::optional<School> SchoolRepository::get_by_id(int entity_id) {
    return repo::record<School>(repo::query_first("SELECT * FROM School WHERE id = ?", {entity_id}));
}

std::optional<School> SchoolRepository::get_by_name(const std::string& entity_name) {
    return repo::record<School>(repo::query_first("SELECT * FROM School WHERE name = ?", {entity_name}));
}

std::vector<School> SchoolRepository::get_all() {
    return repo::records<School>(repo::query_all("SELECT * FROM School"));
}

std::vector<School> SchoolRepository::search(const SearchArgs& kwargs) {
    return repo::records<School>(repo::keyword_search("School", kwargs));
}

}  // namespace tavirel
