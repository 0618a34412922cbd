#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "models/school.h"
#include "repositories/major/major_repository_interface.h"

namespace tavirel {

// The majors of every stage, and those of the school's stage.
class MajorViewModel {
public:
    // What a major id without a row is called.
    static constexpr const char* unknown_name = "\u2014";

    explicit MajorViewModel(std::shared_ptr<MajorRepositoryInterface> repo);

    std::vector<Major> get_all_majors();
    std::vector<Major> get_school_majors(const School& school);
    std::optional<Major> get_major(int major_id);
    std::string get_major_name_by_id(int major_id);
    void add_major(int stage_id, const std::string& name);
    void update_major(int major_id, int stage_id, const std::string& name);
    void delete_major(int major_id);

    const std::shared_ptr<MajorRepositoryInterface> repo;
};

}  // namespace tavirel
