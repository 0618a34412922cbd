/*
 * Concrete timetable storage behind ExamScheduleInterface; create and update write the header
 * alone, while their _with_items forms also write the rows in the same transaction, so use those
 * when both must change together. The class declares no fields.
 */
#pragma once

#include "repositories/exam/exam_schedule/exam_schedule_interface.h"

namespace tavirel {

class ExamScheduleRepository : public ExamScheduleInterface {
public:
    int create(const ExamSchedule& schedule) override;
    void update(const ExamSchedule& schedule) override;
    int create_with_items(const ExamSchedule& schedule, const std::vector<ExamScheduleItem>& items) override;
    void update_with_items(const ExamSchedule& schedule, const std::vector<ExamScheduleItem>& items) override;
    void delete_(int schedule_id) override;
    void delete_by_major(int major_id) override;
    std::vector<ExamSchedule> get_by_major_id(int major_id) override;
    std::optional<ExamSchedule> get_by_id(int schedule_id) override;
    std::optional<ExamSchedule> get_first() override;
    std::vector<ExamSchedule> get_all() override;
};

}  // namespace tavirel
