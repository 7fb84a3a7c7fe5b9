/*
 * Checks how tutorial progress is read, counted and stored, and how the one overlay at a time is
 * locked and released. The manager's state is static, so each test calls Start() first, which ends
 * the previous run and builds an engine on the test's own preferences file. That file alone
 * carries progress from one run to the next. The lock tests put each marker on its own screen, so
 * that one screen can close, taking its overlay along, while another stays.
 */
#include "tutorial/TutorialManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "TutorialFixture.h"
#include "platform/engine/Preferences.h"
#include "tutorial/TutorialItem.h"

namespace {

using tutorial_test::Tutorial;
using tutorial_test::TutorialTest;

// --- The stored progress ------------------------------------------------------------------

struct StoredCase {
    const char* what;
    std::optional<std::string> stored;  // none: no preference at all
    int seenCount;                      // how often tutorial "a" counts as done
    const char* warning;                // part of the warning logged, or null for none
    bool writtenAfresh;                 // empty progress is stored in its place at once
};

TEST_F(TutorialTest, StoredProgressIsReadAndWhatDoesNotReadStartsOverWithAWarning) {
    // The brackets and braces all close, so this text is well-formed JSON and only its depth of 80
    // nested arrays can be the reason for refusing it.
    const std::string tooDeep =
        R"({"finishedTutorials":{"a":)" + std::string(80, '[') + std::string(80, ']') + "}}";
    const StoredCase cases[] = {
        {"absent", std::nullopt, 0, nullptr, true},
        {"empty", "", 0, nullptr, true},
        {"as written", R"({"finishedTutorials":{"a":2,"b":1}})", 2, nullptr, false},
        {"no member", "{}", 0, nullptr, false},
        {"not JSON", R"({"finishedTutorials":{"a":2)", 0, "Tutorial progress does not read", true},
        {"not an object", "[1, 2]", 0, "does not read (not a JSON object)", true},
        {"member not an object", R"({"finishedTutorials": 3})", 0, "is not an object", true},
        {"nested too deep", tooDeep, 0, "Tutorial progress does not read", true},
        // One damaged count costs only itself.
        {"counts damaged", R"({"finishedTutorials":{"a":3,"b":"x","c":-1,"d":1.5}})", 3,
         "is not a count", false},
    };
    for (const StoredCase& c : cases) {
        std::filesystem::remove(prefsFile());
        if (c.stored) StoreProgress(*c.stored);
        Start();
        // The log is cleared after Start() and the warnings are still expected below, because the
        // progress is read by the first question about it and not by starting the engine.
        log.Clear();
        // The three checks pin the count from both sides. With a stored 2, "a" is seen for 1 and
        // for 2 but not for 3; with 0, it is seen for 0 and not for 1.
        EXPECT_EQ(TutorialManager::HasSeenTutorial("a", 1), c.seenCount >= 1) << c.what;
        EXPECT_TRUE(TutorialManager::HasSeenTutorial("a", c.seenCount)) << c.what;
        EXPECT_FALSE(TutorialManager::HasSeenTutorial("a", c.seenCount + 1)) << c.what;
        if (c.warning)
            EXPECT_TRUE(log.Contains(engine::LogType::Warning, c.warning)) << c.what;
        else
            EXPECT_EQ(log.Count(engine::LogType::Warning), 0) << c.what;
        // A row without stored text has to set writtenAfresh, since the other branch dereferences
        // the optional. That branch also shows that a text which is kept stays exactly as it was,
        // damaged counts included.
        if (c.writtenAfresh)
            EXPECT_EQ(ProgressOnDisk(), R"({"finishedTutorials":{}})") << c.what;
        else
            EXPECT_EQ(ProgressOnDisk(), *c.stored) << c.what;
        // Ends the engine before the next row replaces the preferences file under it.
        run.reset();
    }
}

// --- Seeing and completing ----------------------------------------------------------------

TEST_F(TutorialTest, ATutorialRepeatedTwiceCountsAsSeenAfterItsSecondCompletion) {
    Start();
    const TutorialData twice = Tutorial("twice", 2);
    EXPECT_TRUE(TutorialManager::CanShowTutorial(twice));
    // The first completion brings the count to 1 of the 2 required, so the tutorial may still be
    // shown; the second brings it to 2 and closes it.
    TutorialManager::CompleteTutorial(twice);
    EXPECT_FALSE(TutorialManager::HasSeenTutorial(twice));
    EXPECT_TRUE(TutorialManager::CanShowTutorial(twice));
    TutorialManager::CompleteTutorial(twice);
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(twice));
    EXPECT_FALSE(TutorialManager::CanShowTutorial(twice));
    EXPECT_EQ(TutorialManager::data.finishedTutorials.at("twice"), 2);
}

TEST_F(TutorialTest, CompletingASeenTutorialChangesAndLogsNothing) {
    engine::Engine& engine = Start();
    TutorialData once = Tutorial("once");
    // Saving on completion puts the first count on disk at once, which gives the text that the
    // second completion is compared with.
    once.saveOnDone = true;
    TutorialManager::CompleteTutorial(once);
    const std::string stored = ProgressOnDisk();
    log.Clear();
    // Shown again (say, from the level maker) and completed: it no longer counts as showing,
    // so the next tutorial is not refused as "already in place".
    TutorialManager::isShowing = true;
    TutorialManager::CompleteTutorial(once);
    EXPECT_FALSE(TutorialManager::isShowing);
    EXPECT_TRUE(TutorialManager::CanShowTutorial(Tutorial("next")));
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(TutorialManager::data.finishedTutorials.at("once"), 1);
    EXPECT_EQ(ProgressOnDisk(), stored);
    // An unchanged file alone would not rule out a change still waiting in memory to be saved.
    EXPECT_FALSE(engine.prefs().HasUnsavedChanges());
}

TEST_F(TutorialTest, ADefinitionWithoutAnIdGoesByItsName) {
    Start();
    TutorialData named = Tutorial("");
    // With an empty id the name becomes the key, both in the stored counts and in the lookup by
    // string.
    named.name = "DrawTutorial";
    TutorialManager::CompleteTutorial(named);
    EXPECT_EQ(TutorialManager::data.finishedTutorials.count("DrawTutorial"), 1u);
    EXPECT_TRUE(TutorialManager::HasSeenTutorial("DrawTutorial", 1));
}

TEST_F(TutorialTest, ATutorialWaitsForTheOnesItRequires) {
    Start();
    const TutorialData first = Tutorial("first");
    TutorialData second = Tutorial("second");
    second.requireTutorials = {first};
    EXPECT_FALSE(TutorialManager::CanShowTutorial(second));
    // The second definition is not touched between the two checks: the answer changes through the
    // recorded progress of the first alone.
    TutorialManager::CompleteTutorial(first);
    EXPECT_TRUE(TutorialManager::CanShowTutorial(second));
}

TEST_F(TutorialTest, ACompletionIsKeptAcrossRunsAndWrittenAtOnceWhenTheTutorialSaysSo) {
    // Each pass removes the file first, or the progress of the pass before would make the tutorial
    // count as seen already.
    for (bool saveOnDone : {false, true}) {
        std::filesystem::remove(prefsFile());
        engine::Engine& engine = Start();
        TutorialData tutorial = Tutorial("kept");
        tutorial.saveOnDone = saveOnDone;
        TutorialManager::CompleteTutorial(tutorial);
        // One comparison serves both passes: the text must be on disk when saveOnDone is set and
        // must not be there when it is not. It has to come before the Save() below, which writes
        // the progress in either case.
        EXPECT_EQ(ProgressOnDisk() == R"({"finishedTutorials":{"kept":1}})", saveOnDone)
            << "saveOnDone " << saveOnDone;
        // The run ends as a run does: the preferences are written on the way out.
        engine.prefs().Save();
        // The next Start() builds a new engine on the same file, so what it finds as seen was read
        // back from disk.
        run.reset();
        Start();
        EXPECT_TRUE(TutorialManager::HasSeenTutorial(tutorial)) << "saveOnDone " << saveOnDone;
    }
}

// --- The one overlay at a time ------------------------------------------------------------

class TutorialLock : public TutorialTest {
protected:
    // A control marked for the tutorial on a screen of its own.
    TutorialItem& Marker(const TutorialData& data) {
        // The control is a child of the screen and the overlay goes under the control's parent, so
        // destroying the screen ends both.
        engine::GameObject& screen = run->world().CreateObject("Screen-" + data.Id());
        engine::GameObject& control = run->world().CreateObject("Control", &screen.transform());
        TutorialItem& marker = control.AddComponent<TutorialItem>();
        marker.m_Data = data;
        // Keeps the marker from acting by itself in its first frame, so that a test decides with
        // Init() when the overlay is asked for.
        marker.checkOnStart = false;
        return marker;
    }
    // Gives the destruction a frame to take effect. The marker goes with its screen, so the caller
    // must not use the reference afterwards.
    void CloseScreenOf(TutorialItem& marker) {
        run->world().Destroy(marker.transform().parent()->gameObject());
        Step();
    }
};

TEST_F(TutorialLock, ASecondOverlayIsRefusedUntilTheFirstsScreenCloses) {
    Start();
    const TutorialData firstData = Tutorial("first");
    TutorialItem& first = Marker(firstData);
    TutorialItem& second = Marker(Tutorial("second"));
    Step();
    first.Init();
    ASSERT_TRUE(first.TutObject());
    EXPECT_TRUE(TutorialManager::isShowing);
    log.Clear();
    // The refusal leaves the marker without an overlay and logs a plain message, not a warning.
    second.Init();
    EXPECT_FALSE(second.TutObject());
    EXPECT_TRUE(log.Contains(engine::LogType::Log, TutorialManager::ALREADY_IN_PLACE));

    // The first overlay's screen closes before its tutorial is done.
    CloseScreenOf(first);
    // Closing the screen releases the lock but records no completion, so the first tutorial can
    // still be shown later.
    EXPECT_FALSE(TutorialManager::isShowing);
    EXPECT_FALSE(TutorialManager::CheckShowing(firstData));
    EXPECT_FALSE(TutorialManager::HasSeenTutorial(firstData));
    // A refused marker is not spent: the same one gets its overlay once the lock is free.
    second.Init();
    EXPECT_TRUE(second.TutObject());
}

TEST_F(TutorialLock, AnOverlayWhoseTutorialWasCompletedWithoutItFreesNoLaterLock) {
    Start();
    TutorialItem& first = Marker(Tutorial("first"));
    TutorialItem& second = Marker(Tutorial("second"));
    Step();
    first.Init();
    ASSERT_TRUE(first.TutObject());
    // Completed through the manager and not through the marker, so the lock is released while the
    // first overlay still exists. The second then takes the lock.
    TutorialManager::CompleteTutorial(first.m_Data);
    second.Init();
    ASSERT_TRUE(second.TutObject());

    // The first overlay ends only now, when the lock belongs to the second. If its end released
    // the lock regardless of the holder, a third tutorial could open over the second.
    CloseScreenOf(first);
    EXPECT_TRUE(TutorialManager::isShowing);
    EXPECT_FALSE(TutorialManager::CanShowTutorial(Tutorial("third")));
}

TEST_F(TutorialLock, DoneThroughTheMarkerTheOverlayEndsAndTheControlIsGivenBack) {
    Start();
    TutorialItem& marker = Marker(Tutorial("button"));
    engine::GameObject& neighbour = run->world().CreateObject("Neighbour");
    ui::Image& image = neighbour.AddComponent<ui::Image>();
    // While the overlay shows, the listed images take no raycasts; completing the tutorial turns
    // them back on.
    marker.imagesToDisable = {&image};
    marker.deactivateOnDone = true;
    int done = 0;
    marker.onDoneThisTutorial.Add([&done] { ++done; });
    Step();
    marker.Init();
    TutorialBaseScript* overlay = marker.TutObject();
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(image.raycastTarget);
    // The overlay went under the marker's parent, beside the control rather than inside it.
    EXPECT_EQ(overlay->transform().parent(), marker.transform().parent());

    marker.DoneTutorial();
    marker.DoneTutorial();  // a second press changes nothing
    // The overlay is looked for only after a frame has passed since it was told to go.
    Step();
    // The callback must run once for the two calls, or whatever listens to it would react twice.
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(marker.isDone);
    EXPECT_TRUE(image.raycastTarget);
    EXPECT_FALSE(marker.gameObject().activeSelf());
    EXPECT_FALSE(marker.TutObject());  // destroyed on done
    EXPECT_FALSE(TutorialManager::isShowing);
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(marker.m_Data));
}

TEST_F(TutorialLock, AMarkerOfASeenTutorialIsDoneAtItsStartAndShowsNothing) {
    // The progress has to be in the file before Start(), as the manager reads it through the
    // engine built there.
    StoreProgress(R"({"finishedTutorials":{"seen":1}})");
    Start();
    TutorialItem& marker = Marker(Tutorial("seen"));
    // Set before the first frame, because the marker makes its check at its start. Init() is not
    // called here: the frame alone must mark it done and deactivate it.
    marker.checkOnStart = true;
    marker.deactivateOnDone = true;
    Step();
    EXPECT_TRUE(marker.isDone);
    EXPECT_FALSE(marker.gameObject().activeSelf());
    EXPECT_FALSE(TutorialManager::isShowing);
}

TEST_F(TutorialLock, ATemplateThatMakesNoOverlayLeavesTheLockFree) {
    Start();
    TutorialData broken = Tutorial("broken");
    // No template is registered under this name, so the marker asks for an overlay and gets none.
    broken.tutObject = "Test/Missing";
    TutorialItem& marker = Marker(broken);
    Step();
    log.Clear();
    marker.Init();
    EXPECT_FALSE(marker.TutObject());
    // If the lock stayed taken with no overlay to release it, later tutorials would be refused.
    EXPECT_FALSE(TutorialManager::isShowing);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "makes no tutorial overlay"));
}

}  // namespace
