/*
 * Checks how a missing part's line is read, from JSON text and from a file by name. The first test
 * gives Parse one good text and a table of damaged ones, and expects either the points or an empty
 * result with a fitting reason. The second goes through Load, with scratch folders as the assets
 * and a log capture counting the warning.
 */
#include "judging/MissingPartFile.h"

#include <gtest/gtest.h>

#include "JudgingTestSupport.h"

namespace {

using engine::Vec2;

TEST(MissingPartFileTest, ALineIsReadAndDamageIsRefusedWithItsReason) {
    // One point more than MAX_POINTS: the loop runs up to and including the limit, and the last
    // comma is then overwritten by the bracket that closes the array.
    std::string many = "{\"line\": [";
    for (std::size_t i = 0; i <= MissingPartFile::MAX_POINTS; ++i) many += "[0, 0],";
    many.back() = ']';
    many += "}";
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // null: read
    };
    for (const Case& c : {
             Case{"a line", R"({"line": [[1, -2.5], [0.25, 3e-1]]})", nullptr},
             Case{"not JSON", R"({"line": [[1, 2], )", "parse"},
             Case{"nested deep", std::string(50, '[') + std::string(50, ']'), "nest"},
             Case{"no line", R"({"points": [[0, 0], [1, 1]]})", "no \"line\" array"},
             Case{"one point", R"({"line": [[0, 0]]})", "a line of 1 points"},
             Case{"too many points", many, "points"},
             Case{"a point of three", R"({"line": [[0, 0], [1, 1, 1]]})", "pair"},
             Case{"a point of text", R"({"line": [[0, 0], ["1", 1]]})", "pair"},
             Case{"a point far off", R"({"line": [[0, 0], [1e30, 1]]})", "off the picture"},
             Case{"too large", std::string(MissingPartFile::MAX_FILE_BYTES + 1, ' '), "larger"},
         }) {
        std::string error;
        const auto line = MissingPartFile::Parse(c.text, error);
        EXPECT_EQ(line.has_value(), c.error == nullptr) << c.what;
        if (c.error) {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
        } else {
            EXPECT_EQ(*line, (std::vector<Vec2>{{1, -2.5f}, {0.25f, 0.3f}})) << c.what;
        }
    }
}

TEST(MissingPartFileTest, AMissingFileIsOneWarningThatTheJudgeGoesByShape) {
    judging_test::LogCapture log;
    judging_test::ScratchFolders folders;
    EXPECT_FALSE(MissingPartFile::Load("nowhere"));
    EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << "names the file, says why";
    // Load takes the bare name: "here" is found as MissingParts/here.json under Resources.
    folders.WriteResource("MissingParts/here.json", R"({"line": [[0, 0], [1, 0]]})");
    EXPECT_EQ(MissingPartFile::Load("here"), (std::vector<Vec2>{{0, 0}, {1, 0}}));
}

}  // namespace
