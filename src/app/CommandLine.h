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
};

// Parses the command line. On --help or an error, returns nullopt and sets exitCode (0 for
// --help) after printing the usage or the error.
std::optional<Options> ParseCommandLine(int argc, const char* const* argv, int& exitCode);

}  // namespace app
