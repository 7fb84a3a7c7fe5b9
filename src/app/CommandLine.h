#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/Analytics.h"

namespace app {

struct StageRange {
    int from = 1;
    int to = 1;
    bool operator==(const StageRange&) const = default;
};

struct Options {
    bool headless = false;
    bool manualClock = false;
    std::optional<std::filesystem::path> dataDir;
    int frames = 0;  // 0: until the player quits
    int windowWidth = 540;
    int windowHeight = 960;
    bool offline = false;                             // the network counts as unreachable
    std::string scene;                                // empty: the start-up scene
    std::optional<std::filesystem::path> screenshot;  // PNG of the last frame
    bool softwareRenderer = false;
    std::optional<StageRange> autoplay;                   // play these stages through
    std::optional<std::filesystem::path> replay;          // play the recorded strokes of this file
    std::optional<services::DependencyStatus> analytics;  // the analytics check's answer
    std::optional<std::string> remoteConfig;              // the remote configuration's source
    std::string language;                       // "Japanese" ... for this run; empty: the player's
    std::optional<int> openedFromNotification;  // as if opened from this notification
    std::optional<std::string> ads;             // the ad network's scenario: a name or a JSON file
    bool verbose = false;                       // developer trace lines too
    bool dumpScreens = false;                   // at exit, the screen stack on stdout
};

inline constexpr int MAX_WINDOW_SIDE = 16384;

// "540x960" to a size; none when malformed or a side is out of 1..MAX_WINDOW_SIDE.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

// "FROM-TO" (or one stage "N") within 1..MAX_STAGE, FROM not after TO; none otherwise.
std::optional<StageRange> ParseStageRange(const std::string& text);

// "Quillora 1.0.0 (10)", and what kind of build this is.
std::string VersionText();

// A frame count: a whole number, 0 or more; none otherwise.
std::optional<int> ParseFrameCount(const std::string& text);

// Parses the command line. On --help or an error, returns nullopt and sets exitCode (0 for
// --help) after printing the usage (with the scene names) or the error.
std::optional<Options> ParseCommandLine(int argc, const char* const* argv, int& exitCode);

}  // namespace app
