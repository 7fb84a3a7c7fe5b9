/*
 * Turns the command line into Options with the CLI11 library. Most options that need checking are
 * bound to local strings, tested by a check callback during the parse and converted only once the
 * whole line has been accepted. The same Parse functions serve the check and the conversion, so
 * the two cannot disagree. ParseCommandLine returns nothing when the program should end at once,
 * and exitCode then holds the code to end with.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <iostream>

#include "app/GameScenes.h"
#include "data/Const.h"
#include "localization/SupportedLanguage.h"
#include "platform/engine/Application.h"

// Whether this binary was built with AddressSanitizer; scripts ask --version to size their runs.
#if defined(__SANITIZE_ADDRESS__)
#define QUILLORA_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang reports the sanitizer through __has_feature, while GCC defines the macro tested first. The
// test is nested because a compiler without __has_feature could not parse the call on the same
// line as the defined check.
#define QUILLORA_SANITIZED 1
#endif
#endif

namespace app {

// Splits at the first x or X, so "540x960" gives 540 and 960. "540x" fails on the empty second
// half, and "540x960x2" fails because "960x2" is not wholly a number.
std::optional<std::pair<int, int>> ParseWindowSize(const std::string& text) {
    const auto x = text.find_first_of("xX");
    if (x == std::string::npos) return std::nullopt;
    auto number = [](std::string_view s) -> std::optional<int> {
        int v = 0;
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
        // from_chars reports empty or overflowing text through ec, but stops quietly at the first
        // foreign character; comparing end with the end of the text is what refuses "54a".
        if (ec != std::errc() || end != s.data() + s.size() || v < 1 || v > MAX_WINDOW_SIDE)
            return std::nullopt;
        return v;
    };
    auto w = number(std::string_view(text).substr(0, x));
    auto h = number(std::string_view(text).substr(x + 1));
    if (!w || !h) return std::nullopt;
    return std::pair{*w, *h};
}

namespace {

// Takes the whole text or nothing: a leading space or plus sign is refused, as is a value too
// large for int. A minus sign is accepted, so callers check the range themselves.
std::optional<int> WholeNumber(std::string_view s) {
    int v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return v;
}

// Listed under --help; naming the scenes needs them registered, so only --help pays for it.
std::string SceneList() {
    std::string text = "Scenes for --scene:";
    for (const std::string& name : GameSceneNames()) text += " " + name;
    return text;
}

}  // namespace

std::optional<int> ParseFrameCount(const std::string& text) {
    const auto frames = WholeNumber(text);
    // Zero is a valid count; "-1" parses as a number and is turned away here.
    if (!frames || *frames < 0) return std::nullopt;
    return frames;
}

std::optional<StageRange> ParseStageRange(const std::string& text) {
    const auto dash = text.find('-');
    // Without a dash, find returns npos and substr takes the whole text, so "12" becomes the range
    // 12 to 12. In "-5" the dash comes first, which leaves an empty start, and the text is
    // refused.
    const auto from = WholeNumber(std::string_view(text).substr(0, dash));
    const auto to =
        dash == std::string::npos ? from : WholeNumber(std::string_view(text).substr(dash + 1));
    // Together these tests put both ends between 1 and MAX_STAGE: from is at least 1, to is at
    // most MAX_STAGE, and from does not exceed to. "9-5" fails the last one.
    if (!from || !to || *from < 1 || *to > Const::MAX_STAGE || *from > *to) return std::nullopt;
    return StageRange{*from, *to};
}

std::string VersionText() {
    std::string text = "Quillora " + engine::Application::Version() + " (" +
                       std::to_string(engine::Application::BuildCode()) + ")";
    text += engine::Application::IsDevelopmentBuild() ? ", development build" : ", release build";
#ifdef QUILLORA_SANITIZED
    text += ", sanitized";
#endif
    return text;
}

// The exit code is written only when nothing is returned; with a returned Options the caller's
// value is left as it was.
std::optional<Options> ParseCommandLine(int argc, const char* const* argv, int& exitCode) {
    Options options;
    CLI::App cli{"Quillora: draw the missing part of the picture."};
    cli.add_flag("--headless", options.headless, "Run without a window (tests, autoplay)");
    cli.add_flag("--manual-clock", options.manualClock,
                 "Advance time by exactly one frame per frame, as fast as the machine allows");
    // CLI11 keeps a reference to each variable bound here and writes to it during parse, so these
    // locals must stay alive until then.
    std::string dataDir;
    cli.add_option("--data-dir", dataDir,
                   "Folder for the player's data (default: $XDG_DATA_HOME/quillora)");
    std::string frames;
    cli.add_option("--frames", frames, "Run this many frames, then quit cleanly")
        ->check([](const std::string& v) {
            // A check returns an empty string to accept and a message to refuse. The condition
            // tests whether the optional holds a value, not the number inside, so "0" passes.
            return ParseFrameCount(v)
                       ? std::string()
                       : v + " is not a number of frames (a whole number, 0 or more)";
        });
    std::string window;
    cli.add_option("--window", window, "Window (or off-screen picture) size, WxH (default 540x960)")
        ->check([](const std::string& v) {
            return ParseWindowSize(v)
                       ? std::string()
                       : v + " is not a size: expected WxH with each side from 1 to " +
                             std::to_string(MAX_WINDOW_SIDE) + ", for example 540x960";
        });
    cli.add_flag("--offline", options.offline, "Behave as if there were no network");
    cli.add_option("--scene", options.scene,
                   "Open this scene instead of the start-up screen (the names are listed below)")
        ->check([](const std::string& v) {
            // Bound straight to options.scene, so this check is what lets StartPlaying load a
            // scene without testing its name again.
            const auto names = GameSceneNames();
            if (std::find(names.begin(), names.end(), v) != names.end()) return std::string();
            std::string text = "no scene is named " + v + "; the scenes are:";
            for (const std::string& name : names) text += " " + name;
            return text;
        });
    std::string screenshot;
    cli.add_option("--screenshot", screenshot,
                   "Write the last frame (after --frames N) to this PNG file");
    cli.add_flag("--software-renderer", options.softwareRenderer,
                 "Draw the window with the software renderer");
    std::string autoplay;
    // Kept so that --replay can exclude it below: a run has one driver, and StartPlaying would
    // otherwise take autoplay and ignore the replay.
    CLI::Option* autoplayOption =
        cli.add_option(
               "--autoplay", autoplay,
               "Play stages FROM-TO (or one stage N) through with a simulated finger, as fast "
               "as possible; one line per stage, exit code 1 when a stage fails")
            ->check([](const std::string& v) {
                return ParseStageRange(v)
                           ? std::string()
                           : "expected FROM-TO within 1-" + std::to_string(Const::MAX_STAGE) +
                                 ", such as 1-490";
            });
    std::string replay;
    cli.add_option("--replay", replay,
                   "Play the strokes recorded in this JSON file, stage by stage, and say which "
                   "won (exit code 2 when the file cannot be used)")
        ->excludes(autoplayOption);
    std::string analytics;
    cli.add_option("--analytics", analytics,
                   "What the analytics SDK's start-up check answers: available (default), "
                   "unavailable, or a status such as UnavailableMissing; unavailable drops every "
                   "event")
        ->check([](const std::string& v) {
            return services::ParseDependencyStatus(v)
                       ? std::string()
                       : "expected available, unavailable or a dependency status name";
        });
    std::string remoteConfig;
    cli.add_option(
        "--remote-config", remoteConfig,
        "Where the remote configuration comes from: a JSON file (a path or file://) or "
        "an http(s) address serving a JSON object of strings (default: the configuration "
        "published with the game)");
    std::string language;
    cli.add_option("--language", language,
                   "Show the game in this language for this run: en, vi, ja, ko, ar, fr, de, nl "
                   "or pt (default: the language chosen in the game, else the system's)")
        ->check([](const std::string& v) {
            return SupportedLanguage::FromCode(v).empty()
                       ? "expected one of en, vi, ja, ko, ar, fr, de, nl, pt"
                       : std::string();
        });
    // Any int could be an id, so no value can stand for "not given"; the option's count is asked
    // after the parse instead.
    int openedFrom = 0;
    CLI::Option* openedFromOption = cli.add_option(
        "--opened-from-notification", openedFrom,
        "Start as if the player had tapped the notification with this id (a reminder: 10000, "
        "10001, 10002)");
    std::string ads;
    cli.add_option("--ads", ads,
                   "How the local ad network answers: fill (default: every request fills after a "
                   "short delay), nofill, slow (only after the ad time-outs), never, flaky (a "
                   "seeded mix), or a JSON file of per-kind fill rate, latency and failure rate");
    cli.add_flag("--verbose", options.verbose,
                 "Also print the developer's trace lines (paths, picture names)");
    cli.add_flag("--dump-screens", options.dumpScreens,
                 "At exit, print the screens on the stack, bottom first: screens: A > B");
    // Handed over as a function, not as its result, so the list is built only when the help text
    // is.
    cli.footer(SceneList);
    bool version = false;
    cli.add_flag("--version", version, "Print the version and the kind of build, then quit");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // Asking for help also arrives here, as an exception derived from ParseError; exit prints
        // the help or the error message and returns the matching code, 0 for help.
        exitCode = cli.exit(e);
        return std::nullopt;
    }
    // Looked at only after a successful parse, so a bad value elsewhere on the line is reported
    // even alongside --version.
    if (version) {
        std::cout << VersionText() << "\n";
        exitCode = 0;
        return std::nullopt;
    }
    // An empty string means the option was not given. The dereference relies on the check having
    // accepted the same text; loosening that check alone would make it undefined behaviour.
    if (!frames.empty()) options.frames = *ParseFrameCount(frames);
    if (!dataDir.empty()) options.dataDir = dataDir;
    if (!autoplay.empty()) options.autoplay = ParseStageRange(autoplay);
    if (!replay.empty()) options.replay = replay;
    if (!analytics.empty()) options.analytics = services::ParseDependencyStatus(analytics);
    if (!remoteConfig.empty()) options.remoteConfig = remoteConfig;
    if (!ads.empty()) options.ads = ads;
    if (!screenshot.empty()) options.screenshot = screenshot;
    // The option's check has already refused codes for which FromCode gives an empty result.
    if (!language.empty()) options.language = SupportedLanguage::FromCode(language);
    if (openedFromOption->count() > 0) options.openedFromNotification = openedFrom;
    // Without --window the text is empty and has no x, so nothing is parsed and Options keeps its
    // default size.
    if (auto size = ParseWindowSize(window)) {
        options.windowWidth = size->first;
        options.windowHeight = size->second;
    }
    return options;
}

}  // namespace app
