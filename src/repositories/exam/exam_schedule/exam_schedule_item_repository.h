/*
 * Concrete storage of timetable rows behind ExamScheduleItemInterface; it declares no fields, and
 * whole timetables are addressed by schedule id, single rows by item id.
 */
#pragma once

#include "repositories/exam/exam_schedule/exam_schedule_item_interface.h"

namespace tavirel {

class ExamScheduleItemRepository : public ExamScheduleItemInterface {
public:
    void create_many(int schedule_id, const std::vector<ExamScheduleItem>& items) override;
    void delete_by_schedule_id(int schedule_id) override;
    void delete_item_by_id(int item_id) override;
    std::vector<ExamScheduleItem> get_items_by_schedule_id(int schedule_id) override;
};

}  // namespace tavirel
