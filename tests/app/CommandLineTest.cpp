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

}  // namespace
