#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

namespace app {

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
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    if (!dataDir.empty()) options.dataDir = dataDir;
    return options;
}

}  // namespace app
