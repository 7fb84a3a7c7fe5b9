/*
 * Passes argument lists straight to the command-line parser and to its helpers for window sizes,
 * frame counts and stage ranges, without starting the game. A good command line gives filled
 * options; otherwise the result is empty and the exit code tells help, which is 0, from a refusal,
 * which is not. The helpers report a refusal by an empty result alone. Calls expected to print run
 * between a capture and its release, which keeps their texts out of the test report.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Puts the program name in front, as argv[0] is not an option, and counts it in the size. The list
// is taken by value, so the insertion does not touch the caller's copy.
std::optional<app::Options> Parse(std::vector<const char*> args, int& exitCode) {
    args.insert(args.begin(), "quillora");
    return app::ParseCommandLine(static_cast<int>(args.size()), args.data(), exitCode);
}

TEST(CommandLineTest, OptionsAndErrors) {
    int code = -1;
    auto options = Parse({"--headless", "--data-dir", "/tmp/x", "--frames", "30"}, code);
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->headless);
    EXPECT_EQ(options->dataDir, std::filesystem::path("/tmp/x"));
    EXPECT_EQ(options->frames, 30);

    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    EXPECT_FALSE(Parse({"--help"}, code));
    EXPECT_EQ(code, 0);
    // code is still 0 from the help call, so a value other than 0 afterwards must have been
    // written by this refusal.
    EXPECT_FALSE(Parse({"--frames", "-3"}, code));
    EXPECT_NE(code, 0);
    EXPECT_FALSE(Parse({"--no-such-option"}, code));
    EXPECT_NE(code, 0);
    // gtest allows one capture per stream at a time, so both must be ended here before another
    // test begins its own.
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
}

TEST(CommandLine, WindowSizes) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> size;
    };
    // The separator may be x or X, and both sides must be whole numbers in range: 0 is too small
    // and 99999 too large. Nothing may stand before, between or after them, not even a space.
    const Case cases[] = {
        {"540x960", std::pair{540, 960}}, {"1X1", std::pair{1, 1}}, {"0x960", std::nullopt},
        {"540x", std::nullopt},           {"x960", std::nullopt},   {"540*960", std::nullopt},
        {"540x960x2", std::nullopt},      {"-5x10", std::nullopt},  {"99999x10", std::nullopt},
        {" 540x960", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(app::ParseWindowSize(c.text), c.size) << c.text;
}

TEST(CommandLine, FrameCounts) {
    struct Case {
        const char* text;
        std::optional<int> frames;
    };
    // Zero is a valid count, a negative one is not. The text must be a number to its last
    // character, so 12x is refused, and 99999999999 is refused because it does not fit an int.
    const Case cases[] = {
        {"0", 0},
        {"120", 120},
        {"-3", std::nullopt},
        {"abc", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"12x", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(app::ParseFrameCount(c.text), c.frames) << c.text;
}

TEST(CommandLine, WindowSceneScreenshotAndOffline) {
    const char* argv[] = {"quillora", "--headless", "--window",     "300x500",
                          "--scene",  "UiGallery",  "--screenshot", "out.png",
                          "--frames", "3",          "--offline"};
    int exitCode = -1;
    auto options = app::ParseCommandLine(static_cast<int>(std::size(argv)), argv, exitCode);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->windowWidth, 300);
    EXPECT_EQ(options->windowHeight, 500);
    EXPECT_EQ(options->scene, "UiGallery");
    EXPECT_EQ(options->screenshot, std::filesystem::path("out.png"));
    EXPECT_EQ(options->frames, 3);
    EXPECT_TRUE(options->offline);

    const char* bad[] = {"quillora", "--window", "big"};
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // The count is written by hand here and must match the array, program name included.
    EXPECT_FALSE(app::ParseCommandLine(3, bad, exitCode));
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(exitCode, 0);
}

}  // namespace

namespace {

TEST(CommandLine, StageRanges) {
    struct Case {
        const char* text;
        std::optional<app::StageRange> range;
    };
    // A single number is a range of one stage, so 7 gives 7 to 7. Both ends must lie within 1 to
    // 490 and the first may not exceed the last, though they may be equal.
    const Case cases[] = {
        {"1-490", app::StageRange{1, 490}},
        {"7", app::StageRange{7, 7}},
        {"490-490", app::StageRange{490, 490}},
        {"0-5", std::nullopt},
        {"1-491", std::nullopt},
        {"9-3", std::nullopt},
        {"1-", std::nullopt},
        {"-5", std::nullopt},
        {"a-b", std::nullopt},
        {"1-2-3", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(app::ParseStageRange(c.text), c.range) << c.text;
}

TEST(CommandLine, DriversAndServiceSettings) {
    int code = -1;
    const char* argv[] = {"quillora",    "--autoplay",      "3-9",           "--analytics",
                          "unavailable", "--remote-config", "file:///x.json"};
    auto options = app::ParseCommandLine(static_cast<int>(std::size(argv)), argv, code);
    ASSERT_TRUE(options);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(options->autoplay, (app::StageRange{3, 9}));
    // The lower-case word unavailable selects UnavailableOther, while a status can also be given
    // by its own name, as UnavailableMissing is below.
    EXPECT_EQ(options->analytics, services::DependencyStatus::UnavailableOther);
    EXPECT_EQ(options->remoteConfig, "file:///x.json");

    const char* replay[] = {"quillora", "--replay", "strokes.json", "--analytics",
                            "UnavailableMissing"};
    options = app::ParseCommandLine(5, replay, code);
    ASSERT_TRUE(options);
    EXPECT_EQ(options->replay, std::filesystem::path("strokes.json"));
    EXPECT_EQ(options->analytics, services::DependencyStatus::UnavailableMissing);

    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    // Both options are acceptable by themselves; it is the combination that is refused.
    const char* both[] = {"quillora", "--autoplay", "1-2", "--replay", "x.json"};
    EXPECT_FALSE(app::ParseCommandLine(5, both, code));
    EXPECT_NE(code, 0);
    const char* badStatus[] = {"quillora", "--analytics", "sometimes"};
    EXPECT_FALSE(app::ParseCommandLine(3, badStatus, code));
    EXPECT_NE(code, 0);
    const char* badRange[] = {"quillora", "--autoplay", "1-500"};
    EXPECT_FALSE(app::ParseCommandLine(3, badRange, code));
    EXPECT_NE(code, 0);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
}

}  // namespace
