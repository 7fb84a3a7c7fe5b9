#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <charconv>

namespace app {

std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto number = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        if (ec != std::errc() || end != s.data() + s.size() || v < 1 || v > 16384)
            return std::nullopt;
        return v;
    };
    auto w = number(std::string_view(text).substr(0, x));
    auto h = number(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

std::optional<Options> ParseCommandLine(int argc, const char* const* argv, int& exitCode) {
    Options options;
    CLI::App cli{"Quillora: draw the missing part of the picture."};
    cli.add_flag("--headless", options.headless, "Run without a window (tests, autoplay)");
    cli.add_flag("--manual-clock", options.manualClock,
                 "Advance time by exactly one frame per frame, as fast as the machine allows");
    std::string dataDir;
    cli.add_option("--data-dir", dataDir,
                   "Folder for the player's data (default: $XDG_DATA_HOME/quillora)");
    cli.add_option("--frames", options.frames, "Run this many frames, then quit cleanly")
        ->check(CLI::NonNegativeNumber);
    std::string window;
    cli.add_option("--window", window, "Window (or off-screen picture) size, WxH (default 540x960)")
        ->check([](const std::string& v) {
            return ParseWindowSize(v) ? std::string() : "expected WxH, for example 540x960";
        });
    cli.add_flag("--offline", options.offline, "Behave as if there were no network");
    cli.add_option("--scene", options.scene, "Open this scene instead of the start-up screen");
    std::string screenshot;
    cli.add_option("--screenshot", screenshot,
                   "Write the last frame (after --frames N) to this PNG file");
    cli.add_flag("--software-renderer", options.softwareRenderer,
                 "Draw the window with the software renderer");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!screenshot.empty()) options.screenshot = screenshot;
    if (auto size = ParseWindowSize(window)) {
        options.windowWidth = size->first;
        options.windowHeight = size->second;
    }
    return options;
}

}  // namespace app
