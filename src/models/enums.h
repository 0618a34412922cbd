#pragma once

namespace tavirel {

// How full a timetable cell is, as the greedy generator sees it. A cell with
// exactly one forbidden half is classified by its other half, so the two
// single-forbidden members are never produced.
enum class SlotStatus {
    BOTH_EMPTY,
    FIRST_EMPTY,
    SECOND_EMPTY,
    NONE_EMPTY,
    BOTH_FORBIDDEN,
    FIRST_FORBIDDEN,
    SECOND_FORBIDDEN,
};

// The member's value text ("both_empty", ..., "BOTH_FORBIDDEN").
const char* slot_status_value(SlotStatus status);

}  // namespace tavirel
