/*
 * Checks how recorded strokes are read and replayed. ParseReplay turns JSON text into entries,
 * LoadReplay does so for a file after checking the file itself, and StrokeOn maps a stroke of an
 * entry to the pixels of the screen it is played on. When reading fails, the result is empty and
 * the error string says what is wrong and where.
 */
#include "app/ReplayFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "support/TempDir.h"

namespace {

TEST(ReplayFile, ReadsEntriesAndTurnsStrokesToTheScreenPlayedOn) {
    std::string error;
    const auto entries = app::ParseReplay(R"([
        {"stage": 3, "strokes": [[[0, 0], [540, 960]], [[270, 480]]]},
        {"stage": 490, "screen": [1080, 1920], "strokes": [[[108, 192.5]]]}
    ])",
                                          error);
    ASSERT_TRUE(entries) << error;
    ASSERT_EQ(entries->size(), 2u);
    const app::ReplayEntry& first = (*entries)[0];
    EXPECT_EQ(first.stage, 3);
    ASSERT_EQ(first.strokes.size(), 2u);
    // Recorded from the top left on 540 x 960 (the default); played from the bottom left.
    using V = std::vector<engine::Vec2>;
    // Same size, so only the vertical axis turns over: y becomes 960 - y, and the top left corner
    // (0, 0) lands at (0, 960).
    EXPECT_EQ(first.StrokeOn(0, 540, 960), (V{{0, 960}, {540, 0}}));
    EXPECT_EQ(first.StrokeOn(1, 1080, 1920), (V{{540, 960}}));
    // Recorded on a screen twice as large, so both coordinates are halved: 108 becomes 54, and
    // 192.5 becomes 96.25 from the top.
    EXPECT_EQ((*entries)[1].StrokeOn(0, 540, 960), (V{{54, 960 - 96.25f}}));
    // An index past the last stroke gives an empty list, not an error.
    EXPECT_TRUE(first.StrokeOn(2, 540, 960).empty());
    // On another shape a point keeps its place in the centred, fitted layout: a 720 x 1600
    // screen shows the 540 x 960 layout 4/3 as large, with 80 more pixels above and below.
    EXPECT_EQ(first.StrokeOn(0, 720, 1600), (V{{0, 1440}, {720, 160}}));
    // A wide window keeps the height: the layout sits in the middle.
    EXPECT_EQ(first.StrokeOn(1, 1280, 720), (V{{640, 360}}));
    // The scale is 720 / 960 = 0.75, which makes the layout 405 wide. The margins are (1280 - 405)
    // / 2 = 437.5, so its sides lie at 437.5 and 842.5.
    EXPECT_EQ(first.StrokeOn(0, 1280, 720), (V{{437.5f, 720}, {842.5f, 0}}));
}

TEST(ReplayFile, BadFilesSayWhatAndWhere) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Entries, strokes and positions are counted from 1 in the messages. A stage must be a whole
    // JSON number from 1 to 490, so 2.5 and the string "4" are refused like 0 and 491.
    const Case cases[] = {
        {"", "not JSON"},
        {"[{\"stage\": 1,", "not JSON"},
        {"{}", "a list of one or more entries"},
        {"[]", "a list of one or more entries"},
        {"[3]", "entry 1 is not an object"},
        {R"([{"strokes": [[[1, 2]]]}])", "entry 1: \"stage\" must be"},
        {R"([{"stage": 0, "strokes": [[[1, 2]]]}])", "entry 1: \"stage\" must be"},
        {R"([{"stage": 491, "strokes": [[[1, 2]]]}])", "entry 1: \"stage\" must be"},
        {R"([{"stage": 2.5, "strokes": [[[1, 2]]]}])", "entry 1: \"stage\" must be"},
        {R"([{"stage": "4", "strokes": [[[1, 2]]]}])", "entry 1: \"stage\" must be"},
        {R"([{"stage": 1, "strokes": [[[1, 2]]]}, {"stage": 2}])", "entry 2: \"strokes\""},
        {R"([{"stage": 1, "strokes": []}])", "entry 1: \"strokes\""},
        {R"([{"stage": 1, "strokes": [[]]}])", "entry 1, stroke 1 must be"},
        {R"([{"stage": 1, "strokes": [[[1, 2]], [[1, 2], [3]]]}])",
         "entry 1, stroke 2, position 2 must be"},
        {R"([{"stage": 1, "strokes": [[[1, "2"]]]}])", "entry 1, stroke 1, position 1 must be"},
        {R"([{"stage": 1, "screen": [0, 960], "strokes": [[[1, 2]]]}])", "\"screen\" must be"},
        {R"([{"stage": 1, "screen": [540], "strokes": [[[1, 2]]]}])", "\"screen\" must be"},
    };
    for (const Case& c : cases) {
        // Fresh for the case, so a message left by an earlier one cannot satisfy the search.
        std::string error;
        EXPECT_FALSE(app::ParseReplay(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
    std::string error;
    EXPECT_FALSE(app::LoadReplay("/nonexistent/replay.json", error));
    EXPECT_NE(error.find("cannot read /nonexistent/replay.json"), std::string::npos);
}

TEST(ReplayFile, WhatIsNotARegularFileOrIsTooLargeIsRefusedAtOnce) {
    testing_support::TempDir dir;
    const auto fifo = dir.path() / "fifo";  // opening it to read would wait for a writer
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto large = dir.path() / "large.json";
    // The two brackets around the spaces put the file two bytes over the limit.
    std::ofstream(large) << "[" << std::string(app::MAX_REPLAY_BYTES, ' ') << "]";
    struct Case {
        std::string path;
        const char* error;
    };
    // /dev/zero never ends, so reading it whole would not return; the kind of file has to be
    // checked before reading.
    const Case cases[] = {
        {"/dev/zero", "/dev/zero is not a regular file"},
        {fifo.string(), "is not a regular file"},
        {dir.path().string(), "is not a regular file"},
        {large.string(), "is larger than"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(app::LoadReplay(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.path << " -> " << error;
    }
}

}  // namespace
