#pragma once

#include <string>
#include <vector>

namespace tavirel {

// One entry of the school's fixed discipline ladder; entry n has step n.
struct DisciplineStepTemplate {
    int step = 0;
    std::string title;
    std::string description;

    bool operator==(const DisciplineStepTemplate&) const = default;
};

// The eight standard steps, in ladder order. A recorded step carries its
// entry's title, which the discipline page matches it by.
const std::vector<DisciplineStepTemplate>& discipline_step_templates();

}  // namespace tavirel
