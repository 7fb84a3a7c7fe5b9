#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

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
    EXPECT_FALSE(Parse({"--frames", "-3"}, code));
    EXPECT_NE(code, 0);
    EXPECT_FALSE(Parse({"--no-such-option"}, code));
    EXPECT_NE(code, 0);
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
}

TEST(CommandLine, WindowSizes) {
    struct Case {
        const char* text;
        std::optional<std::pair<int, int>> size;
    };
    const Case cases[] = {
        {"540x960", std::pair{540, 960}}, {"1X1", std::pair{1, 1}}, {"0x960", std::nullopt},
        {"540x", std::nullopt},           {"x960", std::nullopt},   {"540*960", std::nullopt},
        {"540x960x2", std::nullopt},      {"-5x10", std::nullopt},  {"99999x10", std::nullopt},
        {" 540x960", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(app::ParseWindowSize(c.text), c.size) << c.text;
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
    EXPECT_FALSE(app::ParseCommandLine(3, bad, exitCode));
    testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(exitCode, 0);
}

}  // namespace
