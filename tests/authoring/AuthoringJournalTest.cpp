// The level maker's note of the columns it wrote: damage to it costs the note, never the game.
#include "authoring/AuthoringJournal.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Application.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

TEST(AuthoringJournalTest, ADamagedJournalIsKeptAsideAndStartedAfresh) {
    // In turn: cut-off JSON, a list instead of an object, a picture name that is a path, a column
    // that may not be noted, and columns that are not in a list.
    const char* damage[] = {
        "{",
        "[1, 2]",
        R"({"pictures": {"../prefs": ["use_v4"]}})",
        R"({"pictures": {"ANIMAL_01": ["name"]}})",
        R"({"pictures": {"ANIMAL_01": "use_v4"}})",
    };
    for (const char* text : damage) {
        testing_support::TempDir dir;
        testing_support::LogCapture log;
        // Record takes no folder and writes under this path, so it must point to the new folder
        // before the call.
        engine::Application::SetPersistentDataPath(dir.path());
        const auto file = dir.path() / AuthoringJournal::FILE_NAME;
        std::ofstream(file) << text;
        std::string error;
        EXPECT_FALSE(AuthoringJournal::Read(dir.path(), error)) << text;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;

        // The unknown column is left out without making the call fail, which is why bound_width
        // alone is read back below.
        ASSERT_TRUE(AuthoringJournal::Record("ANIMAL_01", {"bound_width", "not_a_column"}));
        EXPECT_TRUE(std::filesystem::exists(file.string() + ".damaged")) << text;
        EXPECT_TRUE(log.Contains(engine::LogType::Error, "started afresh")) << text;
        const auto entries = AuthoringJournal::Read(dir.path(), error);
        ASSERT_TRUE(entries) << error;
        EXPECT_EQ(*entries, (AuthoringJournal::Entries{{"ANIMAL_01", {"bound_width"}}})) << text;
    }
}

TEST(AuthoringJournalTest, ColumnsGatherPerPictureAndNoJournalIsAnEmptyOne) {
    testing_support::TempDir dir;
    engine::Application::SetPersistentDataPath(dir.path());
    std::string error;
    // A missing file gives an empty set of entries, while a damaged one gives no value at all.
    EXPECT_EQ(AuthoringJournal::Read(dir.path(), error), AuthoringJournal::Entries{});
    AuthoringJournal::Record("ANIMAL_01", {"bound_width"});
    // bound_width is recorded a second time but kept once, and the columns read back in sorted
    // order.
    AuthoringJournal::Record("ANIMAL_01", {"use_v4", "bound_width"});
    AuthoringJournal::Record("FOOD_02", {"score_required"});
    EXPECT_EQ(AuthoringJournal::Read(dir.path(), error),
              (AuthoringJournal::Entries{{"ANIMAL_01", {"bound_width", "use_v4"}},
                                         {"FOOD_02", {"score_required"}}}));
    EXPECT_FALSE(AuthoringJournal::IsPictureColumn("name")) << "the key is no value to import";
}

}  // namespace
