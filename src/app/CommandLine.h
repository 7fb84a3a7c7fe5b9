#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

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
};

// "540x960" to a size; none when malformed or out of 1..16384.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text);

// Parses the command line. On --help or an error, returns nullopt and sets exitCode (0 for
// --help) after printing the usage or the error.
std::optional<Options> ParseCommandLine(int argc, const char* const* argv, int& exitCode);

}  // namespace app
