#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "models/schedule.h"
#include "repositories/base_repository.h"

namespace tavirel {

class ScheduleRepositoryInterface : public BaseRepository<Schedule> {
public:
    virtual void delete_by_classroom_id(int classroom_id) = 0;
    // Every cell as get_all gives them, without a copy of the list where the
    // repository holds one.
    virtual void visit_all(const std::function<void(const Schedule&)>& visit) {
        for (const auto& cell : get_all()) visit(cell);
    }
    // A number that changes with every change of the cells visit_all shows
    // from memory; absent when it reads them from the file.
    virtual std::optional<std::uint64_t> held_cells_version() { return std::nullopt; }
    // The cells at one day and period, in get_all's order, the same way.
    virtual void visit_period(int day_id, int slot, const std::function<void(const Schedule&)>& visit) {
        visit_all([&](const Schedule& cell) {
            if (cell.day_id == day_id && cell.slot == slot) visit(cell);
        });
    }
    // The cells of one class as search by its id gives them, the same way.
    virtual void visit_classroom(int classroom_id, const std::function<void(const Schedule&)>& visit) {
        for (const auto& cell : search({{"classrooms_id", classroom_id}})) visit(cell);
    }
    // Every cell of every class: subjects and teachers absent, both flags
    // false; the cells themselves (ids and positions) stay.
    virtual void clear_subjects_and_teachers() = 0;
    virtual std::vector<Schedule> get_schedule_items_by_day(int day_id) = 0;
    // The teacher of the subject's half in the class's first cell (lowest
    // id) that holds the subject in either half, the first half winning;
    // absent when no cell holds it or that half has no teacher.
    virtual std::optional<int> get_first_teacher_id_by_subject_and_classroom(int subject_id,
                                                                             int classroom_id) = 0;
    // Saves a cell by its position: an existing cell (the lowest id there)
    // gets the four ids and its flags as `flags` says; otherwise a new cell
    // with both flags false.
    virtual void add_or_update(int slot, int day_id, int classrooms_id, std::optional<int> subject_id_1,
                               std::optional<int> subject_id_2, std::optional<int> teacher_id_1,
                               std::optional<int> teacher_id_2, CellFlags flags = CellFlags::kept) = 0;
};

}  // namespace tavirel
