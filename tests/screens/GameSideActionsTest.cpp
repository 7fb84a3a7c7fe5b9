// The game screen's controls besides drawing: hints (spend, earn, the counter's reactions),
// skip, the next-stage way through rating and interstitials, the network watch, debug hints.
#include <gtest/gtest.h>

#include <fstream>

#include "GameScreenFixture.h"
#include "ads/AdsManager.h"
#include "ads/FirebaseRemoteConfigHelper.h"
#include "app/GameScreenDriving.h"
#include "data/Const.h"
#include "data/User.h"
#include "judging/DrawDot.h"
#include "platform/device/Reachability.h"
#include "platform/engine/Application.h"
#include "platform/services/AdsScenario.h"
#include "platform/services/MobileAds.h"
#include "platform/services/RemoteConfig.h"
#include "screens/HintScreens.h"
#include "screens/RatePopupController.h"
#include "support/ShippedContent.h"

namespace {

using screens_test::GameScreenTest;
using testing_support::FirstStageJudgedBy;

// The first stage of each judge in the shipped content.
int DotStage() {
    // The argument true picks a stage judged by DrawDot, the one with useV4 set; GestureStage
    // passes false for the other judge.
    return FirstStageJudgedBy(true).id;
}
int GestureStage() {
    return FirstStageJudgedBy(false).id;
}

// Raises the judge's own event instead of drawing a stroke, so a test sets the score directly. The
// event must match the stage's judge, hence the choice on useV4. In these tests 0.1 is a failure
// and 1 is a win.
void Judge(GameDrawController& screen, float score) {
    if (screen.useV4)
        screen.drawDotStageSetup->onDrawScore.Raise(score);
    else
        GestureRecognizerInGame::OnRecognition.Raise(Result{"template", score});
}

// Hint dots sit in the same list as the stage's own dots and are told apart only by the object
// name "hints". Empty entries are skipped.
int HintDotsShown(const GameDrawController& screen) {
    int shown = 0;
    for (const auto& dot : screen.drawDotStageSetup->dotsInStage)
        if (dot && dot->gameObject().name() == "hints") ++shown;
    return shown;
}

// Gives an empty string when no controller is open, so it can be polled inside StepUntil during
// transitions.
std::string TopScene() {
    const Controller* top = Manager::TopController();
    return top ? top->SceneName() : "";
}

// Drives the game screen through its button handlers and judge events, then reads the state, the
// saved hints and the logged events. Adverts, remote config, connectivity and the build kind are
// static settings, so the destructor puts them back for the next test.
class SideActionsTest : public GameScreenTest {
protected:
    SideActionsTest() { UseAds("fill"); }
    ~SideActionsTest() override {
        services::MobileAds::Settings() = {};
        services::RemoteConfig::Settings() = {};
        device::SetForcedOffline(false);
        engine::Application::OverrideDevelopmentBuild(std::nullopt);
    }
    static void UseAds(const std::string& scenario) {
        // Starts from default settings, so a second call in the same test, such as the switch from
        // "fill" to "nofill", keeps nothing from the first.
        services::MobileAds::Settings() = {};
        // The result is dereferenced directly, so the name must be one that NamedAdsScenario
        // knows.
        services::MobileAds::Settings().scenario = *services::NamedAdsScenario(scenario);
        // Keeps a rewarded advert to a fifth of a second so that the waits in these tests stay
        // short.
        services::MobileAds::Settings().rewardedSeconds = 0.2;
    }
    // Opens the stage with the player holding `hints`.
    GameDrawController& OpenHolding(int stage, int hints) {
        // The player's data is read on the next line, so the game has to be started before the
        // hints are adjusted.
        if (!engineRun) StartGame();
        // AddHint takes a change, not a total: with 5 held and 2 wanted it receives -3.
        User::AddHint(hints - User::data().hintAcquired);
        return Open(stage);
    }
    // An unset reference counts as not visible, and so does an active object under an inactive
    // parent.
    bool Visible(const engine::Ref<engine::GameObject>& object) const {
        return object && object->activeInHierarchy();
    }
    // Frames until no advert is on screen and the game plays again (or it is won).
    bool UntilPlaying(GameDrawController& screen) {
        // Returns at once if the game is not paused, so it is meant to follow a press that has
        // already paused it. Won ends the wait as well as Playing, so callers check which of the
        // two they got.
        return StepUntil([&screen] { return screen.gameState != GameState::Pause; });
    }
};

// --- The hint counter ------------------------------------------------------------------

TEST_F(SideActionsTest, TheCounterPopsInAtTheFirstFailureAndTheHandAtTheFifthOnDotStagesOnly) {
    GameDrawController& dots = OpenHolding(DotStage(), 2);
    HintCounterBoard& board = *dots.hintCounter;
    EXPECT_FALSE(board.gameObject().activeSelf()) << "hidden when the stage opens";
    // Goes two failures past the fifth to show that the hand stays once it has appeared: it is off
    // for failures 1 to 4 and on for 5 to 7.
    for (int failure = 1; failure <= 7; ++failure) {
        Judge(dots, 0.1f);
        EXPECT_TRUE(board.gameObject().activeSelf()) << "failure " << failure;
        EXPECT_EQ(board.handAnim->activeSelf(), failure >= 5) << "failure " << failure;
    }
    EXPECT_EQ(board.counterText->text, "2");
    EXPECT_TRUE(board.counterBoard->activeSelf());
    EXPECT_FALSE(board.plusBtn->activeSelf());

    GameDrawController& gesture = Open(GestureStage());
    // Six failures are more than the five that bring the hand on a dot stage, so neither the board
    // nor the hand is merely late here.
    for (int failure = 1; failure <= 6; ++failure) Judge(gesture, 0.1f);
    EXPECT_FALSE(gesture.hintCounter->gameObject().activeSelf());
    EXPECT_FALSE(gesture.hintCounter->handAnim->activeSelf());
}

TEST_F(SideActionsTest, TheBoardFollowsTheCountAndShowsThePlusAtZeroOrBelow) {
    GameDrawController& screen = OpenHolding(DotStage(), 0);
    // The board is hidden until the first failure, so one is needed before its parts are looked
    // at.
    Judge(screen, 0.1f);
    HintCounterBoard& board = *screen.hintCounter;
    EXPECT_TRUE(board.plusBtn->activeSelf());
    EXPECT_FALSE(board.counterBoard->activeSelf());
    User::AddHint(1);  // earned elsewhere: shown at once
    EXPECT_EQ(board.counterText->text, "1");
    EXPECT_FALSE(board.plusBtn->activeSelf());
    EXPECT_TRUE(board.counterBoard->activeSelf());
    // A damaged store may hold a debt; it reads as none held.
    User::data().hintAcquired = -3;
    // The line above writes the count directly and bypasses AddHint, so the board is told of the
    // new value by hand.
    board.SetCounterText(-3);
    EXPECT_TRUE(board.plusBtn->activeSelf());
}

TEST_F(SideActionsTest, SpendingMoreThanIsHeldLeavesNone) {
    StartGame();
    User::AddHint(2 - User::data().hintAcquired);
    // 2 - 5 would be -3; the count stops at 0.
    User::AddHint(-5);
    EXPECT_EQ(User::data().hintAcquired, 0);
    // Reads the store again, which shows that the limited value was saved and not only held in
    // memory.
    User::Load();
    EXPECT_EQ(User::data().hintAcquired, 0) << "what was saved";
}

// --- The hint button --------------------------------------------------------------------

TEST_F(SideActionsTest, HoldingTwoHintsAPressSpendsOneAndASecondSpendsNothing) {
    GameDrawController& screen = OpenHolding(DotStage(), 2);
    Judge(screen, 0.1f);
    screen.OnHintBtn();
    EXPECT_EQ(User::data().hintAcquired, 1);
    EXPECT_EQ(screen.gameState, GameState::Pause);
    EXPECT_FALSE(screen.hintCounter->gameObject().activeSelf()) << "the board goes with the spend";
    EXPECT_EQ(HintDotsShown(screen), 0) << "the dots come a frame later";
    // The press only pauses the game and takes the hint; this one frame brings the dots and
    // resumes play.
    Step();
    EXPECT_GT(HintDotsShown(screen), 0);
    EXPECT_EQ(screen.gameState, GameState::Playing);
    const int dots = HintDotsShown(screen);

    // The stage already shows its hint, so this press must leave the count, the state and the
    // number of dots as they are.
    screen.OnHintBtn();
    EXPECT_EQ(User::data().hintAcquired, 1);
    EXPECT_EQ(screen.gameState, GameState::Playing);
    EXPECT_EQ(HintDotsShown(screen), dots);
    // A press that shows a hint logs two entries under this name, the stage's number and its
    // picture. Four entries therefore mean that the second press is logged as well, although it
    // spends nothing.
    EXPECT_EQ(Events("Game_HintShow_Success"),
              (std::vector<std::string>{"stage_number:int=" + std::to_string(DotStage()),
                                        "stage_name:string=" + FirstStageJudgedBy(true).picture,
                                        "stage_number:int=" + std::to_string(DotStage()),
                                        "stage_name:string=" + FirstStageJudgedBy(true).picture}));
}

TEST_F(SideActionsTest, WithNoHintAFinishedAdvertEarnsOneThatTheNextPressSpends) {
    GameDrawController& screen = OpenHolding(DotStage(), 0);
    screen.OnHintBtn();
    EXPECT_EQ(screen.gameState, GameState::Pause);
    ASSERT_TRUE(UntilPlaying(screen));
    EXPECT_EQ(User::data().hintAcquired, 1);
    // Gives any dots a few frames to appear, since a spent hint shows its dots only a frame after
    // the press.
    Step(3);
    EXPECT_EQ(HintDotsShown(screen), 0) << "earning shows nothing by itself";
    // Two entries stand for the single press made without a hint.
    EXPECT_EQ(Events("Game_HintBtnClick_NoHintLeft").size(), 2u);

    screen.OnHintBtn();
    Step();
    EXPECT_EQ(User::data().hintAcquired, 0);
    EXPECT_GT(HintDotsShown(screen), 0);
    EXPECT_EQ(Events("Game_HintShow_Success").size(), 2u);
}

TEST_F(SideActionsTest, OnAGestureStageTheHintShowsThePictureSolvedUntilClosed) {
    GameDrawController& screen = OpenHolding(GestureStage(), 1);
    screen.OnHintBtn();
    EXPECT_EQ(User::data().hintAcquired, 0);
    // Waiting for the shield as well as the scene name makes sure that the dialog has finished
    // opening before it is used.
    ASSERT_TRUE(StepUntil([] { return TopScene() == "HintDialog" && !Manager::IsActiveShield(); }));
    auto& dialog = dynamic_cast<HintDialogController&>(*Manager::TopController());
    const StagePictureControl& picture = *dialog.stagePicture;
    // Before the solved sprite has loaded, both sprites could be empty and compare equal, so
    // afterSprite is checked first. The white colour marks the end of the change of picture.
    EXPECT_TRUE(StepUntil([&picture] {
        return picture.afterSprite && picture.pictureDrawing->sprite == picture.afterSprite &&
               picture.pictureDrawing->color == render::Color::White();
    })) << "the picture solved";
    EXPECT_EQ(screen.gameState, GameState::Pause);
    Manager::Close();
    ASSERT_TRUE(StepUntil([&screen] { return screen.gameState == GameState::Playing; }));
    // The player now holds no hint, yet the press must not open the dialog again, because this
    // screen has already given its hint.
    screen.OnHintBtn();
    Step(30);
    EXPECT_NE(TopScene(), "HintDialog") << "one hint a screen";
}

TEST_F(SideActionsTest, AFailedHintAdvertGrantsNothingAndPlayGoesOn) {
    // Replaces the "fill" scenario set by the constructor, and does so before the game starts.
    UseAds("nofill");
    GameDrawController& screen = OpenHolding(DotStage(), 0);
    screen.OnHintBtn();
    // The pause has to end even without a reward; otherwise a failed advert would leave the screen
    // stuck.
    ASSERT_TRUE(UntilPlaying(screen));
    EXPECT_EQ(screen.gameState, GameState::Playing);
    EXPECT_EQ(User::data().hintAcquired, 0);
}

TEST_F(SideActionsTest, HintSkipAndSettingsDoNothingOnceWon) {
    GameDrawController& screen = OpenHolding(DotStage(), 2);
    Judge(screen, 1);
    // Drops what was logged up to the win, so that only the three presses below are looked at.
    log.Clear();
    screen.OnHintBtn();
    screen.OnSkipBtn();
    screen.OnSettingBtn();
    // A scene opens over several frames, so its absence means something only after a wait.
    Step(30);
    EXPECT_EQ(screen.gameState, GameState::Won);
    EXPECT_EQ(User::data().hintAcquired, 2);
    EXPECT_TRUE(Events("Game_HintShow_Success").empty());
    EXPECT_TRUE(Events("Game_RewardSkip_BtnClick").empty());
    EXPECT_NE(TopScene(), "Setting");
}

// --- Skip -------------------------------------------------------------------------------

TEST_F(SideActionsTest, AFinishedSkipAdvertWinsTheStageOnce) {
    GameDrawController& screen = Open(DotStage());
    screen.OnSkipBtn();
    screen.OnSkipBtn();  // while the advert loads: no second advert
    EXPECT_EQ(Events("Game_RewardSkip_BtnClick"),
              std::vector<std::string>{"stage_number:string=1"});
    ASSERT_TRUE(StepUntil([&screen] { return screen.gameState == GameState::Won; }));
    // Runs on after the win so that a second reward, if one came from the second press, would show
    // up in the events.
    Step(10);
    EXPECT_EQ(Events("Game_RewardSkip_Success"), std::vector<std::string>{"stage_number:string=1"});
    // The dot stage used here is stage 1, as the expected events also say, so winning it unlocks
    // stage 2.
    EXPECT_EQ(Pref(Const::PROGRESS_UNLOCKED_STAGE), 2);
    EXPECT_FALSE(Visible(screen.skipButton));
}

TEST_F(SideActionsTest, SkipOfflineShowsTheNoInternetPopupAndOnlyTheClick) {
    GameDrawController& screen = Open(DotStage());
    // Connectivity is cut only after the stage is open, so the press is the first thing to meet
    // it.
    device::SetForcedOffline(true);
    screen.OnSkipBtn();
    ASSERT_TRUE(StepUntil([] { return TopScene() == "PopupWithImage"; }));
    // Play must go on behind the popup, and no reward may arrive in the meantime.
    Step(30);
    EXPECT_EQ(screen.gameState, GameState::Playing);
    EXPECT_EQ(Events("Game_RewardSkip_BtnClick").size(), 1u);
    EXPECT_TRUE(Events("Game_RewardSkip_Success").empty());
}

// --- Next stage -------------------------------------------------------------------------

TEST_F(SideActionsTest, RatingStagesOpenTheRatingPromptAndLoadOnlyFromItsOk) {
    GameDrawController& screen = Open(5);
    Judge(screen, 1);
    screen.OnNextStageButton();
    ASSERT_TRUE(StepUntil([] { return TopScene() == "RatePopup" && !Manager::IsActiveShield(); }));
    EXPECT_EQ(Events("Rate_ShowStage_5").size(), 1u);
    // Sixty frames are ample time for a wrongly started load to replace the screen, whose instance
    // must still hold stage 5.
    Step(60);
    EXPECT_EQ(GameDrawController::instance->stageId(), 5) << "waits for the prompt";
    Manager::Close();  // "Later": the prompt calls back
    ASSERT_TRUE(StepUntil([] { return app::PlayableGameScreen(6) != nullptr; }));

    // Rated: stage 10 goes on without the prompt.
    engineRun->prefs().SetInt(Const::PREF_HAS_REVIEWED, 1);
    GameDrawController& tenth = Open(10);
    Judge(tenth, 1);
    tenth.OnNextStageButton();
    ASSERT_TRUE(StepUntil([] { return app::PlayableGameScreen(11) != nullptr; }));
    EXPECT_TRUE(Events("Rate_ShowStage_10").empty());
}

TEST_F(SideActionsTest, NoInterstitialOnStagesOneAndTwoAndOneAfterwardsWhenPaced) {
    for (int stage : {1, 2, 3}) {
        GameDrawController& screen = Open(stage);
        // Requires the pacing to allow an advert before every stage, so that its absence on stages
        // 1 and 2 comes from the stage number and not from the time gap.
        ASSERT_TRUE(AdsManager::Instance().HasEnoughTimeBetweenInterstitial());
        Judge(screen, 1);
        screen.OnNextStageButton();
        ASSERT_TRUE(StepUntil([stage] { return app::PlayableGameScreen(stage + 1) != nullptr; }))
            << "stage " << stage;
        // The time gap serves as the probe: showing an interstitial starts it anew, so "enough
        // time" turns false only if one was shown.
        if (stage < 3)
            EXPECT_TRUE(AdsManager::Instance().HasEnoughTimeBetweenInterstitial()) << stage;
        else
            EXPECT_TRUE(StepUntil([] {
                return !AdsManager::Instance().HasEnoughTimeBetweenInterstitial();
            })) << "an interstitial was shown after stage 3";
    }
}

// --- The network watch ------------------------------------------------------------------

class NetworkWatchTest : public SideActionsTest {
protected:
    // Fetches a remote config holding only this flag, written as a quoted string. The source has
    // to be set before StartGame, and the wait for the fetch makes sure that the value is in
    // before a stage opens.
    void RequireInternet(bool required) {
        const auto path = root / "remote.json";
        // The stream is a temporary, so the file is written out and closed at the end of this
        // statement, before anything reads it.
        std::ofstream(path) << R"({"require_internet": ")" << (required ? "true" : "false")
                            << R"("})";
        services::RemoteConfig::Settings().source = path.string();
        StartGame();
        engineRun->world()
            .CreateObject("FirebaseRemoteConfigHelper")
            .AddComponent<FirebaseRemoteConfigHelper>();
        ASSERT_TRUE(StepUntil([this] { return log.Contains("Fetch async done"); }));
    }
    void Offline(bool offline) {
        device::SetForcedOffline(offline);
        // At 1/60 s a frame, 12 frames are 0.2 s, enough for the watch to look at least once.
        Step(12);  // the watch looks every 0.1 s
    }
};

TEST_F(NetworkWatchTest, EachNetworkEventIsLoggedAtMostOncePerScreenAndNoBlockUnlessRequired) {
    RequireInternet(false);
    GameDrawController& screen = Open(DotStage());
    // Goes off and on twice; the checks below still expect a single event for each direction.
    for (bool offline : {true, false, true, false}) {
        Offline(offline);
        EXPECT_FALSE(Visible(screen.noInternetBlock));
        EXPECT_EQ(screen.gameState, GameState::Playing);
    }
    EXPECT_EQ(Events("Game_Internet_TurnedOffWhilePlay"),
              std::vector<std::string>{"stage_number:int=" + std::to_string(DotStage())});
    EXPECT_EQ(Events("Game_Internet_TurnedOnWhilePlay"),
              std::vector<std::string>{"stage_number:int=" + std::to_string(DotStage())});
    // The last round ended online, so going offline here is a real change for the new screen. The
    // total becomes 2, one from each screen.
    Open(2);
    Offline(true);
    EXPECT_EQ(Events("Game_Internet_TurnedOffWhilePlay").size(), 2u) << "a new screen logs again";
}

TEST_F(NetworkWatchTest, TheBlockFreezesPlayAndGivesBackTheStateItFound) {
    RequireInternet(true);
    GameDrawController& screen = Open(DotStage());
    Offline(true);
    EXPECT_TRUE(Visible(screen.noInternetBlock));
    EXPECT_EQ(screen.gameState, GameState::Pause);
    screen.Unpause();  // an advert or the settings closing meanwhile do not resume play
    EXPECT_EQ(screen.gameState, GameState::Pause);
    // A score of 1 would win the stage if it were judged, so staying in Pause shows that the score
    // is ignored.
    Judge(screen, 1);
    EXPECT_EQ(screen.gameState, GameState::Pause) << "no stroke is judged behind the block";
    Offline(false);
    EXPECT_FALSE(Visible(screen.noInternetBlock));
    EXPECT_EQ(screen.gameState, GameState::Playing);

    // Wins first, so that the state to give back is Won instead of Playing.
    Judge(screen, 1);
    Offline(true);
    EXPECT_EQ(screen.gameState, GameState::Pause);
    Offline(false);
    EXPECT_EQ(screen.gameState, GameState::Won) << "a won stage never becomes playable again";
    // One more winning score on a stage already won must not add to the events counted next.
    Judge(screen, 1);
    EXPECT_EQ(Events("Game_Victory").size(), 3u) << "one win: its three Game_Victory events";
}

// --- Debug hints and the hint screens ---------------------------------------------------

TEST_F(SideActionsTest, TheThousandDebugHintsComeOnlyInDevelopmentBuilds) {
    GameDrawController& screen = OpenHolding(DotStage(), 1);
    // Sets the build kind explicitly in both halves, so the result does not depend on how the
    // tests were built.
    engine::Application::OverrideDevelopmentBuild(false);
    screen.AddHintDebug();
    EXPECT_EQ(User::data().hintAcquired, 1);
    engine::Application::OverrideDevelopmentBuild(true);
    screen.AddHintDebug();
    // The one hint held plus the thousand added.
    EXPECT_EQ(User::data().hintAcquired, 1001);
}

TEST_F(SideActionsTest, TheGetHintScreenGrantsAHintPerFinishedAdvertAndConfirmsIt) {
    GameDrawController& screen = OpenHolding(DotStage(), 0);
    screen.OpenGetHint();
    EXPECT_EQ(screen.gameState, GameState::Pause);
    ASSERT_TRUE(StepUntil([] { return TopScene() == "GetHint" && !Manager::IsActiveShield(); }));
    auto* dialog = dynamic_cast<GetHintController*>(Manager::TopController());
    ASSERT_TRUE(dialog);
    // Calls the button's handler directly; the advert then runs its 0.2 s before the confirmation
    // opens on top of this dialog.
    dialog->RewardGetHint();
    ASSERT_TRUE(
        StepUntil([] { return TopScene() == "ReceiveItem" && !Manager::IsActiveShield(); }));
    EXPECT_EQ(User::data().hintAcquired, 1);
    auto* received = dynamic_cast<ReceiveItemController*>(Manager::TopController());
    ASSERT_TRUE(received);
    EXPECT_EQ(received->m_Title->text, "+1");
    EXPECT_EQ(received->m_Text->text, "You received a hint!");
    EXPECT_EQ(Events("GetHint_RewardGetHint_BtnClick").size(), 1u);
    // The screens are stacked, so they close one at a time: first the confirmation, then GetHint,
    // and only then does play resume.
    Manager::Close();
    ASSERT_TRUE(StepUntil([] { return TopScene() == "GetHint" && !Manager::IsActiveShield(); }));
    Manager::Close();
    ASSERT_TRUE(StepUntil([&screen] { return screen.gameState == GameState::Playing; }));
}

TEST_F(SideActionsTest, AFailedGetHintAdvertShowsNothing) {
    UseAds("nofill");
    OpenHolding(DotStage(), 0).OpenGetHint();
    ASSERT_TRUE(StepUntil([] { return TopScene() == "GetHint" && !Manager::IsActiveShield(); }));
    // The cast to a reference throws if another controller is on top, so the test cannot go on
    // with the wrong screen.
    dynamic_cast<GetHintController&>(*Manager::TopController()).RewardGetHint();
    // Four seconds at 1/60 s a frame, leaving time for a wrongly granted hint or a confirmation
    // screen to appear.
    Step(240);
    EXPECT_EQ(TopScene(), "GetHint");
    EXPECT_EQ(User::data().hintAcquired, 0);
}

}  // namespace
