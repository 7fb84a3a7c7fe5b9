#pragma once
// Recorded strokes for `--replay`: a JSON list of entries, each a stage and the strokes played
// on it, each stroke the finger's screen positions frame by frame, in pixels of the screen it
// was recorded on (x to the right, y down from the top left, as screenshots count):
//
//   [ { "stage": 12,
//       "screen": [540, 960],                     optional; 540 x 960 when left out
//       "strokes": [ [[210, 380], [214, 377], ...],
//                    [[300, 500], ...] ] } ]
//
// A stroke may instead be the name of a control to press: "hint", "skip", "next", "home",
// "settings", "back" (the back key), or "ok" / "cancel" for the popup on top.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

namespace app {

struct ReplayEntry {
    int stage = 1;
    float screenWidth = 540;
    float screenHeight = 960;
    std::vector<std::vector<engine::Vec2>> strokes;
    // Beside each stroke: the control pressed in its place, or empty for a drawn stroke.
    std::vector<std::string> controls;

    // A stroke in pixels of a screen this size, origin at the bottom left as the game counts.
    std::vector<engine::Vec2> StrokeOn(std::size_t stroke, int width, int height) const;
};

inline constexpr const char* REPLAY_CONTROLS[] = {"hint",     "skip", "next", "home",
                                                  "settings", "back", "ok",   "cancel"};

// An hour of strokes at 60 positions a second takes about 3 MB.
inline constexpr std::size_t MAX_REPLAY_BYTES = 16 * 1024 * 1024;

// None, with `error` saying what and where, when the text is no usable replay.
std::optional<std::vector<ReplayEntry>> ParseReplay(const std::string& json, std::string& error);
// Also none for what is not a regular file (a device or a FIFO) or is over MAX_REPLAY_BYTES.
std::optional<std::vector<ReplayEntry>> LoadReplay(const std::string& path, std::string& error);

}  // namespace app
