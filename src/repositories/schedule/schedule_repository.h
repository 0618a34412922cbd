#pragma once

#include "repositories/schedule/schedule_repository_interface.h"

namespace tavirel {

// The weekly timetable cells of every class (table Schedules). The table
// does not keep one cell per (slot, day, class); the timetable view-model
// does. No query orders its rows: they come by ascending id.
class ScheduleRepository : public ScheduleRepositoryInterface {
public:
    int create(const Schedule& entity) override;
    // Rewrites the whole cell, position and flags included.
    void update(int entity_id, const Schedule& updated_entity) override;
    void add_or_update(int slot, int day_id, int classrooms_id, std::optional<int> subject_id_1,
                       std::optional<int> subject_id_2, std::optional<int> teacher_id_1,
                       std::optional<int> teacher_id_2, CellFlags flags = CellFlags::kept) override;
    void delete_(int entity_id) override;
    void delete_by_classroom_id(int classroom_id) override;
    std::optional<Schedule> get_by_id(int entity_id) override;
    // Cells have no name: always absent, without touching the file.
    std::optional<Schedule> get_by_name(const std::string& entity_name) override;
    std::vector<Schedule> get_all() override;
    void visit_all(const std::function<void(const Schedule&)>& visit) override;
    std::optional<std::uint64_t> held_cells_version() override;
    void visit_classroom(int classroom_id, const std::function<void(const Schedule&)>& visit) override;
    void visit_period(int day_id, int slot, const std::function<void(const Schedule&)>& visit) override;
    std::vector<Schedule> search(const SearchArgs& kwargs) override;
    void clear_subjects_and_teachers() override;
    std::vector<Schedule> get_schedule_items_by_day(int day_id) override;
    std::optional<int> get_first_teacher_id_by_subject_and_classroom(int subject_id,
                                                                     int classroom_id) override;
};

}  // namespace tavirel
