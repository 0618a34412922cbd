#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/school.h"
#include "repositories/school/school_repository_interface.h"

namespace tavirel {

// Reads and writes the school record of the current school file; keeps no
// copy, so after a switch of file the next call answers for the other school.
class SchoolViewModel {
public:
    // The stage id of elementary schools.
    static constexpr int elementary_stage_id = 1;
    static constexpr const char* unknown_name = "نامشخص";

    explicit SchoolViewModel(std::shared_ptr<SchoolRepositoryInterface> repo);

    bool is_elementary_school(const School& school) const;
    std::vector<School> get_all_schools();
    // The school of the current file, or absent when none is defined.
    std::optional<School> get_single_school();
    std::optional<School> get_school(int school_id);
    // With a school stored, refreshes only its administrator and year;
    // otherwise stores the record. The school's id, when one can be read.
    std::optional<int> add_school_or_update_admin_data(const School& entity);
    void add_school(std::optional<int> stage_id, std::optional<std::string> name,
                    std::optional<std::string> code, std::optional<std::string> admin_mobile,
                    std::optional<int> total_slots_per_day, std::optional<std::string> admin_name,
                    std::optional<std::string> academic_year, std::optional<std::string> type,
                    bool is_including_thursday);
    // Writes all nine fields of the row `school_id`.
    void update_school(int school_id, std::optional<int> stage_id, std::optional<std::string> name,
                       std::optional<std::string> code, std::optional<std::string> admin_mobile,
                       std::optional<int> total_slots_per_day, std::optional<std::string> admin_name,
                       std::optional<std::string> academic_year, std::optional<std::string> type,
                       bool is_including_thursday);
    void delete_school(int school_id);
    std::string get_school_name(int school_id);
    // The school's periods per day; throws std::runtime_error when the file
    // has no school.
    int get_total_slots_per_day();
    bool is_school_setup_complete();
    // Day number (1 = Saturday) to its name: Saturday to Wednesday, and
    // Thursday when the school works on Thursday. A new map on every call.
    std::map<int, std::string> get_school_work_days(const School& school) const;

    const std::shared_ptr<SchoolRepositoryInterface>& repo() const { return repo_; }

private:
    std::shared_ptr<SchoolRepositoryInterface> repo_;
};

}  // namespace tavirel
