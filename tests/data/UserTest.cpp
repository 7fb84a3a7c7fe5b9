/*
 * Checks how progress is read, repaired and saved through the static User calls over a preference
 * store. The tests plant stage numbers as integers and the hint count inside a JSON text, call
 * User, and compare the results with the values left in the store, the warnings logged and, where
 * saving matters, the file on disk. Since User is static, the fixture reloads it for each test
 * after the base set-up has run.
 */
#include "data/User.h"

#include <gtest/gtest.h>

#include "data/Const.h"
#include "data/DataTestEnvironment.h"

namespace {

// Compared as whole text, so member order and the absence of spaces count too.
constexpr const char* FRESH_JSON = R"({"version":"10","hintAcquired":1})";

// Each test starts from an empty preference store and loads the progress from it.
class UserTest : public datatest::DataTestEnvironment {
protected:
    // Loading needs the store from the base set-up. The log is cleared last, so a test counts just
    // the warnings it causes itself.
    void SetUp() override {
        DataTestEnvironment::SetUp();
        User::Load();
        ClearLog();
    }
    // What the preferences file on disk holds for the key.
    std::string SavedString(const char* key) {
        // A second store opened on the same file sees what was flushed, not what prefs() still
        // holds in memory.
        engine::Preferences onDisk(persistent() / "prefs.json");
        return onDisk.GetString(key, "<missing>");
    }
};

TEST_F(UserTest, FreshInstall) {
    EXPECT_EQ(User::GetContinueStage(), 1);
    EXPECT_EQ(User::GetCurrentStage(), 1);
    EXPECT_EQ(User::data().hintAcquired, 1);
    EXPECT_EQ(User::DataToString(), FRESH_JSON);
    // Nothing calls Save here: loading from an empty store already writes the defaults to disk.
    EXPECT_EQ(SavedString(Const::PROGRESS_USER_DATA), FRESH_JSON);
    EXPECT_FALSE(User::HasReachedMaxStage());
}

TEST_F(UserTest, OnStageComplete) {
    const struct {
        int unlockedBefore;
        int completed;
        int unlockedAfter;
        int continueStage;
    } cases[] = {
        {1, 1, 2, 2},          // the first stage
        {12, 5, 12, 12},       // replaying an earlier stage
        {7, 7, 8, 8},          // the newest stage
        {3, 9, 10, 10},        // a stage past the unlocked one (opened from the level maker)
        {490, 490, 491, 490},  // the last stage: unlocked goes past it, continue does not
        {491, 490, 491, 490},  // replaying the last stage after finishing the game
    };
    for (const auto& c : cases) {
        // Planted anew for each case, so no case depends on the one before. The unlocked stage
        // then becomes the larger of itself and completed + 1: 12 with 5 completed stays 12, while
        // 3 with 9 completed becomes 10.
        prefs().SetInt(Const::PROGRESS_UNLOCKED_STAGE, c.unlockedBefore);
        User::OnStageComplete(c.completed);
        EXPECT_EQ(User::GetCurrentStage(), c.completed) << c.completed;
        EXPECT_EQ(User::GetLastUnlockedStage(), c.unlockedAfter) << c.completed;
        EXPECT_EQ(User::GetContinueStage(), c.continueStage) << c.completed;
    }
}

// A stored stage outside 1 to one past the last cannot come from the game: it is brought to
// the nearest end with a warning, and stored so.
TEST_F(UserTest, StoredStagesOutsideTheGameAreClampedWithAWarning) {
    const struct {
        int stored;
        int read;
        bool warned;
    } cases[] = {{0, 1, true},      {-5, 1, true},    {1, 1, false},
                 {491, 491, false}, {492, 491, true}, {2147483647, 491, true}};
    for (const auto& c : cases) {
        for (const char* key : {Const::PROGRESS_UNLOCKED_STAGE, Const::PROGRESS_CURRENT_STAGE}) {
            SCOPED_TRACE(std::string(key) + " = " + std::to_string(c.stored));
            ClearLog();
            prefs().SetInt(key, c.stored);
            // Making one side a std::string compares the characters; two const char* would compare
            // addresses.
            const int read = key == std::string(Const::PROGRESS_UNLOCKED_STAGE)
                                 ? User::GetLastUnlockedStage()
                                 : User::GetCurrentStage();
            EXPECT_EQ(read, c.read);
            // The read itself writes the clamped value back: a stored 492 reads as 491 and is 491
            // in the store afterwards.
            EXPECT_EQ(prefs().GetInt(key), c.read);
            EXPECT_EQ(Warnings().size(), c.warned ? 1u : 0u);
        }
    }
    // Two limits apply in turn: the stored value is clamped to one past the last stage, and the
    // continue stage is then held at the last one.
    prefs().SetInt(Const::PROGRESS_UNLOCKED_STAGE, 2147483647);
    EXPECT_EQ(User::GetContinueStage(), Const::MAX_STAGE);
}

TEST_F(UserTest, MaxStageIsReachedOnlyPastTheLastStage) {
    // Standing on stage 490, the last one, does not count yet; 491 is the value left after
    // completing it.
    const struct {
        int current;
        bool reached;
    } cases[] = {{489, false}, {490, false}, {491, true}};
    for (const auto& c : cases) {
        User::SetCurrentStage(c.current);
        EXPECT_EQ(User::HasReachedMaxStage(), c.reached) << c.current;
    }
}

TEST_F(UserTest, StageValuesAreNotFlushedButHintsFlushEverything) {
    // Completing stage 4 on a fresh store sets current to 4 and unlocked to 5, in memory alone.
    User::OnStageComplete(4);
    EXPECT_TRUE(prefs().HasUnsavedChanges());
    EXPECT_FALSE(
        engine::Preferences(persistent() / "prefs.json").HasKey(Const::PROGRESS_CURRENT_STAGE));
    // Saving the hints flushes the whole store, so the pending stage values reach the disk with
    // them: 1 + 2 = 3 hints, current 4, unlocked 5.
    User::AddHint(2);
    engine::Preferences onDisk(persistent() / "prefs.json");
    EXPECT_EQ(onDisk.GetInt(Const::PROGRESS_CURRENT_STAGE), 4);
    EXPECT_EQ(onDisk.GetInt(Const::PROGRESS_UNLOCKED_STAGE), 5);
    EXPECT_EQ(onDisk.GetString(Const::PROGRESS_USER_DATA), R"({"version":"10","hintAcquired":3})");
}

TEST_F(UserTest, SpendingTheLastHintRaisesZero) {
    std::vector<int> raised;
    User::callbackOnHintAcquire.Add([&](int value) { raised.push_back(value); });
    // A fresh store has one hint, so this leaves 0. Listeners receive the new total, not the
    // change of -1.
    User::AddHint(-1);
    EXPECT_EQ(User::data().hintAcquired, 0);
    EXPECT_EQ(raised, std::vector<int>{0});
    EXPECT_EQ(SavedString(Const::PROGRESS_USER_DATA), R"({"version":"10","hintAcquired":0})");
}

TEST_F(UserTest, LoadReadsStoredText) {
    // Accepted texts: an older version, an unknown member and a negative count all load without a
    // warning, and -2 is kept as it is, not raised to 0.
    const struct {
        const char* stored;
        int hints;
    } cases[] = {
        {R"({"version":"10","hintAcquired":4})", 4},
        {R"({ "hintAcquired" : 6, "version" : "9" })", 6},  // any order, spaces
        {R"({"version":"10"})", 1},                         // a missing member keeps its default
        {R"({"hintAcquired":-2})", -2},
        {R"({"version":"10","hintAcquired":2,"extra":true})", 2},
    };
    // The log is not cleared between cases, so a warning from one case also fails those after it.
    for (const auto& c : cases) {
        prefs().SetString(Const::PROGRESS_USER_DATA, c.stored);
        User::Load();
        EXPECT_EQ(User::data().hintAcquired, c.hints) << c.stored;
        EXPECT_TRUE(Warnings().empty()) << c.stored;
    }
    // Saving writes the version of this build back, in the fixed member order.
    prefs().SetString(Const::PROGRESS_USER_DATA, R"({"hintAcquired":5,"version":"7"})");
    // Version "7" is read without complaint and replaced by "10" on saving, while the 5 hints
    // survive.
    User::Load();
    User::Save();
    EXPECT_EQ(SavedString(Const::PROGRESS_USER_DATA), R"({"version":"10","hintAcquired":5})");
}

TEST_F(UserTest, DamagedTextStartsOverFromTheDefaults) {
    // Well-formed JSON is rejected as well when a member has the wrong type or does not fit an
    // int. One bad member discards the whole text: with a numeric version, the valid count of 3 is
    // lost too.
    const char* damaged[] = {
        "not json",
        R"({"version":"10","hintAcquired":)",  // cut short
        "[1,2]",
        "7",
        R"({"version":10,"hintAcquired":3})",
        R"({"version":"10","hintAcquired":"3"})",
        R"({"version":"10","hintAcquired":2.5})",
        R"({"version":"10","hintAcquired":99999999999})",
        R"({"version":"10","hintAcquired":null})",
    };
    for (const char* text : damaged) {
        prefs().SetString(Const::PROGRESS_USER_DATA, text);
        ClearLog();
        User::Load();
        EXPECT_EQ(User::data().hintAcquired, 1) << text;
        EXPECT_EQ(Warnings().size(), 1u) << text;
        // Load has already replaced the damaged text on disk, without a call to Save.
        EXPECT_EQ(SavedString(Const::PROGRESS_USER_DATA), FRESH_JSON) << text;
    }
}

TEST_F(UserTest, DamagedStageValuesStartFromStageOne) {
    const struct {
        const char* key;
        // Pairs each key with the getter that reads and repairs it, so both stages go through the
        // same checks.
        int (*read)();
    } stages[] = {{Const::PROGRESS_CURRENT_STAGE, User::GetCurrentStage},
                  {Const::PROGRESS_UNLOCKED_STAGE, User::GetLastUnlockedStage}};
    for (const auto& stage : stages) {
        for (int bad : {0, -4}) {
            prefs().SetInt(stage.key, bad);
            ClearLog();
            EXPECT_EQ(stage.read(), 1) << stage.key << " " << bad;
            EXPECT_EQ(Warnings().size(), 1u) << stage.key << " " << bad;
            EXPECT_EQ(prefs().GetInt(stage.key), 1);  // repaired, so it warns once
        }
        // Text under a key that is read as an integer: it counts as damaged and gives stage 1, as
        // 0 and -4 do.
        prefs().SetString(stage.key, "twelve");
        ClearLog();
        EXPECT_EQ(stage.read(), 1) << stage.key;
        EXPECT_EQ(Warnings().size(), 1u) << stage.key;
        // The second read adds no warning, because the first one replaced the text with a valid
        // stage.
        EXPECT_EQ(stage.read(), 1);
        EXPECT_EQ(Warnings().size(), 1u) << stage.key;
    }
}

}  // namespace
