#pragma once

#include <optional>
#include <vector>

#include "models/exam/exam_schedule/exam_schedule.h"
#include "models/exam/exam_schedule/exam_schedule_item.h"

namespace tavirel {

// Storage of the exam timetable headers, one or more per major. Deleting a
// header deletes its rows and their supervisors with it.
class ExamScheduleInterface {
public:
    virtual ~ExamScheduleInterface() = default;
    // Stores title, description and major; returns the new id.
    virtual int create(const ExamSchedule& schedule) = 0;
    // Rewrites title, description and major of the row with the record's id.
    virtual void update(const ExamSchedule& schedule) = 0;
    // The header and its rows in one transaction; returns the new id.
    virtual int create_with_items(const ExamSchedule& schedule,
                                  const std::vector<ExamScheduleItem>& items) = 0;
    // Rewrites the header and brings its rows to `items` in one transaction:
    // an item carrying the id of one of this timetable's rows updates that
    // row in place (so its supervisors stay), any other item is added, and
    // the rows that no item names are deleted with their supervisors.
    virtual void update_with_items(const ExamSchedule& schedule,
                                   const std::vector<ExamScheduleItem>& items) = 0;
    virtual void delete_(int schedule_id) = 0;
    virtual void delete_by_major(int major_id) = 0;
    // Newest first.
    virtual std::vector<ExamSchedule> get_by_major_id(int major_id) = 0;
    virtual std::optional<ExamSchedule> get_by_id(int schedule_id) = 0;
    // The oldest timetable.
    virtual std::optional<ExamSchedule> get_first() = 0;
    // Newest first.
    virtual std::vector<ExamSchedule> get_all() = 0;
};

}  // namespace tavirel
