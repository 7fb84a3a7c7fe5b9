/*
 * Launches the app's first scene and follows it until the next screen is usable, checking what the
 * start-up counts, waits for, loads ahead and logs. Saved preferences, the advert scenario, the
 * analytics status and the remote config decide the path, so a test sets them before Launch.
 * RunStartUp then steps the frames, noting the progress bar and the chosen scene while the main
 * controller still exists. The results are read afterwards from the advert journal, the log, the
 * events and the scheduled notifications.
 */
#include "screens/MainController.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "MenuScreenFixture.h"
#include "ads/AdsManager.h"
#include "analytics/FirebaseManager.h"
#include "app/GameScreenDriving.h"
#include "data/Const.h"
#include "notifications/NotificationHelper.h"
#include "notifications/NotifyOnAppFocus.h"
#include "notifications/Reminders.h"
#include "pictures/ResourcesPreloader.h"
#include "pictures/StageResLoader.h"
#include "platform/services/MobileAds.h"
#include "platform/services/NotificationTestSupport.h"
#include "platform/services/RemoteConfig.h"
#include "screens/StageSelectController.h"
#include "support/ShippedContent.h"

namespace {

namespace LN = services::LocalNotifications;
using screens_test::MenuScreenTest;

// What the local ad network was asked and answered, as "event placement", in order.
std::vector<std::string> AdsJournal(const std::filesystem::path& data) {
    // The journal holds one JSON object a line. Lines of another kind than interstitial are left
    // out, and an entry with event "request" and placement 2 becomes "request 2".
    std::vector<std::string> lines;
    std::ifstream in(data / "ads.jsonl");
    for (std::string line; std::getline(in, line);) {
        const auto entry = nlohmann::json::parse(line);
        if (entry.value("kind", "") == "interstitial")
            lines.push_back(entry.value("event", "") + " " +
                            std::to_string(entry.value("placement", 0)));
    }
    return lines;
}

// Keeps the notification helpers and the advert settings, which are static, from leaking between
// tests: the helpers' run is ended both before and after each test.
class MainTest : public MenuScreenTest {
protected:
    MainTest() {
        NotificationHelper::EndRun();
        NotifyOnAppFocus::EndRun();
        Ads("fill");
    }
    ~MainTest() override {
        // The engine goes first, so that nothing in it is still running when the helpers' state
        // and the settings are reset.
        StopEngine();
        NotificationHelper::EndRun();
        NotifyOnAppFocus::EndRun();
        services::MobileAds::Settings() = {};
    }

    MainController* Main() { return engineRun->world().FindObjectOfType<MainController>(); }
    static void Ads(const char* scenario) {
        services::MobileAds::Settings().scenario = *services::NamedAdsScenario(scenario);
    }
    // A start of the app: the engine, then the first scene, as the app opens it.
    void Launch() {
        // A test that has to write preferences starts the engine itself beforehand; Launch then
        // keeps that run and its values.
        if (!engineRun) StartEngine();
        engineRun->scenes().LoadSceneAsync(MainController::MAIN_SCENE_NAME);
        ASSERT_TRUE(StepUntil([this] { return Main() != nullptr; }));
    }
    // Frames until the start-up has opened its next screen and that screen can be used; the
    // bar's value is noted every frame meanwhile.
    std::string RunStartUp() {
        // Kept outside the polled function because the main controller, which holds the name,
        // disappears before the new screen is ready.
        std::string next;
        auto opened = [this, &next] {
            // Gone with its scene once the next screen has replaced it.
            if (const MainController* main = Main()) {
                bars.push_back(main->bar());
                next = main->nextScene;
                // Counts only the frames before the next scene is chosen, so the time taken to
                // open that scene is not part of the start-up.
                if (next.empty()) ++startUpFrames;
            }
            const Controller* top = Manager::TopController();
            return !next.empty() && top && top->SceneName() == next && !Manager::IsActiveShield();
        };
        EXPECT_TRUE(StepUntil(opened)) << "the start-up did not open a screen";
        return next;
    }
    // Maps each scheduled notification's id to its title, so the size is the number of different
    // ids.
    std::map<int, std::string> Held() {
        std::map<int, std::string> held;
        for (const auto& s : LN::All()) held[s.id] = s.notification.title;
        return held;
    }

    notification_test::FakeNotificationDevice notifications;
    std::vector<float> bars;
    int startUpFrames = 0;
};

TEST_F(MainTest, TheFirstStartCountsOneAndPreloadsTheAdvertBetweenStages) {
    Launch();
    EXPECT_EQ(RunStartUp(), GameDrawController::GAMEDRAW_SCENE_NAME);
    EXPECT_NE(app::PlayableGameScreen(1), nullptr);
    EXPECT_EQ(Pref(Const::PREF_OPEN_COUNT), 1);
    EXPECT_TRUE(log.Contains("show open ads False"));
    // On a first start the journal begins with the request for placement 2, and the loop below
    // makes sure that placement 5, the start-up advert, is never touched.
    EXPECT_EQ(AdsJournal(root / "data").front(), "request 2");
    for (const std::string& line : AdsJournal(root / "data"))
        EXPECT_EQ(line.find(" 5"), std::string::npos) << line;
    // The event may be logged after the next screen has opened, so the test waits for it before
    // comparing.
    ASSERT_TRUE(StepUntil([this] { return !Events("Splash_OpenApp").empty(); }));
    EXPECT_EQ(Events("Splash_OpenApp"), std::vector<std::string>{"open_app_count:string=1"});
    EXPECT_EQ(Events("Splash_Show").size(), 1u);
    EXPECT_EQ(Events("screen_view"),
              std::vector<std::string>{"screen_name:string=Splash,screen_class:string=Main"});
    // The loading overlay is there for the adverts, hidden; the reminders are scheduled.
    EXPECT_EQ(Manager::LoadingSceneName(), "Loading");
    EXPECT_EQ(Manager::ShieldColor(), (render::Color{0, 0, 0, 0.7f}));
    EXPECT_EQ(Held().size(), 3u);
}

// One outcome of the start-up advert: the scenario to play, the line the log must then hold and
// whether the advert is shown. The name becomes the suffix of the test's name.
struct SecondStartCase {
    const char* name;
    const char* ads;
    const char* loadLine;
    bool shown;
};

class MainSecondStart : public MainTest, public ::testing::WithParamInterface<SecondStartCase> {};

TEST_P(MainSecondStart, WaitsForTheStartUpAdvertAndShowsItOnlyWhenReady) {
    const SecondStartCase& c = GetParam();
    Ads(c.ads);
    StartEngine();
    // An earlier count of 1 makes this launch the second, so the count reads 2 afterwards. It is
    // written once the engine has its preferences and before the scene reads them.
    engineRun->prefs().SetInt(Const::PREF_OPEN_COUNT, 1);
    Launch();
    EXPECT_EQ(RunStartUp(), GameDrawController::GAMEDRAW_SCENE_NAME);
    EXPECT_EQ(Pref(Const::PREF_OPEN_COUNT), 2);
    EXPECT_TRUE(log.Contains("show open ads True"));
    EXPECT_TRUE(log.Contains(c.loadLine));
    const auto journal = AdsJournal(root / "data");
    EXPECT_EQ(journal.front(), "request 5");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "shown 5"), c.shown ? 1 : 0);
    // A start that asks for the start-up advert does not also preload the one between stages.
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "request 2"), 0);
    ASSERT_TRUE(StepUntil([this] { return !Events("Splash_OpenApp").empty(); }));
    EXPECT_EQ(Events("Splash_OpenApp"), std::vector<std::string>{"open_app_count:string=2"});
}

INSTANTIATE_TEST_SUITE_P(
    Main, MainSecondStart,
    ::testing::Values(SecondStartCase{"Filled", "fill", "main inter ads load True", true},
                      SecondStartCase{"NotFilled", "nofill", "main inter ads load False", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainTest, AnAdvertThatNeverAnswersHoldsTheStartUpOnlyAFewSeconds) {
    Ads("never");
    StartEngine();
    // Any count above zero makes this a later start, which waits for the start-up advert.
    engineRun->prefs().SetInt(Const::PREF_OPEN_COUNT, 3);
    Launch();
    const double started = engineRun->time().realtimeSinceStartup;
    EXPECT_EQ(RunStartUp(), GameDrawController::GAMEDRAW_SCENE_NAME);
    const double waited = engineRun->time().realtimeSinceStartup - started;
    // The lower bound shows that the start-up really waited for its limit; RunStartUp has already
    // checked that it went on afterwards.
    EXPECT_GE(waited, MainController::ADVERT_WAIT_SECONDS);
    EXPECT_TRUE(log.Contains(engine::LogType::Warning, "did not answer"));
    const auto journal = AdsJournal(root / "data");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "shown 5"), 0);
}

TEST_F(MainTest, PastTheLastStageTheStageSelectionOpensAndTheRemindersGo) {
    StartEngine();
    // Schedules the reminders beforehand, so that finding none at the end proves they were removed
    // and not just never made.
    Reminders::ScheduleNotification();
    ASSERT_EQ(Held().size(), 3u);
    // One past the last stage: the log line expected below names 491, so the last stage is 490.
    engineRun->prefs().SetInt(Const::PROGRESS_CURRENT_STAGE, Const::MAX_STAGE + 1);
    engineRun->prefs().SetInt(Const::PROGRESS_UNLOCKED_STAGE, Const::MAX_STAGE + 1);
    Launch();
    EXPECT_EQ(RunStartUp(), StageSelectController::STAGESELECT_SCENE_NAME);
    // The selection replaced the first scene, so nothing is left beneath it on the stack.
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_TRUE(Held().empty());
    // No stage 491: stage 1's picture was loaded ahead instead.
    EXPECT_TRUE(log.Contains("stage data 491 not found"));
    EXPECT_TRUE(
        ResourcesPreloader::cacheObjects.contains(StageResLoader::GetAtlasAddressFromPictureName(
            testing_support::ShippedStageAt(1).picture)));
}

TEST_F(MainTest, TheBarNeverMovesFasterThanItsStepBeforeTheFinalJump) {
    Launch();
    RunStartUp();
    ASSERT_GE(bars.size(), 2u);
    // Starts as the size of the list, meaning "not found", which the assertion after the loop
    // relies on.
    std::size_t jump = bars.size();
    for (std::size_t i = 1; i < bars.size(); ++i) {
        // The jump to 1 may be larger than a step, so the loop leaves before that frame is
        // measured.
        if (bars[i] == 1.0f) {
            jump = i;
            break;
        }
        // The small margin takes up float rounding in the subtraction.
        EXPECT_LE(bars[i] - bars[i - 1], MainController::FAST_STEP + 1e-5f) << "frame " << i;
        EXPECT_GE(bars[i], bars[i - 1]) << "frame " << i;
    }
    ASSERT_LT(jump, bars.size()) << "the bar never reached 1";
    // The loop begins at index 1, so this also catches a bar that was already full in the first
    // frame.
    EXPECT_LT(bars[jump - 1], 1.0f);
}

TEST_F(MainTest, AnalyticsThatNeverAnswerHoldTheStartUpAboutTwoSeconds) {
    // Readiness already known as unusable, so the start-up's listener is never called.
    services::Analytics::Settings().dependencyStatus = services::DependencyStatus::UnavailableOther;
    StartEngine();
    engineRun->world().CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
    // The answer has to be known before Launch; otherwise the start-up could still receive it
    // while waiting, and the full wait would not be tested.
    ASSERT_TRUE(StepUntil([] { return FirebaseManager::firebaseReady.has_value(); }));
    Launch();
    EXPECT_EQ(RunStartUp(), GameDrawController::GAMEDRAW_SCENE_NAME);
    // Two seconds of steps of 0.01 s, each at least a frame of 1/60 s.
    EXPECT_GE(startUpFrames, 200);
    EXPECT_TRUE(Events("Splash_Show").empty());
}

TEST_F(MainTest, TheRemoteGapBetweenInterstitialsIsTaken) {
    const auto file = root / "remote.json";
    // The value is a quoted string in the config, and the number 30 is expected from it. The
    // temporary stream closes the file before Launch reads it.
    std::ofstream(file) << R"({"time_between_inter_ads": "30"})";
    services::RemoteConfig::Settings().source = file.string();
    Launch();
    RunStartUp();
    // The fetch may finish after the next screen has opened, so the value is waited for.
    ASSERT_TRUE(StepUntil([] { return AdsManager::TIME_BETWEEN_ADS == 30; }));
}

}  // namespace
