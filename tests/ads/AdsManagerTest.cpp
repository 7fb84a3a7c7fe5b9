/*
 * Sends requests to the ads manager and checks what callers, listeners, the loading overlay and
 * the log receive. The networks are mostly scripted helpers: a test adds them in the order they
 * are to be tried, sets their answers, sends a request and compares the shared `calls` list with
 * the networks that should have been asked. Advance moves time on so that a waiting request can
 * end. The manager is a single static instance, so the base fixture ends its run before and after
 * each test.
 */
#include "ads/AdsManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsRun.h"
#include "ads/LoadingController.h"
#include "platform/engine/Time.h"
#include "platform/ui/Text.h"
#include "view/Manager.h"
#include "view/ViewTemplates.h"

namespace {

using engine::LogType;
using Network = CustomMediation::AD_NETWORK;
using Type = RewardResult::Type;
using Calls = std::vector<std::string>;

// Starts the manager before the test body, with no helper resource registered, so it knows no
// network until the test adds one.
class AdsManagerTest : public AdsRun {
protected:
    AdsManager& ads = StartManager();
};

// The kinds that go through the network order, asked for with a common callback.
enum class Kind { Banner, Interstitial, Rewarded, RewardedInterstitial };
// What a request's callback delivered. `called` tells an answer of false from no answer at all,
// which `success` alone cannot.
struct Outcome {
    bool called = false;
    bool success = false;
    RewardResult reward;
};

// Sends one request of the given kind and writes its answer to `outcome`. The callbacks hold a
// reference, so `outcome` must live until the answer has come, which may be after this function
// has returned.
void Request(AdsManager& ads, Kind kind, Outcome& outcome) {
    auto onBool = [&outcome](bool ok) {
        outcome.called = true;
        outcome.success = ok;
    };
    auto onReward = [&outcome](const RewardResult& result) {
        outcome.called = true;
        outcome.reward = result;
        outcome.success = result.IsFinished();
    };
    switch (kind) {
        case Kind::Banner:
            ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50, onBool);
            break;
        case Kind::Interstitial:
            ads.RequestInterstitialNoShow(AdPlacement::CompleteLevel_Interstitial, onBool, false);
            break;
        case Kind::Rewarded:
            AdsManager::Reward(AdPlacement::Getmorehint_Rewarded, onReward);
            break;
        case Kind::RewardedInterstitial:
            ads.RequestInterstitialRewardedNoShow(AdPlacement::ClickButtonSkip_Rewarded, onReward,
                                                  false);
            break;
    }
}

TEST_F(AdsManagerTest, FindsTheNetworkHelpersOfItsResources) {
    // No helper resource is registered here: each is told as information and left out.
    for (const char* missing : {"AdmobManager", "FacebookAudienceNetworkHelper", "VelmarAdsHelper"})
        EXPECT_EQ(
            CountLines(LogType::Log, std::string(missing) +
                                         " not found in Resources; mediation goes on without it"),
            1)
            << missing;
    EXPECT_EQ(CountLogs(LogType::Warning, ""), 0);
    EXPECT_TRUE(ads.defaultAdsNetworkPriority.empty());
    EXPECT_EQ(&AdsManager::Instance(), &ads);

    // A second manager object goes, and the first stays the instance.
    auto& second = CreateObject("AdsManager").AddComponent<AdsManager>();
    // The duplicate counts as destroyed as soon as its component is added. The Tick then lets its
    // removal go through, to show that this does not clear the pointer to the first manager.
    EXPECT_TRUE(second.gameObject().isDestroyed());
    Tick();
    EXPECT_EQ(AdsManager::instance.get(), &ads);
}

using AdsManagerResources = AdsRun;

// The template has to be registered before the manager starts, hence the fixture that does not
// start one by itself. The builder adds nothing to the object, so the resource exists but holds no
// network helper. Unlike a missing resource, this is logged as a warning.
TEST_F(AdsManagerResources, AHelperResourceThatIsNoNetworkIsAWarning) {
    engineRun->resources().RegisterTemplate(AdsManager::VELMAR_RESOURCE,
                                            [](engine::GameObject&) {});
    AdsManager& ads = StartManager();
    EXPECT_EQ(CountLines(LogType::Warning, "VelmarAdsHelper in Resources is no ad network"), 1);
    EXPECT_TRUE(ads.defaultAdsNetworkPriority.empty());
}

// A banner request made while one is showing is dropped with a log line: its callback does not
// come, not even with false, and the network is not asked. After HideBanner a request is served
// again. The last one gives no transform and lands at the bottom, so the Top of the first is not
// carried over.
TEST_F(AdsManagerTest, ASecondBannerGetsNoCallbackUntilTheFirstIsHidden) {
    ScriptedNetwork& admob = AddScripted(ads, Network::GoogleAdmob, "admob");
    admob.boolAnswer = true;
    std::vector<bool> first, second, third;
    ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50, BannerTransform{AdPosition::Top},
                   [&first](bool ok) { first.push_back(ok); });
    EXPECT_EQ(first, std::vector<bool>{true});
    ASSERT_TRUE(ads.IsShowingBanner());
    EXPECT_EQ(*ads.CurrentShowingBanner(), AdPlacement::GameDraw_AdaptiveBanner_50);
    EXPECT_EQ(ads.CurrentShowingBannerTransform().adPosition, AdPosition::Top);

    ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50,
                   [&second](bool ok) { second.push_back(ok); });
    Advance(1);
    EXPECT_TRUE(second.empty());
    EXPECT_EQ(CountLines(LogType::Log, "AdsManager: A banner is already being shown"), 1);
    EXPECT_EQ(calls, Calls{"admob.ShowBanner"});

    ads.HideBanner();
    EXPECT_EQ(admob.hides, 1);
    EXPECT_FALSE(ads.IsShowingBanner());
    ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50,
                   [&third](bool ok) { third.push_back(ok); });
    EXPECT_EQ(third, std::vector<bool>{true});
    EXPECT_EQ(ads.CurrentShowingBannerTransform().adPosition, AdPosition::Bottom);
}

// One banner request over two failing networks gives the caller two false answers. A banner
// callback must therefore bear repeated calls, and must not take the first false as the end of the
// request.
TEST_F(AdsManagerTest, AFailingBannerPassesOnEveryNetworksAnswer) {
    AddScripted(ads, Network::GoogleAdmob, "admob");
    AddScripted(ads, Network::FAN, "meta");
    std::vector<bool> answers;
    ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50,
                   [&answers](bool ok) { answers.push_back(ok); });
    Advance(1);
    EXPECT_EQ(answers, (std::vector<bool>{false, false}));
    EXPECT_EQ(calls, (Calls{"admob.ShowBanner", "meta.ShowBanner"}));
    EXPECT_FALSE(ads.IsShowingBanner());
}

// The network's answer may come after the banner was hidden. If that late success were recorded,
// the manager would believe a banner is showing and turn away the next request.
TEST_F(AdsManagerTest, AHiddenBannerRequestStillWaitingRecordsNothing) {
    ScriptedNetwork& admob = AddScripted(ads, Network::GoogleAdmob, "admob");
    admob.hold = true;
    ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50, nullptr);
    ads.HideBanner();
    admob.heldBool(true);
    Advance(1);
    EXPECT_FALSE(ads.IsShowingBanner());
}

// One interstitial may load at a time. The second caller is told false within its own call and the
// network is asked once, while the first request stays open.
TEST_F(AdsManagerTest, ASecondInterstitialRequestWhileOneLoadsGetsFalseAtOnce) {
    ScriptedNetwork& admob = AddScripted(ads, Network::GoogleAdmob, "admob");
    admob.hold = true;
    Outcome first, second;
    Request(ads, Kind::Interstitial, first);
    EXPECT_TRUE(ads.isLoadingInterstitial);
    Request(ads, Kind::Interstitial, second);
    EXPECT_TRUE(second.called);
    EXPECT_FALSE(second.success);
    EXPECT_EQ(CountLines(LogType::Warning, "Previous interstitial request is still loading"), 1);
    EXPECT_EQ(calls.size(), 1u);

    // The held answer ends the first request: the loading flag clears, and the network that
    // answered is kept in currentAdsHelper, which ShowInterstitial needs later.
    admob.heldBool(true);
    Advance(0.1);
    EXPECT_TRUE(first.called);
    EXPECT_TRUE(first.success);
    EXPECT_FALSE(ads.isLoadingInterstitial);
    EXPECT_EQ(ads.currentAdsHelper.get(), &admob);
}

// The configured order names FAN, which has no helper here. The gap costs nothing while AdMob
// fills; once the search gets that far it is logged as an error, and the caller still gets an
// answer.
TEST_F(AdsManagerTest, TheRemoteOrderIsFollowedAndAMissingHelperSkipped) {
    ScriptedNetwork& admob = AddScripted(ads, Network::GoogleAdmob, "admob");
    UseOrder(std::vector<Network>{Network::GoogleAdmob, Network::FAN});
    const std::string noMeta = "Reference to ads Helper of FAN is null";
    // No count can be -1, so in the first pass this shows whether AdMob was called at all.
    int errorsAtAdmob = -1;
    admob.onCall = [&] { errorsAtAdmob = CountLines(LogType::Error, noMeta); };
    for (const Kind kind : {Kind::Interstitial, Kind::Rewarded, Kind::RewardedInterstitial}) {
        for (const bool admobFills : {true, false}) {
            ClearLogs();
            admob.boolAnswer = admobFills;
            admob.rewardAnswer = admobFills ? RewardResult{Type::Finished, ""}
                                            : RewardResult{Type::LoadFailed, "no fill"};
            Outcome outcome;
            Request(ads, kind, outcome);
            Advance(1);
            const std::string what =
                std::to_string(static_cast<int>(kind)) + (admobFills ? " filled" : " not filled");
            ASSERT_TRUE(outcome.called) << what;
            EXPECT_EQ(outcome.success, admobFills) << what;
            // AdMob first; only when it fails is the missing Meta helper reported.
            EXPECT_EQ(errorsAtAdmob, 0) << what;
            EXPECT_EQ(CountLines(LogType::Error, noMeta), admobFills ? 0 : 1) << what;
        }
    }
}

// An empty list and a missing list differ: the empty one leaves no network to ask, so each kind is
// answered with failure, while std::nullopt brings back the default order, where AdMob fills the
// request.
TEST_F(AdsManagerTest, AnEmptyOrderTriesNoNetwork) {
    AddScripted(ads, Network::GoogleAdmob, "admob").boolAnswer = true;
    UseOrder(std::vector<Network>{});
    std::vector<std::string> failures;
    AdsManager::onAdLoadFailed.Add(
        [&failures](const std::string& message, const std::string& placement) {
            failures.push_back(placement + ":" + message);
        });
    for (const Kind kind :
         {Kind::Banner, Kind::Interstitial, Kind::Rewarded, Kind::RewardedInterstitial}) {
        Outcome outcome;
        Request(ads, kind, outcome);
        Advance(0.5);
        const bool rewarded = kind == Kind::Rewarded || kind == Kind::RewardedInterstitial;
        EXPECT_TRUE(outcome.called) << static_cast<int>(kind);
        EXPECT_FALSE(outcome.success);
        if (rewarded) {
            EXPECT_EQ(outcome.reward, (RewardResult{Type::LoadFailed, ""}));
        }
    }
    EXPECT_TRUE(calls.empty());
    // Four requests fail but one event arrives, as onAdLoadFailed is raised for the Rewarded kind
    // alone. The placement comes as text, here "4" for Getmorehint_Rewarded.
    EXPECT_EQ(failures, std::vector<std::string>{"4:"});
    // A missing list (no record for the placement) means the default order again.
    UseOrder(std::nullopt);
    Outcome outcome;
    Request(ads, Kind::Interstitial, outcome);
    EXPECT_TRUE(outcome.success);
}

// No network is asked, though AdMob would fill. The kinds answer differently: Rewarded shows and
// hides the overlay, raises onAdLoadFailed and then showErrorMessage; RewardedInterstitial has its
// own message and leaves the overlay alone; the others answer false.
TEST_F(AdsManagerTest, AHiddenPlacementIsNotServed) {
    AddScripted(ads, Network::GoogleAdmob, "admob").boolAnswer = true;
    AdsManager::configPlacementHideAds = [](AdPlacement::Type) { return true; };
    std::vector<std::string> events;
    AdsManager::onAdLoadFailed.Add(
        [&events](const std::string& message, const std::string& placement) {
            events.push_back("failed " + placement + " " + message);
        });
    AdsManager::showErrorMessage.Add([&events](const RewardResult& result,
                                               const std::string& placement) {
        events.push_back("error " + placement + " " + ToString(result.type) + " " + result.message);
    });

    Outcome rewarded;
    Request(ads, Kind::Rewarded, rewarded);
    EXPECT_EQ(rewarded.reward, (RewardResult{Type::LoadFailed, "Disabled"}));
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    EXPECT_EQ(events,
              (std::vector<std::string>{"failed 4 Disabled", "error 4 LoadFailed Disabled"}));

    Outcome rewardedInterstitial, banner, interstitial;
    Request(ads, Kind::RewardedInterstitial, rewardedInterstitial);
    EXPECT_EQ(rewardedInterstitial.reward,
              (RewardResult{Type::LoadFailed, "This Ads has been disabled"}));
    Request(ads, Kind::Banner, banner);
    Request(ads, Kind::Interstitial, interstitial);
    bool appOpen = true;
    ads.RequestAppOpenAd(
        AdPlacement::App_Open_Ad, [&appOpen](bool ok) { appOpen = ok; }, true);
    EXPECT_TRUE(banner.called && interstitial.called);
    EXPECT_FALSE(banner.success || interstitial.success || appOpen);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(overlay.size(), 2u);  // the suppressed requests never showed it
}

// The refusal covers showing an app open advert as well as requesting one. All five callers are
// answered inside their own calls, since no time is advanced here.
TEST_F(AdsManagerTest, WithoutInternetNothingIsAsked) {
    AddScripted(ads, Network::GoogleAdmob, "admob").boolAnswer = true;
    device::SetForcedOffline(true);
    std::vector<std::string> failures;
    AdsManager::onAdLoadFailed.Add([&failures](const std::string& message, const std::string&) {
        failures.push_back(message);
    });
    Outcome banner, interstitial, rewarded;
    Request(ads, Kind::Banner, banner);
    Request(ads, Kind::Interstitial, interstitial);
    Request(ads, Kind::Rewarded, rewarded);
    bool appOpen = true, appOpenShown = true;
    ads.RequestAppOpenAd(
        AdPlacement::App_Open_Ad, [&appOpen](bool ok) { appOpen = ok; }, false);
    ads.ShowAppOpenAd(AdPlacement::App_Open_Ad, [&appOpenShown](bool ok) { appOpenShown = ok; });
    EXPECT_TRUE(banner.called && interstitial.called && rewarded.called);
    EXPECT_FALSE(banner.success || interstitial.success || appOpen || appOpenShown);
    EXPECT_EQ(rewarded.reward, (RewardResult{Type::LoadFailed, "No Internet connection"}));
    EXPECT_EQ(failures, std::vector<std::string>{"No Internet connection"});
    EXPECT_TRUE(calls.empty());
}

// Finished and Canceled end the search at once; Loading and LoadFailed let the next network try.
// When none ends it, the last network's result is the one reported.
TEST_F(AdsManagerTest, TheRewardedSearchStopsAtAFinishOrACancel) {
    struct Case {
        RewardResult admob, meta;
        Calls calls;
        Type result;
        int loadFailedEvents, errorEvents;
        const char* served;  // the helper that became currentAdsHelper, or ""
    };
    const RewardResult finished{Type::Finished, ""}, canceled{Type::Canceled, ""},
        loading{Type::Loading, "Loading Reward Ad."}, failed{Type::LoadFailed, "no fill"};
    // Rows four and five hold the same two answers in reverse order. LoadFailed then Loading gives
    // the caller Loading, so showErrorMessage is raised but onAdLoadFailed is not; Loading then
    // LoadFailed ends in a failed load and raises both. The cancel in row one raises neither and
    // keeps no helper, although meta could have finished.
    const Case cases[] = {
        {canceled, finished, {"admob.Reward"}, Type::Canceled, 0, 0, ""},
        {finished, finished, {"admob.Reward"}, Type::Finished, 0, 0, "admob"},
        {loading, finished, {"admob.Reward", "meta.Reward"}, Type::Finished, 0, 0, "meta"},
        {failed, loading, {"admob.Reward", "meta.Reward"}, Type::Loading, 0, 1, ""},
        {loading, failed, {"admob.Reward", "meta.Reward"}, Type::LoadFailed, 1, 1, ""},
    };
    ScriptedNetwork& admob = AddScripted(ads, Network::GoogleAdmob, "admob");
    ScriptedNetwork& meta = AddScripted(ads, Network::FAN, "meta");
    int loadFailedEvents = 0, errorEvents = 0;
    AdsManager::onAdLoadFailed.Add(
        [&](const std::string&, const std::string&) { ++loadFailedEvents; });
    AdsManager::showErrorMessage.Add(
        [&](const RewardResult&, const std::string&) { ++errorEvents; });
    for (const Case& c : cases) {
        calls.clear();
        loadFailedEvents = errorEvents = 0;
        // Row three leaves meta here and row four expects none, so the helper of the row before
        // must not linger.
        ads.currentAdsHelper = {};
        admob.rewardAnswer = c.admob;
        meta.rewardAnswer = c.meta;
        Outcome outcome;
        Request(ads, Kind::Rewarded, outcome);
        Advance(1);
        const std::string what =
            std::string(ToString(c.admob.type)) + " then " + ToString(c.meta.type);
        EXPECT_EQ(calls, c.calls) << what;
        EXPECT_EQ(outcome.reward.type, c.result) << what;
        EXPECT_EQ(loadFailedEvents, c.loadFailedEvents) << what;
        EXPECT_EQ(errorEvents, c.errorEvents) << what;
        const IAdsNetworkHelper* served = std::string(c.served) == "admob"  ? &admob
                                          : std::string(c.served) == "meta" ? &meta
                                                                            : nullptr;
        EXPECT_EQ(ads.currentAdsHelper.get(), served) << what;
    }
}

// Pacing is a question the caller asks, not a bar on requests: in the remote order test above, a
// rewarded interstitial is filled about four seconds after an interstitial.
TEST_F(AdsManagerTest, PacingCountsGameTimeFromEachInterstitialKindOfRequest) {
    AddScripted(ads, Network::GoogleAdmob, "admob").boolAnswer = true;
    // The first check of a run passes: the stamp starts far in the past.
    EXPECT_TRUE(ads.HasEnoughTimeBetweenInterstitial());
    // Asking leaves the stamp as it was, so the check can be repeated without using up the time.
    EXPECT_EQ(ads.timeLastShowInterstitial, -9999);

    // Rewarded adverts and banners leave the pacing alone.
    Outcome rewarded, banner;
    Request(ads, Kind::Rewarded, rewarded);
    Request(ads, Kind::Banner, banner);
    EXPECT_TRUE(ads.HasEnoughTimeBetweenInterstitial());

    Outcome interstitial;
    Request(ads, Kind::Interstitial, interstitial);
    EXPECT_FALSE(ads.HasEnoughTimeBetweenInterstitial());
    // 17.9 seconds fall just short of the 18 and a further 0.2 makes 18.1; the margin on both
    // sides keeps the steps of Advance from deciding the result.
    Advance(17.9);
    EXPECT_FALSE(ads.HasEnoughTimeBetweenInterstitial());
    Advance(0.2);
    EXPECT_TRUE(ads.HasEnoughTimeBetweenInterstitial());

    // Stopped game time holds the pacing, whatever real time does.
    engine::Time::SetTimeScale(0);
    Outcome during;
    Request(ads, Kind::RewardedInterstitial, during);
    EXPECT_FALSE(ads.HasEnoughTimeBetweenInterstitial());
    // At scale 0 these sixty seconds add nothing to game time, so the full 18 still have to pass
    // once the scale is back at 1.
    Advance(60);
    EXPECT_FALSE(ads.HasEnoughTimeBetweenInterstitial());
    engine::Time::SetTimeScale(1);
    Advance(18.1);
    EXPECT_TRUE(ads.HasEnoughTimeBetweenInterstitial());

    // The remote value replaces the 18 seconds.
    ads.RequestAppOpenAd(AdPlacement::App_Open_Ad, nullptr, false);
    AdsManager::TIME_BETWEEN_ADS = 5;
    Advance(5.1);
    EXPECT_TRUE(ads.HasEnoughTimeBetweenInterstitial());
}

// ScriptedNetwork raises before it answers, so the manager itself has to end each request. If
// isLoadingInterstitial stayed set, later interstitials would be turned away as still loading. The
// reward result carries the text of the exception.
TEST_F(AdsManagerTest, ANetworkThatRaisesEndsTheRequestAndClearsItsFlags) {
    AddScripted(ads, Network::GoogleAdmob, "admob").throws = true;
    bool appOpen = true;
    ads.RequestAppOpenAd(
        AdPlacement::App_Open_Ad, [&appOpen](bool ok) { appOpen = ok; }, true);
    Outcome interstitial, rewarded;
    Request(ads, Kind::Interstitial, interstitial);
    Request(ads, Kind::Rewarded, rewarded);
    Advance(0.5);
    EXPECT_FALSE(appOpen);
    EXPECT_FALSE(ads.isLoadingAppOpenAd);
    EXPECT_FALSE(ads.isLoadingInterstitial);
    EXPECT_TRUE(interstitial.called);
    EXPECT_EQ(rewarded.reward,
              (RewardResult{Type::LoadFailed, "admob cannot serve this placement"}));
    // Every overlay shown was hidden again.
    EXPECT_EQ(overlay, (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(CountLogs(LogType::Exception, "admob cannot serve this placement"), 3);
}

// Showing needs a helper that is already in place: currentAdsHelper, currentRewardInterAdsHelper,
// or the AdMob helper for app open adverts. Without it the caller still gets a failure, and an
// error names what was missing. Once a request has been filled, the show goes to that network.
TEST_F(AdsManagerTest, ShowingNeedsTheNetworkThatLoaded) {
    // These start as successes, so a callback that did not come would fail the checks below.
    bool interstitial = true, appOpen = true;
    RewardResult rewardedInterstitial{Type::Finished, ""};
    ads.ShowInterstitial(AdPlacement::CompleteLevel_Interstitial,
                         [&](bool ok) { interstitial = ok; });
    ads.ShowInterstitialRewarded(AdPlacement::ClickButtonSkip_Rewarded,
                                 [&](const RewardResult& r) { rewardedInterstitial = r; });
    ads.ShowAppOpenAd(AdPlacement::App_Open_Ad, [&](bool ok) { appOpen = ok; });
    EXPECT_FALSE(interstitial || appOpen);
    EXPECT_EQ(rewardedInterstitial, (RewardResult{Type::LoadFailed, ""}));
    for (const char* line : {"currentAdsHelper is null due to all ads failed to load",
                             "currentRewardInterAdsHelper is null due to all ads failed to load",
                             "Show Open Ad failed. No Admob Helper."})
        EXPECT_EQ(CountLines(LogType::Error, line), 1) << line;

    ScriptedNetwork& admob = AddScripted(ads, Network::GoogleAdmob, "admob");
    admob.boolAnswer = true;
    Outcome loaded;
    Request(ads, Kind::Interstitial, loaded);
    ads.ShowInterstitial(AdPlacement::CompleteLevel_Interstitial,
                         [&](bool ok) { interstitial = ok; });
    EXPECT_TRUE(interstitial);
    EXPECT_EQ(calls, (Calls{"admob.RequestInterstitialNoShow", "admob.ShowInterstitial"}));
}

// Without a handler ToggleLoading logs a warning and goes on. The second half leaves the fixture's
// recording switch behind to test the one a new manager brings with it.
TEST_F(AdsManagerTest, TheLoadingOverlayIsTheScreenManagersLoadingScreen) {
    AdsManager::onToggleLoading = nullptr;
    AdsManager::ToggleLoading(true);
    EXPECT_EQ(CountLines(LogType::Warning,
                         "Loading overlay should be toggled True. Assign a function "
                         "to this Action or use Tavro library"),
              1);

    // A manager made afresh switches the screen manager's loading screen.
    StopEngine();
    // Lets Instance make another manager. The fixture's `ads` belongs to the run just stopped, so
    // the rest of the test must not use it.
    AdsManager::EndRun();
    StartEngine();
    RegisterViewTemplates(*engineRun);
    engineRun->scenes().Register(LoadingController::LOADING_SCENE_NAME,
                                 LoadingController::BuildScene);
    Manager::SetLoadingSceneName(LoadingController::LOADING_SCENE_NAME);
    // Called directly because StartManager would put the recorder in place of the handler under
    // test.
    AdsManager::Instance();
    Advance(0.1);
    // Passing true includes inactive objects; the loading screen exists by now but is switched
    // off.
    auto* loading = engineRun->world().FindObjectOfType<LoadingController>(true);
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->gameObject().activeSelf());
    AdsManager::ToggleLoading(true);
    EXPECT_TRUE(loading->gameObject().activeSelf());
    EXPECT_TRUE(Manager::IsActiveShield());
    Advance(0.5);
    EXPECT_EQ(loading->label->text.rfind("Loading", 0), 0u);
    AdsManager::ToggleLoading(false);
    EXPECT_FALSE(loading->gameObject().activeSelf());
}

}  // namespace
