#include "screens/ResultController.h"

#include <gtest/gtest.h>

#include <string>

#include "GameScreenFixture.h"
#include "app/GameScreenDriving.h"
#include "data/Const.h"
#include "data/User.h"
#include "pictures/StageResLoader.h"
#include "platform/audio/AudioSettings.h"
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/input/Keyboard.h"
#include "platform/services/AdsScenario.h"
#include "platform/services/MobileAds.h"
#include "screens/StageComingSoonController.h"
#include "support/ShippedContent.h"

namespace {

using screens_test::GameScreenTest;
namespace Audio = audio::AudioSettings;

using testing_support::FirstShippedStage;
using testing_support::ShippedStage;

// A dot-path stage of the shipped content whose next stage is in another atlas.
const ShippedStage& First() {
    return FirstShippedStage([](const ShippedStage& s) {
        return s.dotPath && testing_support::NextStageInAnotherAtlas(s);
    });
}
std::string FirstAtlas() {
    return StageResLoader::GetAtlasAddressFromPictureName(First().picture);
}
// A stage after First()'s next one, in another atlas than First().
int ElsewhereThanFirst() {
    const std::string atlas = FirstAtlas();
    return FirstShippedStage(
               [&atlas](const ShippedStage& s) {
                   return StageResLoader::GetAtlasAddressFromPictureName(s.picture) != atlas;
               },
               First().id + 2)
        .id;
}

TEST(ResultFigure, SettlesBetween75And137AndFallsWithThePlayTime) {
    // The second argument adds up to 5 points: at 10 seconds, 0 gives 100 and 1 gives 105. A
    // negative, NaN or infinite time has to count as 0 seconds, so infinity gives 132 and not the
    // floor of 75.
    const struct {
        float seconds, r;
        int value;
    } cases[] = {{0, 0, 132},  {0, 1, 137},   {10, 0, 100},      {10, 1, 105},
                 {50, 0, 76},  {50, 1, 81},   {1000, 0, 75},     {1000, 1, 80},
                 {-3, 0, 132}, {NAN, 1, 137}, {INFINITY, 0, 132}};
    for (const auto& c : cases)
        EXPECT_EQ(ResultController::IqValue(c.seconds, c.r), c.value) << c.seconds << " " << c.r;
    // Starts above 137, the table's highest value, so the first comparison holds. The second
    // argument stays at 0.5 in the loop, which leaves time as the only cause of a change.
    int previous = 200;
    for (float t = 0; t < 600; t += 0.5f) {
        const int value = ResultController::IqValue(t, 0.5f);
        EXPECT_GE(value, 75) << t;
        EXPECT_LE(value, previous) << t;
        previous = value;
    }
}

// A derived destructor's body runs before its members are destroyed, so StopEngine() is called
// while `sound` still exists. Left to the base class, it would come after `sound` is gone.
class ResultTest : public GameScreenTest {
protected:
    // The engine goes before the sound decoder its workers may be using.
    ~ResultTest() override { StopEngine(); }

    // Null whenever another controller, or none, is on top, which lets tests use it to check that
    // the screen is absent.
    static ResultController* Result() {
        return dynamic_cast<ResultController*>(Manager::TopController());
    }
    // The controller can be on top while the shield is still active, so both conditions have to
    // hold before a test goes on.
    static bool ResultShown() { return Result() && !Manager::IsActiveShield(); }
    static bool OnTop(const std::string& name) {
        const Controller* top = Manager::TopController();
        return top && top->SceneName() == name && !Manager::IsActiveShield();
    }
    // Wins `stage` on the game screen and waits for the result screen the win leads to; the
    // music plays at `musicVolume` before the win.
    ResultController& WinStage(int stage, float musicVolume = 1) {
        GameDrawController& screen = Open(stage);
        Audio::SetMusicVolume(musicVolume);
        // Raising the event wins the stage without drawing any strokes.
        screen.drawDotStageSetup->onDrawScore.Raise(1);
        // ASSERT_TRUE needs a function returning void, so a helper that returns a reference has to
        // use EXPECT_TRUE.
        EXPECT_TRUE(StepUntil(ResultShown)) << "no result screen after the win";
        return *Result();
    }
    // The result screen with its own argument, over the game screen of `under`.
    ResultController& OpenResult(int under, ResultController::SceneData data) {
        Open(under);
        // Added, not loaded, so the game screen stays on the stack below and the result screen
        // gets `data` as its argument.
        Manager::Add(ResultController::RESULT_SCENE_NAME, data);
        EXPECT_TRUE(StepUntil(ResultShown)) << "the result screen did not open";
        return *Result();
    }
    // The id goes into both the result and the stage, which also agree after a real win.
    // needUnloadAtlasOnWin keeps its default unless the test sets it.
    static ResultController::SceneData DataFor(int id, const std::string& picture) {
        ResultController::SceneData data;
        data.stageResult = {id, 12};
        data.stageData = {id, picture};
        return data;
    }
    // Parses the number after the colon. If there is no colon, find gives npos, npos + 1 wraps to
    // 0 and the whole text is parsed; std::stoi throws if no number is there.
    static int Shown(const ResultController& result) {
        const std::string text = result.iqText->text;
        return std::stoi(text.substr(text.find(':') + 1));
    }

    // Clips decode as in the game (without a sound device): the jingle has its length.
    backends::SdlAudio sound{false};
};

TEST_F(ResultTest, OpensOverTheGameScreenOnceTheWinHasPlayed) {
    GameDrawController& screen = Open(First().id);
    screen.drawDotStageSetup->onDrawScore.Raise(1);
    Step(60);  // the win's 1.2 s have not passed
    EXPECT_EQ(Result(), nullptr);
    ASSERT_TRUE(StepUntil(ResultShown));
    EXPECT_EQ(Result()->stageData().id, First().id);
    EXPECT_EQ(Result()->sceneData->stageResult.stageID, First().id);
    EXPECT_EQ(Manager::MainController(), &screen);
    // It covers the game screen, which is switched off below it.
    EXPECT_FALSE(screen.gameObject().activeSelf());
}

TEST_F(ResultTest, APlayerWhoMovesOnBeforeItNeverSeesIt) {
    GameDrawController& screen = Open(First().id);
    screen.drawDotStageSetup->onDrawScore.Raise(1);
    Step(50);
    screen.ConfirmGoToNextStage();
    ASSERT_TRUE(StepUntil([] { return app::PlayableGameScreen(2) != nullptr; }));
    Step(60);
    EXPECT_EQ(Result(), nullptr);
    EXPECT_EQ(Manager::stackCount(), 1);
}

TEST_F(ResultTest, TheFigureCountsUpOneAFrameAndSettlesOnItsValue) {
    ResultController& result = WinStage(First().id);
    // It has been counting since the screen arrived; it never goes back.
    int previous = Shown(result);
    int frames = 0;
    while (Shown(result) < result.iqValue() && frames < 200) {
        Step();
        ++frames;
        EXPECT_EQ(Shown(result), std::min(previous + 1, result.iqValue()));
        previous = Shown(result);
    }
    EXPECT_EQ(Shown(result), result.iqValue());
    EXPECT_GE(result.iqValue(), 75);
    Step(30);
    EXPECT_EQ(Shown(result), result.iqValue());
}

TEST_F(ResultTest, TheJingleMutesTheMusicAndBringsTheSavedVolumeBack) {
    ResultController& result = WinStage(First().id, 0.6f);
    EXPECT_FLOAT_EQ(result.bgmVolumeToRestore, 0.6f);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0);
    // After the 1.8-second jingle the music rises by steps to exactly where it was.
    const double shown = engineRun->time().realtimeSinceStartup;
    float highest = 0;
    ASSERT_TRUE(StepUntil([&] {
        highest = std::max(highest, Audio::musicVolume());
        return Audio::musicVolume() >= 0.6f;
    }));
    EXPECT_GT(engineRun->time().realtimeSinceStartup - shown, 1.2);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0.6f);
    EXPECT_LE(highest, 0.6f + 1e-6f);  // never louder than the player set it
}

TEST_F(ResultTest, LeavingDuringTheJingleRestoresTheMusicVolume) {
    ResultController& result = WinStage(First().id, 0.6f);
    ASSERT_FLOAT_EQ(Audio::musicVolume(), 0);
    result.Retry();
    ASSERT_TRUE(StepUntil([] { return app::PlayableGameScreen(First().id) != nullptr; }));
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0.6f);
    // Nothing saved the muted volume meanwhile.
    EXPECT_FALSE(engineRun->prefs().HasKey(Audio::MUSIC_VOLUME_KEY));
}

TEST_F(ResultTest, RetryKeepsThePicturesAtlasLoaded) {
    ResultController& result = WinStage(First().id);
    ASSERT_TRUE(result.sceneData->needUnloadAtlasOnWin);  // the next stage is in another atlas
    result.Retry();
    ASSERT_TRUE(StepUntil([] { return app::PlayableGameScreen(First().id) != nullptr; }));
    EXPECT_TRUE(ResourcesPreloader::cacheObjects.contains(FirstAtlas()));
}

TEST_F(ResultTest, LeavingReleasesTheAtlasThroughTheCacheThatLoadedIt) {
    // The screen below plays another picture, so only the result screen can let the atlas go.
    ResultController::SceneData data = DataFor(First().id, First().picture);
    data.needUnloadAtlasOnWin = true;
    ResultController& result = OpenResult(ElsewhereThanFirst(), data);
    ASSERT_TRUE(StepUntil([&result] { return result.stagePicture->afterSprite != nullptr; }));
    ASSERT_TRUE(ResourcesPreloader::cacheObjects.contains(FirstAtlas()));
    result.NextStage();
    ASSERT_TRUE(StepUntil([] { return app::PlayableGameScreen(First().id + 1) != nullptr; }));
    EXPECT_FALSE(ResourcesPreloader::cacheObjects.contains(FirstAtlas()));

    // An atlas the next stage shares stays.
    data.needUnloadAtlasOnWin = false;
    ResultController& again = OpenResult(ElsewhereThanFirst(), data);
    ASSERT_TRUE(StepUntil([&again] { return again.stagePicture->afterSprite != nullptr; }));
    again.NextStage();
    ASSERT_TRUE(StepUntil([] { return app::PlayableGameScreen(First().id + 1) != nullptr; }));
    EXPECT_TRUE(ResourcesPreloader::cacheObjects.contains(FirstAtlas()));
}

TEST_F(ResultTest, NextAfterTheLastStageAddsTheComingSoonScreen) {
    StartGame();
    engineRun->prefs().SetInt(Const::PREF_HAS_REVIEWED, 1);  // no rating prompt first
    ResultController& result = OpenResult(
        Const::MAX_STAGE,
        DataFor(Const::MAX_STAGE, testing_support::ShippedStageAt(Const::MAX_STAGE).picture));
    result.NextStage();
    ASSERT_TRUE(
        StepUntil([] { return OnTop(StageComingSoonController::STAGECOMINGSOON_SCENE_NAME); }));
    EXPECT_EQ(Manager::stackCount(), 3);
    EXPECT_FALSE(log.Contains("491"));
}

TEST_F(ResultTest, TheBackKeyIsIgnored) {
    WinStage(First().id);
    input::Keyboard::QueuePress(input::KeyCode::Escape);
    Step(20);
    EXPECT_TRUE(ResultShown());
}

// The advert settings are static and outlive a test, so TearDown puts the defaults back for the
// next one.
class ResultHintTest : public ResultTest {
protected:
    // Clears the settings first so that nothing of an earlier scenario remains. The name has to be
    // a known one, because the lookup's result is dereferenced unchecked. The short advert keeps
    // the wait small.
    void UseAds(const std::string& scenario) {
        services::MobileAds::Settings() = {};
        services::MobileAds::Settings().scenario = *services::NamedAdsScenario(scenario);
        services::MobileAds::Settings().rewardedSeconds = 0.2;
    }
    void TearDown() override { services::MobileAds::Settings() = {}; }
};

TEST_F(ResultHintTest, TheExtraHintIsEarnedOncePerResultScreen) {
    UseAds("fill");
    ResultController& result = WinStage(First().id);
    const int hints = User::data().hintAcquired;
    result.RewardGetMoreHint();
    result.RewardGetMoreHint();  // a second tap while the advert loads asks for nothing more
    ASSERT_TRUE(StepUntil([&result] { return result.hintEarned(); }));
    Step(30);
    EXPECT_EQ(User::data().hintAcquired, hints + 1);
    EXPECT_FALSE(result.moreHintBtn->activeSelf());
    EXPECT_TRUE(result.hintReceived->activeSelf());
    result.RewardGetMoreHint();
    Step(60);
    EXPECT_EQ(User::data().hintAcquired, hints + 1);
    EXPECT_EQ(Events("Result_RewardGetHint_BtnClick").size(), 3u);
}

TEST_F(ResultHintTest, AFailedAdvertGrantsNothingAndKeepsTheButton) {
    UseAds("nofill");
    ResultController& result = WinStage(First().id);
    const int hints = User::data().hintAcquired;
    result.RewardGetMoreHint();
    ASSERT_TRUE(result.hintPending());
    ASSERT_TRUE(StepUntil([&result] { return !result.hintPending(); }));
    EXPECT_EQ(User::data().hintAcquired, hints);
    EXPECT_TRUE(result.moreHintBtn->activeSelf());
    EXPECT_FALSE(result.hintEarned());
}

}  // namespace
