#pragma once

#include "repositories/subject/subject_repository_interface.h"

namespace tavirel {

// The curriculum (table Subjects). No query orders its rows: they come by
// ascending id, the order of creation, so a new subject is last in get_all
// and a shared name finds the oldest subject.
class SubjectRepository : public SubjectRepositoryInterface {
public:
    // Writes all eight columns as the record holds them: a null field is
    // stored as null, the column defaults never apply.
    int create(const Subject& entity) override;
    void update(int entity_id, const Subject& updated_entity) override;
    // Deleting a subject first empties the timetable halves that hold it, in
    // the same transaction, so that the rest of those cells (the other half,
    // the forbidden flags) survives the cascade.
    void delete_(int entity_id) override;
    void delete_all() override;
    std::optional<Subject> get_by_id(int entity_id) override;
    std::vector<Subject> get_by_multi_ids(const std::optional<std::string>& entity_ids) override;
    std::vector<Subject> get_by_multi_ids(const std::vector<db::Value>& entity_ids) override;
    std::optional<Subject> get_by_name(const std::string& entity_name) override;
    std::vector<Subject> get_all() override;
    // A null major or stage matches no row.
    std::vector<Subject> get_by_major_id(std::optional<int> major_id) override;
    std::vector<Subject> get_by_stage_id(std::optional<int> stage_id) override;
    std::vector<Subject> search(const SearchArgs& kwargs) override;
};

}  // namespace tavirel
