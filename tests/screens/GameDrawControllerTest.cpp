#include "screens/GameDrawController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "GameScreenFixture.h"
#include "ads/AdsManager.h"
#include "app/GameScreenDriving.h"
#include "app/SolutionStroke.h"
#include "data/Const.h"
#include "data/User.h"
#include "diagnostics/DebugManager.h"
#include "judging/GameScreenLinks.h"
#include "pictures/StageResLoader.h"
#include "platform/engine/Preferences.h"
#include "platform/input/Keyboard.h"
#include "platform/services/AdsScenario.h"
#include "platform/services/MobileAds.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "screens/StageComingSoonController.h"
#include "screens/StageSelectController.h"
#include "support/ShippedContent.h"

namespace {

using screens_test::GameScreenTest;
using testing_support::FirstShippedStage;
using testing_support::ShippedStage;
using testing_support::ShippedStageAt;

// Stages of the shipped content, found by what the tests need of them. Stages before 100 and
// every fifth one report their own events (`StageData::IsTracked`).
bool Tracked(const ShippedStage& s) {
    return s.id < 100 || s.id % 5 == 0;
}
// Each found on first use, so a content without one fails the tests that need it.
const ShippedStage& Dot() {
    static const ShippedStage& s = FirstShippedStage(
        [](const ShippedStage& s) { return s.dotPath && s.scoreRequired == 0 && Tracked(s); });
    return s;
}
const ShippedStage& Gesture() {
    static const ShippedStage& s =
        FirstShippedStage([](const ShippedStage& s) { return !s.dotPath && Tracked(s); });
    return s;
}
// A stored pass mark, on another gesture stage than Gesture() (whose mark the tests change).
const ShippedStage& StoredThreshold() {
    static const ShippedStage& s = FirstShippedStage(
        [](const ShippedStage& s) { return !s.dotPath && s.scoreRequired > 0.0001f; },
        Gesture().id + 1);
    return s;
}
const ShippedStage& Untracked(bool dotPath) {
    static const ShippedStage& dot =
        FirstShippedStage([](const ShippedStage& s) { return s.dotPath && !Tracked(s); });
    static const ShippedStage& gesture =
        FirstShippedStage([](const ShippedStage& s) { return !s.dotPath && !Tracked(s); });
    return dotPath ? dot : gesture;
}

std::string AtlasOf(const std::string& picture) {
    return StageResLoader::GetAtlasAddressFromPictureName(picture);
}

// Judges a stroke of this score through the judge the screen wired.
void Judge(GameDrawController& screen, float score) {
    // The dot judge's event belongs to this screen's own setup. The gesture judge's event is
    // static, so raising it reaches whichever screen is subscribed, and the screen under test must
    // be the open one.
    if (screen.useV4)
        screen.drawDotStageSetup->onDrawScore.Raise(score);
    else
        GestureRecognizerInGame::OnRecognition.Raise(Result{"template", score});
}

// --- The pass rule -----------------------------------------------------------------------

struct ThresholdCase {
    int stage;
    float score;
    bool wins;
};

class GameDrawThreshold : public GameScreenTest {
protected:
    // Opens the stage afresh for each case and judges one stroke, so neither a win nor a counted
    // try carries over. A miss counts as one try; a win leaves the counter at 0.
    void Expect(const std::vector<ThresholdCase>& cases) {
        for (const ThresholdCase& c : cases) {
            GameDrawController& screen = Open(c.stage);
            Judge(screen, c.score);
            const std::string what =
                "stage " + std::to_string(c.stage) + " score " + std::to_string(c.score);
            EXPECT_EQ(screen.gameState, c.wins ? GameState::Won : GameState::Playing) << what;
            EXPECT_EQ(screen.countTryNumber, c.wins ? 0 : 1) << what;
        }
    }
};

TEST_F(GameDrawThreshold, EqualScorePassesAndUnsetThresholdsUseTheJudgesDefaults) {
    // Every shipped gesture picture stores its threshold; this one is unset here.
    EditableDatabase().exec("UPDATE PictureData SET score_required = 0 WHERE name = '" +
                            Gesture().picture + "'");
    const float stored = StoredThreshold().scoreRequired;
    Expect({
        {Dot().id, 0.8f, true},  // unset: 0.8 for dot paths
        {Dot().id, 48.0f / 60, true},
        {Dot().id, 47.0f / 60, false},
        {Dot().id, 0.79999f, false},
        {Gesture().id, 0.7f, true},  // unset: 0.7 for gestures
        {Gesture().id, 0.69999f, false},
        {StoredThreshold().id, stored, true},  // a stored threshold replaces the default
        {StoredThreshold().id, std::nextafter(stored, 0.0f), false},
    });
}

TEST_F(GameDrawThreshold, StoredThresholdsCountFromJustAboveTheUnsetMark) {
    EditableDatabase().exec("UPDATE PictureData SET score_required = 0.85 WHERE name = '" +
                            Dot().picture + "'");
    EditableDatabase().exec("UPDATE PictureData SET score_required = 0.0001 WHERE name = '" +
                            Gesture().picture + "'");
    Expect({
        {Dot().id, 0.84f, false},
        {Dot().id, 0.85f, true},
        {Gesture().id, 0.6999f, false},  // 0.0001 still counts as unset
        {Gesture().id, 0.7f, true},
    });
}

// --- Strokes outside play ----------------------------------------------------------------

TEST_F(GameDrawThreshold, StrokesWhilePausedOrAfterTheWinOnlyUpdateTheMessage) {
    struct Case {
        int stage;
        bool paused;  // else: won
    };
    for (const Case c : {Case{Dot().id, true}, Case{Dot().id, false}, Case{Gesture().id, true},
                         Case{Gesture().id, false}}) {
        GameDrawController& screen = Open(c.stage);
        const std::string what =
            "stage " + std::to_string(c.stage) + (c.paused ? " paused" : " won");
        if (c.paused)
            screen.TogglePause(true);
        else
            Judge(screen, 1);
        const auto scores = screen.gesturesScores;
        const int unlocked = Pref(Const::PROGRESS_UNLOCKED_STAGE, 1);
        const std::size_t victories = Events("Game_Victory").size();

        for (float score : {0.1f, 1.0f}) {
            Judge(screen, score);
            EXPECT_NE(screen.debugText->text.find(GameDrawController::FormatScore(score)),
                      std::string::npos)
                << what << ": " << screen.debugText->text;
        }
        EXPECT_EQ(screen.gameState, c.paused ? GameState::Pause : GameState::Won) << what;
        EXPECT_EQ(screen.countTryNumber, 0) << what;
        EXPECT_EQ(screen.gesturesScores, scores) << what;
        EXPECT_EQ(Pref(Const::PROGRESS_UNLOCKED_STAGE, 1), unlocked) << what;
        EXPECT_EQ(Events("Game_Victory").size(), victories) << what;
    }
}

TEST_F(GameDrawThreshold, PauseSwitchesTheTraceAndStopsThePlayClock) {
    GameDrawController& screen = Open(Dot().id);
    GestureLineRenderer& trace = *screen.playerFingerDraw->paintDrawRenderer;
    const float before = screen.timePlayed;
    Step(30);
    EXPECT_NEAR(screen.timePlayed - before, 0.5f, 1e-4f);

    screen.TogglePause(true);
    EXPECT_FALSE(trace.enabled());
    Step(60);
    EXPECT_NEAR(screen.timePlayed - before, 0.5f, 1e-4f);

    screen.Unpause();
    EXPECT_TRUE(trace.enabled());
    EXPECT_EQ(screen.gameState, GameState::Playing);
    Step(30);
    Judge(screen, 1);
    EXPECT_NEAR(EventParam("Game_Victory", "play_time")->get<double>(), screen.timePlayed, 1e-6);
    EXPECT_NEAR(screen.timePlayed - before, 1.0f, 1e-4f);
}

TEST_F(GameDrawThreshold, UnpausingReturnsToTheStateBeforeThePause) {
    struct Case {
        bool won;
        int pauses;  // 0: an unpause with no pause before it
    };
    for (const Case c : {Case{false, 1}, Case{false, 2}, Case{false, 0}, Case{true, 1},
                         Case{true, 2}, Case{true, 0}}) {
        GameDrawController& screen = Open(Dot().id);
        if (c.won) Judge(screen, 1);
        const GameState before = screen.gameState;
        for (int i = 0; i < c.pauses; ++i) screen.TogglePause(true);
        if (c.pauses > 0) {
            EXPECT_EQ(screen.gameState, GameState::Pause);
        }
        screen.Unpause();
        EXPECT_EQ(screen.gameState, before)
            << (c.won ? "won" : "playing") << ", paused " << c.pauses << " times";
        EXPECT_TRUE(screen.playerFingerDraw->paintDrawRenderer->enabled());
    }
}

// --- The win ----------------------------------------------------------------------------

class GameDrawWin : public GameScreenTest {};

TEST_F(GameDrawWin, WinShowsTheWayOnRecordsProgressAtOnceAndRunsOnce) {
    GameDrawController& screen = Open(Dot().id);
    EXPECT_FALSE(screen.nextStageBtn->activeSelf());
    EXPECT_FALSE(screen.fxOnWin->activeSelf());
    Judge(screen, 1);
    Judge(screen, 1);  // a second pass judged in the same frame
    screen.Win();
    EXPECT_TRUE(screen.nextStageBtn->activeSelf());
    EXPECT_FALSE(screen.showHintButton->activeSelf());
    EXPECT_TRUE(screen.fxOnWin->activeSelf());
    for (const auto& hidden : screen.hideOnWin) EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(screen.playerFingerDraw->paintDrawRenderer->isEnabled);
    EXPECT_EQ(log.Count("Vibrating"), 1);
    EXPECT_EQ(Events("Game_Victory").size(), 3u);

    // On disk before anything else happens: a kill now keeps the win.
    engine::Preferences onDisk(root / "data" / "prefs.json");
    EXPECT_EQ(onDisk.GetInt(Const::PROGRESS_UNLOCKED_STAGE), Dot().id + 1);
    EXPECT_EQ(onDisk.GetInt(Const::PROGRESS_CURRENT_STAGE), Dot().id);

    Step(90);  // the routine's wait ends; the result screen comes over the solved picture
    EXPECT_EQ(screen.gameState, GameState::Won);
    EXPECT_TRUE(screen.nextStageBtn->activeSelf());
    EXPECT_EQ(Manager::TopController()->SceneName(), "Result");
}

TEST_F(GameDrawWin, AWinIsFinalThroughAPauseAndLaterPasses) {
    for (int stage : {Dot().id, Gesture().id}) {
        GameDrawController& screen = Open(stage);
        Judge(screen, 1);
        const std::size_t victories = Events("Game_Victory").size();
        const int vibrations = log.Count("Vibrating");
        screen.TogglePause(true);
        screen.Unpause();
        EXPECT_EQ(screen.gameState, GameState::Won) << "stage " << stage;
        Judge(screen, 1);
        screen.Win();
        Step(90);
        EXPECT_EQ(screen.gameState, GameState::Won) << "stage " << stage;
        EXPECT_EQ(Events("Game_Victory").size(), victories) << "stage " << stage;
        EXPECT_EQ(log.Count("Vibrating"), vibrations) << "stage " << stage;
        EXPECT_EQ(screen.countTryNumber, 0) << "stage " << stage;
    }
}

TEST_F(GameDrawWin, VibrationFollowsTheSetting) {
    struct Case {
        std::optional<int> setting;
        bool vibrates;
    };
    for (const Case c : {Case{std::nullopt, true}, Case{1, true}, Case{0, false}, Case{2, false}}) {
        if (!engineRun) StartGame();
        if (c.setting)
            engineRun->prefs().SetInt(Const::PREF_VIBRATION, *c.setting);
        else
            engineRun->prefs().DeleteKey(Const::PREF_VIBRATION);
        log.Clear();
        Judge(Open(Dot().id), 1);
        EXPECT_EQ(log.Contains("Vibrating"), c.vibrates)
            << "setting " << (c.setting ? std::to_string(*c.setting) : "unset");
    }
}

TEST_F(GameDrawWin, ReplayingAnEarlierStageKeepsTheUnlockedStage) {
    StartGame();
    engineRun->prefs().SetInt(Const::PROGRESS_UNLOCKED_STAGE, 9);
    // Winning stage 3 would unlock 4, but 9 is already further, so it stays. The current stage
    // does move back to 3.
    Judge(Open(3), 1);
    EXPECT_EQ(Pref(Const::PROGRESS_UNLOCKED_STAGE), 9);
    EXPECT_EQ(Pref(Const::PROGRESS_CURRENT_STAGE), 3);
}

// --- Analytics --------------------------------------------------------------------------

TEST_F(GameDrawWin, TrackedAndUntrackedStagesReportTheirEvents) {
    struct Case {
        int stage;
        std::string picture;
        bool tracked;
        std::vector<float> scores;  // the last one wins
    };
    const std::vector<Case> cases = {
        {Dot().id, Dot().picture, true, {0.2f, 1}},
        {Gesture().id, Gesture().picture, true, {0.3f, 0.5f, 0.9f}},
        {Untracked(true).id, Untracked(true).picture, false, {1}},
        {Untracked(false).id, Untracked(false).picture, false, {0.4f, 0.95f}},
        {Const::MAX_STAGE, ShippedStageAt(Const::MAX_STAGE).picture, true, {1}},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(services::Recorder::PathOf(services::Recorder::ANALYTICS_FILE));
        GameDrawController& screen = Open(c.stage);
        const std::string id = std::to_string(c.stage);
        const std::string what = "stage " + id;
        for (float s : c.scores) Judge(screen, s);
        ASSERT_EQ(screen.gameState, GameState::Won) << what;

        EXPECT_EQ(Events("Game_Start"), c.tracked
                                            ? std::vector<std::string>{"stage_number:string=" + id}
                                            : std::vector<std::string>{})
            << what;
        const auto victory = Events("Game_Victory");
        std::vector<std::string> expected;
        if (c.tracked) expected.push_back("stage_number:string=" + id);
        expected.push_back("stage_name:string=" + c.picture);
        ASSERT_EQ(victory.size(), expected.size() + 1) << what;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(victory[i], expected[i]) << what;
        EXPECT_EQ(victory.back().rfind("play_time:double=", 0), 0u) << what;
        EXPECT_EQ(UserProperty("LastStageCompleted"), id) << what;
        EXPECT_EQ(UserProperty("StageUnlocked"),
                  std::to_string(engineRun->prefs().GetInt(Const::PROGRESS_UNLOCKED_STAGE)))
            << what;

        const std::string perStage = "Game_Victory_Stage" + id;
        const auto stageEvents = Events(perStage);
        if (!c.tracked) {
            EXPECT_TRUE(stageEvents.empty()) << what;
            continue;
        }
        // Both judges count every judged stroke, the winning one included; only the gesture
        // judge's scores make an average.
        const std::size_t tries = c.scores.size();
        ASSERT_EQ(stageEvents.size(), screen.useV4 ? 2u : 3u) << what;
        EXPECT_EQ(stageEvents[0].rfind("play_time:double=", 0), 0u) << what;
        EXPECT_EQ(stageEvents[1], "try_number:int=" + std::to_string(tries)) << what;
        if (!screen.useV4) {
            double sum = 0;
            for (float s : c.scores) sum += s;
            EXPECT_NEAR(EventParam(perStage, "avg_accuracy")->get<double>(), sum / tries, 1e-6)
                << what;
        }
    }
}

TEST_F(GameDrawWin, OpeningReportsTheVersionAndWhetherTheNetworkIsThere) {
    StartGame();
    device::SetForcedOffline(true);
    Open(Dot().id);
    EXPECT_EQ(UserProperty("VersionCode"), "10");
    const std::string id = std::to_string(Dot().id);
    EXPECT_EQ(Events("Game_Internet_NotReachable"),
              std::vector<std::string>{"stage_number:int=" + id});
    EXPECT_TRUE(Events("Game_Internet_Reachable").empty());
    EXPECT_EQ(DebugManager::CurrentStageName, Dot().picture + "--" + id);
}

// --- Which stage is played --------------------------------------------------------------

class GameDrawStageChoice : public GameScreenTest {};

TEST_F(GameDrawStageChoice, NoArgumentPlaysTheLastUnlockedStageButNeverPastTheLast) {
    struct Case {
        std::optional<int> unlocked;
        int played;
    };
    // The literal 490 fixes the number of the last stage, so a change of the constant shows up
    // here. One past it is what winning the last stage leaves behind, and it must lead back to the
    // last stage.
    for (const Case c : {Case{std::nullopt, 1}, Case{37, 37}, Case{Const::MAX_STAGE, 490},
                         Case{Const::MAX_STAGE + 1, 490}, Case{9999, 490}}) {
        if (!engineRun) StartGame();
        if (c.unlocked) engineRun->prefs().SetInt(Const::PROGRESS_UNLOCKED_STAGE, *c.unlocked);
        GameDrawController& screen = Open();
        EXPECT_EQ(screen.stageId(), c.played);
        EXPECT_EQ(screen.levelNumberText->text, "Level " + std::to_string(c.played));
        // Opening alone records the current stage, before anything is won, and it records the
        // clamped number, not the stored one.
        EXPECT_EQ(Pref(Const::PROGRESS_CURRENT_STAGE), c.played);
    }
}

TEST_F(GameDrawStageChoice, APictureOpenedByNameRecordsNoProgress) {
    // Stage 7's picture, its stage gone, is in no stage.
    const std::string inNoStage = ShippedStageAt(7).picture;
    EditableDatabase().exec("DELETE FROM StageData WHERE id = 7");
    StartGame();
    engineRun->prefs().SetInt(Const::PROGRESS_CURRENT_STAGE, 5);
    engineRun->prefs().SetInt(Const::PROGRESS_UNLOCKED_STAGE, 9);
    struct Case {
        std::string picture;
        int stageRecord;
    };
    for (const Case& c : {Case{ShippedStageAt(2).picture, 2}, Case{inNoStage, 1}}) {
        log.Clear();
        GameDrawController& screen = Open(GameSceneData(c.picture));
        EXPECT_TRUE(log.Contains("Stage ID < 0, loading stage using picture name instead"));
        EXPECT_EQ(screen.stageId(), c.stageRecord) << c.picture;
        EXPECT_EQ(screen.pictureName(), c.picture);
        EXPECT_EQ(screen.levelPicture->stageID, c.picture);
        EXPECT_EQ(screen.levelNumberText->text, "Level " + std::to_string(c.stageRecord));
        ASSERT_TRUE(screen.currentPictureData);
        EXPECT_EQ(screen.currentPictureData->name, c.picture);
        Judge(screen, 1);
        EXPECT_EQ(screen.gameState, GameState::Won) << c.picture;
        EXPECT_EQ(Pref(Const::PROGRESS_CURRENT_STAGE), 5) << c.picture;
        EXPECT_EQ(Pref(Const::PROGRESS_UNLOCKED_STAGE), 9) << c.picture;
    }
}

TEST_F(GameDrawStageChoice, AStageIdWithoutRecordPlaysStageOne) {
    for (int id : {0, 9999}) {
        log.Clear();
        GameDrawController& screen = Open(id);
        EXPECT_TRUE(log.Contains(engine::LogType::Warning, "has no record; playing stage 1"));
        EXPECT_EQ(screen.stageId(), 1);
        EXPECT_EQ(screen.pictureName(), ShippedStageAt(1).picture);
        Judge(screen, 1);
        EXPECT_EQ(Pref(Const::PROGRESS_CURRENT_STAGE), 1) << id;
        EXPECT_EQ(Pref(Const::PROGRESS_UNLOCKED_STAGE), 2) << id;
    }
}

TEST_F(GameDrawStageChoice, ADamagedDatabaseIsReportedAndNothingIsWon) {
    struct Case {
        std::string damage;
        std::string error;
    };
    const std::string picture = ShippedStageAt(1).picture;
    const Case cases[] = {
        {"DELETE FROM StageData", "The stage database has no stage 1; nothing can be played"},
        {"DELETE FROM PictureData WHERE name = '" + picture + "'",
         "Picture " + picture + " has no record; the stage cannot be won"},
        {"DROP TABLE PictureData", "the stage cannot be won"},
    };
    for (const Case& c : cases) {
        StopEngine();
        EditableDatabase().exec(c.damage);
        StartGame();
        log.Clear();
        GameDrawController& screen = Open(1);
        EXPECT_TRUE(log.Contains(engine::LogType::Error, c.error)) << c.damage;
        EXPECT_FALSE(screen.currentPictureData) << c.damage;
        screen.OnDrawRecognition(1);
        GestureRecognizerInGame::OnRecognition.Raise(Result{"template", 1});
        EXPECT_EQ(screen.gameState, GameState::Playing) << c.damage;
        EXPECT_EQ(Pref(Const::PROGRESS_UNLOCKED_STAGE), -1) << c.damage;
    }
}

// --- Moving on --------------------------------------------------------------------------

class GameDrawNextStage : public GameScreenTest {
protected:
    // A click on the next-stage button, as a finger gives it.
    void ClickNext(GameDrawController& screen) {
        Step(60);  // the button has grown in
        // Asked for only after the wait, since the button's place is wanted at its full size. It
        // is an optional, and without a button the click is given up.
        const auto position = app::NextStageButtonPosition(screen);
        ASSERT_TRUE(position);
        engineRun->input().SetFinger(0, *position);
        // The press and the release each need a frame of their own, or the button would never see
        // a finger go down and come up.
        Step();
        engineRun->input().ReleaseFinger(0);
        Step();
    }
    static bool ComingSoonOnTop() {
        const Controller* top = Manager::TopController();
        // The right scene on top is not enough: while the shield is still active the change of
        // screens has not finished.
        return top && top->SceneName() == StageComingSoonController::STAGECOMINGSOON_SCENE_NAME &&
               !Manager::IsActiveShield();
    }
};

TEST_F(GameDrawNextStage, TheButtonOpensTheNextStageAndReleasesAnAtlasNotShared) {
    const ShippedStage& stage = FirstShippedStage(testing_support::NextStageInAnotherAtlas);
    const std::string nextAtlas = AtlasOf(ShippedStageAt(stage.id + 1).picture);
    GameDrawController& first = Open(stage.id);
    // The next stage's atlas is warmed up in the background.
    EXPECT_TRUE(
        StepUntil([&nextAtlas] { return ResourcesPreloader::cacheObjects.contains(nextAtlas); }));
    Judge(first, 1);
    ClickNext(first);
    ASSERT_TRUE(StepUntil([&stage] { return app::PlayableGameScreen(stage.id + 1) != nullptr; }));
    EXPECT_FALSE(ResourcesPreloader::cacheObjects.contains(AtlasOf(stage.picture)));
    EXPECT_FALSE(log.Contains("next stage use same atlas"));
}

// A picture of the same atlas as `picture`, other than it.
std::string AtlasSibling(const std::string& picture) {
    for (const std::string& name : testing_support::ShippedPicturesOfGroup(PictureGroup(picture)))
        if (name != picture) return name;
    ADD_FAILURE() << "no other picture shares the atlas of " << picture;
    return picture;
}

TEST_F(GameDrawNextStage, AnAtlasSharedWithTheNextStageStaysLoaded) {
    const std::string first = ShippedStageAt(1).picture;
    EditableDatabase().exec("UPDATE StageData SET picture_name = '" + AtlasSibling(first) +
                            "' WHERE id = 2");
    GameDrawController& screen = Open(1);
    EXPECT_TRUE(log.Contains("next stage use same atlas, skip unloading on win"));
    EXPECT_FALSE(screen.needUnloadAtlasOnWin);
    Judge(screen, 1);
    ClickNext(screen);
    ASSERT_TRUE(StepUntil([] { return app::PlayableGameScreen(2) != nullptr; }));
    EXPECT_TRUE(ResourcesPreloader::cacheObjects.contains(AtlasOf(first)));
}

TEST_F(GameDrawNextStage, AfterTheLastStageComesTheComingSoonScreen) {
    // A stage past the last one in the database must still never be played or preloaded: it
    // shows a picture of an atlas the last stage does not use.
    const std::string lastGroup = PictureGroup(ShippedStageAt(Const::MAX_STAGE).picture);
    const std::string beyond = FirstShippedStage([&lastGroup](const ShippedStage& s) {
                                   return PictureGroup(s.picture) != lastGroup;
                               }).picture;
    EditableDatabase().exec("INSERT INTO StageData (id, picture_name) VALUES (491, '" + beyond +
                            "')");
    StartGame();
    engineRun->prefs().SetInt(Const::PROGRESS_UNLOCKED_STAGE, Const::MAX_STAGE);
    engineRun->prefs().SetInt(Const::PREF_HAS_REVIEWED, 1);  // no rating prompt on the way
    GameDrawController& last = Open(Const::MAX_STAGE);
    // Once the picture's own loads are done, a preload would have had its turn.
    ASSERT_TRUE(StepUntil([&last] { return last.levelPicture->afterSprite != nullptr; }));
    Step(5);
    EXPECT_FALSE(ResourcesPreloader::cacheObjects.contains(AtlasOf(beyond)));
    EXPECT_FALSE(log.Contains("next stage use same atlas"));
    Judge(last, 1);
    EXPECT_EQ(Pref(Const::PROGRESS_UNLOCKED_STAGE), Const::MAX_STAGE + 1);
    // An interstitial just shown: Next goes on at once, before the result screen comes.
    AdsManager& ads = AdsManager::Instance();
    ads.timeLastShowInterstitial = ads.time;
    ClickNext(last);
    ASSERT_TRUE(StepUntil(ComingSoonOnTop));
    EXPECT_EQ(Manager::stackCount(), 2);
    EXPECT_EQ(Manager::MainController(), &last);

    // The back key is ignored on both screens.
    input::Keyboard::QueuePress(input::KeyCode::Escape);
    Step(10);
    EXPECT_TRUE(ComingSoonOnTop());

    auto* comingSoon = dynamic_cast<StageComingSoonController*>(Manager::TopController());
    ASSERT_NE(comingSoon, nullptr);
    // Playing again goes to the stage selection, in place of both screens.
    comingSoon->ReplayGame();
    ASSERT_TRUE(StepUntil([] {
        const Controller* top = Manager::TopController();
        return top && top->SceneName() == StageSelectController::STAGESELECT_SCENE_NAME &&
               !Manager::IsActiveShield();
    }));
    EXPECT_EQ(Manager::stackCount(), 1);
}

TEST_F(GameDrawNextStage, TheStageBeforeTheLastLeadsToTheLast) {
    GameDrawController& screen = Open(Const::MAX_STAGE - 1);
    Judge(screen, 1);
    // Calls the step behind the button directly, so neither the button nor an advert takes part.
    screen.ConfirmGoToNextStage();
    ASSERT_TRUE(StepUntil([] { return app::PlayableGameScreen(Const::MAX_STAGE) != nullptr; }));
    // The new game screen replaces the old one, in contrast to the coming-soon screen, which is
    // stacked on it.
    EXPECT_EQ(Manager::stackCount(), 1);
}

// --- Touches on the interface -----------------------------------------------------------

// The centre of the first button under `root`, in screen pixels.
std::optional<engine::Vec2> ButtonCentre(const engine::GameObject* root) {
    // Each lookup guards the next: a null root, no button, a transform that is not a rectangle or
    // no canvas ends in an empty result, which the caller must check.
    const ui::Button* button = root ? root->GetComponentInChildren<ui::Button>() : nullptr;
    const auto* rect =
        button ? dynamic_cast<const ui::RectTransform*>(&button->transform()) : nullptr;
    const ui::Canvas* canvas = button ? ui::Canvas::RootCanvasOf(button->gameObject()) : nullptr;
    if (!rect || !canvas) return std::nullopt;
    return canvas->LocalToScreen(*rect, rect->rect().center());
}

TEST_F(GameDrawNextStage, ATouchThatBeginsOnAButtonIsNeitherJudgedNorCounted) {
    // The hint button's tap asks for an advert that fails at once, so play goes on.
    services::MobileAds::Settings().scenario = *services::NamedAdsScenario("nofill");
    for (int stage : {Dot().id, Gesture().id}) {
        GameDrawController& screen = Open(stage);
        User::AddHint(-User::data().hintAcquired);
        int judged = 0;
        app::StrokeWatch watch(screen, [&judged](float) { ++judged; });
        const auto hint = ButtonCentre(screen.showHintButton.get());
        ASSERT_TRUE(hint);
        // A tap on the hint button, then a drag from it down across the picture.
        std::vector<engine::Vec2> tap = {*hint};
        std::vector<engine::Vec2> drag;
        for (float y = hint->y; y > 300; y -= 6) drag.push_back({hint->x - (hint->y - y) / 3, y});
        log.Clear();
        for (const auto& touch : {tap, drag}) {
            for (engine::Vec2 p : touch) {
                engineRun->input().SetFinger(0, p);
                Step();
            }
            engineRun->input().ReleaseFinger(0);
            Step(3);
        }
        const std::string what = "stage " + std::to_string(stage);
        EXPECT_EQ(judged, 0) << what;
        EXPECT_EQ(screen.countTryNumber, 0) << what;
        EXPECT_FALSE(log.Contains("Score:")) << what;
        EXPECT_FALSE(log.Contains("Gesture:")) << what;

        // And the tap on NEXT after the win, once the advert has failed.
        ASSERT_TRUE(StepUntil([&screen] { return screen.gameState == GameState::Playing; }));
        Judge(screen, 1);
        log.Clear();
        ClickNext(screen);
        Step(2);  // a stroke would be judged in the frame after the lift
        EXPECT_FALSE(log.Contains("FAILED")) << what;
        EXPECT_FALSE(log.Contains("Score:")) << what;
        EXPECT_FALSE(log.Contains("Gesture:")) << what;
        ASSERT_TRUE(StepUntil([stage] { return app::PlayableGameScreen(stage + 1) != nullptr; }));
    }
    services::MobileAds::Settings() = {};
}

// --- Clean-up ---------------------------------------------------------------------------

TEST_F(GameDrawNextStage, AGoneScreenLeavesNoHandlerOnTheRecognizersStaticEvent) {
    Open(Gesture().id);
    EXPECT_TRUE(GestureRecognizerInGame::OnRecognition.HasHandlers());
    GameDrawController& dot = Open(Dot().id);
    EXPECT_FALSE(GestureRecognizerInGame::OnRecognition.HasHandlers());
    EXPECT_EQ(GameScreen().camera.get(), dot.Camera());
    StopEngine();
    EXPECT_FALSE(GameScreen().camera);
    EXPECT_FALSE(GameDrawController::instance);
}

// --- Real strokes -----------------------------------------------------------------------

TEST_F(GameDrawNextStage, TheSolutionDrawnByAFingerWinsAndAStraightLineDoesNot) {
    for (int stage : {Dot().id, Gesture().id}) {
        GameDrawController& screen = Open(stage);
        // Straight across the picture's middle, one position per frame.
        std::vector<engine::Vec2> wrong;
        for (float x = 60; x <= 480; x += 4) wrong.push_back({x, 510});
        for (const auto& stroke : {wrong, app::SolutionStroke(screen)}) {
            ASSERT_FALSE(stroke.empty());
            for (engine::Vec2 p : stroke) {
                engineRun->input().SetFinger(0, p);
                Step();
            }
            engineRun->input().ReleaseFinger(0);
            Step(3);
        }
        EXPECT_EQ(screen.countTryNumber, 1) << "stage " << stage;
        EXPECT_EQ(screen.gameState, GameState::Won) << "stage " << stage;
    }
}

}  // namespace
