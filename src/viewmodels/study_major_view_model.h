#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "repositories/study_major/study_major_repository_interface.h"

namespace tavirel {

// The teachers' fields of study.
class StudyMajorViewModel {
public:
    explicit StudyMajorViewModel(std::shared_ptr<StudyMajorRepositoryInterface> repo);

    std::vector<StudyMajor> get_all_study_majors();
    std::optional<StudyMajor> get_study_major(int study_major_id);
    void add_study_major(const std::string& name);
    void update_study_major(int study_major_id, const std::string& name);
    void delete_study_major(int study_major_id);
    // The stored name; the empty text for an id without a row.
    std::string get_study_major_name_by_id(int study_major_id);

    const std::shared_ptr<StudyMajorRepositoryInterface> repo;
};

}  // namespace tavirel
