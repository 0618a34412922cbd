#pragma once

#include <QChar>
#include <QStringView>
#include <vector>

namespace tavirel {

// How the page engine orders a text that runs on one line: the embedding
// level the bidirectional algorithm gives each UTF-16 unit of it, in a
// paragraph of `paragraph` level (1 for a right-to-left page). An even
// level reads left to right. What our markup sets as one box (an inline
// block, an isolate) stands as U+FFFC, the neutral the engine puts in its
// place. Zero-width spaces, non-joiners and joiners the algorithm leaves
// out: each takes the level of what is before it.
//
// This is the one test of what reads left to right: the markup that keeps
// a run in its typed order and the measure of where a line may part both
// ask it, so that the two never disagree.
std::vector<int> reading_levels(QStringView text, int paragraph = 1);

// The same of a text whose units `box` says (true at i) are each one box:
// the stand-in of a run measured as a whole. Where `counted`, as the page
// counts a line's narrowest, a number reads by no strong letter before a
// box, as if the paragraph began after it («Tel [block] ۲۹۷۵»); in the
// order the page prints, a box is a neutral like any other.
std::vector<int> reading_levels(QStringView text, const std::vector<bool>& box, int paragraph = 1,
                                bool counted = false);

// Whether the algorithm leaves a unit out of a line's order (zero-width
// spaces, non-joiners and joiners, embedding marks): it takes the level of
// what is before it.
bool left_out_of_order(QChar c);

// Whether a letter reads left to right of itself: its own direction, not
// its script's place in ASCII («é» and «ß» do, «۱» does not).
inline bool left_to_right_letter(QChar c) { return c.direction() == QChar::DirL; }

// Whether a unit reads as a number to the bidirectional algorithm.
inline bool number_unit(QChar c) { return c.direction() == QChar::DirEN || c.direction() == QChar::DirAN; }

// Whether nothing in the text reads left to right or as a number: a
// right-to-left line sets all of it from the right, as its plain text
// reads (Persian names and notes), without asking the algorithm. A unit of
// a surrogate pair counts as read left to right.
bool reads_from_the_right(QStringView text);

// The object-replacement character the engine reads a box as.
constexpr char16_t box_stand_in = 0xFFFC;
// The marks a measured text holds where the page has an isolate.
constexpr char16_t left_to_right_isolate_mark = 0x2066, pop_isolate_mark = 0x2069;

}  // namespace tavirel
