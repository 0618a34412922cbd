#pragma once

#include "repositories/teacher/teacher_repository_interface.h"

namespace tavirel {

// The teaching staff (table Teachers). Lists come in Persian alphabetical
// order of last name (stable: equal last names keep the table's order).
class TeacherRepository : public TeacherRepositoryInterface {
public:
    // Returns the new teacher's id; the record passed in is left as it was.
    int create(const Teacher& entity) override;
    void update(int entity_id, const Teacher& updated_entity) override;
    // Empties the teacher's timetable halves first, in the same transaction,
    // so that the other half of each cell and the rest of the timetable
    // survive; the teacher's subject groups and available periods go with
    // the teacher.
    void delete_(int entity_id) override;
    std::optional<Teacher> get_by_id(int entity_id) override;
    // A teacher whose first or last name equals the text exactly.
    std::optional<Teacher> get_by_name(const std::string& entity_name) override;
    std::vector<Teacher> get_all() override;
    std::vector<Teacher> search(const std::string& query_text) override;
    // Column-value search, in the table's order.
    std::vector<Teacher> search(const SearchArgs& kwargs) override;
    std::optional<Teacher> get_by_full_name(const std::string& first_name,
                                            const std::string& last_name) override;
    std::string update_or_create_by_name(const Teacher& entity) override;
    void update_available_days(const std::vector<std::pair<int, std::string>>& days_by_teacher) override;
};

}  // namespace tavirel
