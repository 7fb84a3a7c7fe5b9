#pragma once
// What makes a puzzle fair to look at, shared by the planner (which picks each picture's
// missing part) and `check` (which holds the shipped pictures to it):
// - the icon is a thing, not a base icon with a badge (a badge would leave a complete icon);
// - the missing part carries weight: long enough to notice and to draw, never most of the
//   drawing, and its absence shows;
// - the puzzle does not look like a complete icon of the package;
// - the part is not one of three or more alike parts (a sun without one ray still looks whole);
// - no two puzzles of the game look nearly alike.
// The thresholds were set on the puzzles players found unfair: the faces whose tongue or badge
// was missing (a puzzle like a complete face at 0.98 and more), the deer (0.92 like a complete
// icon) and the galaxy (one of three alike arms).
#include <string>
#include <vector>

#include "IconGallery.h"
#include "SvgPath.h"

namespace content {

inline constexpr double MIN_MISSING_LENGTH = 1.8;  // world units
inline constexpr double MAX_MISSING_SHARE = 0.4;   // of the drawing's length
inline constexpr double MAX_LIKENESS_TO_WHOLE = 0.95;
inline constexpr double MAX_LIKENESS_TO_OTHER = 0.92;
inline constexpr double MAX_LIKENESS_BETWEEN_PUZZLES = 0.85;
inline constexpr int MAX_ALIKE_PARTS = 2;  // the missing part and at most one like it

struct PuzzleLook {
    double missingLength = 0;  // world units
    double missingShare = 0;   // of the drawing's length
    double likenessToWhole = 0;
    LookAlike mostAlike;  // the complete icon, other than its own, the puzzle looks most like
    int alikeParts = 0;   // strokes like the missing one, itself included
    InkMask puzzle;
};

// Whether the icon's name marks a base icon with a badge ("device-mobile-message").
bool IsBadged(const std::string& icon);

PuzzleLook Assess(const std::string& icon, const std::vector<SubPath>& strokes, int missing,
                  const IconGallery& gallery);
// The rules the puzzle breaks, in words; empty when it is fair.
std::vector<std::string> Faults(const std::string& icon, const PuzzleLook& look);

}  // namespace content
