#pragma once

#include <vector>

#include "models/exam/exam_schedule/exam_schedule_item.h"

namespace tavirel {

// Storage of the rows of the exam timetables. A timetable's rows are
// replaced as a whole: delete_by_schedule_id, then one create_many.
class ExamScheduleItemInterface {
public:
    virtual ~ExamScheduleItemInterface() = default;
    // Stores the rows under schedule_id (the records' own schedule_id is
    // not used), all or none.
    virtual void create_many(int schedule_id, const std::vector<ExamScheduleItem>& items) = 0;
    // Deletes the rows and, with them, their supervisors.
    virtual void delete_by_schedule_id(int schedule_id) = 0;
    virtual void delete_item_by_id(int item_id) = 0;
    // By ascending row_index.
    virtual std::vector<ExamScheduleItem> get_items_by_schedule_id(int schedule_id) = 0;
};

}  // namespace tavirel
