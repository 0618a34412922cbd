/*
 * Builds the map from MONTHS_ORDER on the first call and returns the same object afterwards. Its
 * keys are text, so iteration runs "1", "10", "11", "12", "2" and not in school order.
 */
#include "utils/attendance_constants.h"

namespace tavirel {

const std::map<std::string, std::string>& MONTH_NUMBER_TO_NAME() {
    static const std::map<std::string, std::string> m = [] {
        std::map<std::string, std::string> out;
        for (std::size_t i = 0; i < MONTHS_ORDER.size(); ++i) out[std::to_string(i + 1)] = MONTHS_ORDER[i];
        return out;
    }();
    return m;
}

}  // namespace tavirel
