/*
 * Maps each SlotStatus member to a fixed text; the switch has no default, so a compiler can warn
 * about an unhandled member.
 */
#include "models/enums.h"

namespace tavirel {

const char* slot_status_value(SlotStatus status) {
    switch (status) {
        case SlotStatus::BOTH_EMPTY:
            return "both_empty";
        case SlotStatus::FIRST_EMPTY:
            return "first_empty";
        case SlotStatus::SECOND_EMPTY:
            return "second_empty";
        case SlotStatus::NONE_EMPTY:
            return "none_empty";
        // Upper case from here on, which case-sensitive comparisons must match.
        case SlotStatus::BOTH_FORBIDDEN:
            return "BOTH_FORBIDDEN";
        case SlotStatus::FIRST_FORBIDDEN:
            return "FIRST_FORBIDDEN";
        case SlotStatus::SECOND_FORBIDDEN:
            return "SECOND_FORBIDDEN";
    }
    // Reached only by a value outside the named members.
    return "";
}

}  // namespace tavirel
