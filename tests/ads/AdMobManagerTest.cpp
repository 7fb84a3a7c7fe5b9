/*
 * Runs the ads manager and its AdMob helper against a local advert network and checks how every
 * kind of advert request ends. A test that needs the network first calls StartAds, which takes a
 * scenario for how the network answers, then makes requests and moves the clock with Advance or
 * AdvanceUntil until callbacks arrive. Results are read from three places: values captured by
 * callbacks, counts of exact or partial log texts, and the journal of advert events. Network
 * settings and unit ids are static state, so tests set them before StartAds. An expectation with
 * no clock step before it also checks that the answer came within the call.
 */
#include "ads/AdMobManager.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/AdsRun.h"
#include "platform/engine/Time.h"
#include "platform/services/TestAdvert.h"

namespace {

using engine::LogType;
using services::AdKind;
using Type = RewardResult::Type;

// Adds two shorthands to the shared ads fixture: the advert now on screen and the number of
// rewarded preloads logged so far.
class AdMobManagerTest : public AdsRun {
protected:
    // Null both when no network exists and when the network has no advert open, so tests can poll
    // it as the sign that an advert has appeared.
    services::TestAdvert* Advert() {
        auto* network = services::AdNetwork::Current();
        return network ? network->advert() : nullptr;
    }
    // The count is cumulative over a test: one request followed by one refill reads 1 and then 2,
    // never 1 twice.
    int Preloads() { return CountLogs(LogType::Log, "Preload "); }
};

// The ads manager's answer to one request, and on which thread it came.
template <class T>
struct Heard {
    // Stays empty until the callback runs, which tells no answer yet apart from an answer that
    // reports failure.
    std::optional<T> value;
    // Clock reading from Now() when the answer came; -1 means it has not come.
    double at = -1;
    std::thread::id thread;
};

TEST_F(AdMobManagerTest, StartsTheSdkAndKeepsOneHelper) {
    AdsManager& ads = StartAds();
    Advance(0.2);
    // The whole line is matched and must appear exactly once, so initialising twice or with
    // another scenario fails here.
    EXPECT_EQ(CountLines(LogType::Log, "Admob Init: Ready: quillora-local-ads (scenario fill)"), 1);
    EXPECT_EQ(ads.defaultAdsNetworkPriority,
              std::vector<CustomMediation::AD_NETWORK>{CustomMediation::AD_NETWORK::GoogleAdmob});
    // The manager's own pointer and the helper the fixture reaches must be the same object, as
    // tests use both routes.
    EXPECT_EQ(ads._adMobHelper.get(), &AdMob());
    EXPECT_EQ(AdMobManager::bannerId, AdMobConst::BANNER_ID);
    EXPECT_EQ(AdMobManager::interstitialId, AdMobConst::INTERSTITIAL);
    EXPECT_EQ(AdMobManager::videoId, AdMobConst::REWARD_ID);
    EXPECT_EQ(AdMobManager::appId, AdMobConst::ADMOB_APP_ID);
    // A second helper component is created on purpose. After one frame for it to wake, the static
    // instance must still not be the newcomer.
    auto& duplicate = CreateObject("AdmobManager").AddComponent<AdMobManager>();
    Tick();
    EXPECT_NE(AdMobManager::instance(), &duplicate);
}

TEST_F(AdMobManagerTest, UnitIdsFollowThePlacements) {
    struct Case {
        AdPlacement::Type placement;
        const char* unit;
    };
    // The two rewarded placements have different units, so a lookup by advert kind alone would
    // fail this table.
    const Case cases[] = {{AdPlacement::GameDraw_AdaptiveBanner_50, AdMobConst::BANNER_ID},
                          {AdPlacement::CompleteLevel_Interstitial, AdMobConst::INTERSTITIAL},
                          {AdPlacement::ClickButtonSkip_Rewarded, AdMobConst::REWARD_SKIP_ID},
                          {AdPlacement::Getmorehint_Rewarded, AdMobConst::REWARD_GET_MORE_HINT_ID},
                          {AdPlacement::Splash_Interstitial, AdMobConst::INTERSTITIAL_SPLASH}};
    for (const Case& c : cases) EXPECT_EQ(CustomMediation::GetAdmobID(c.placement), c.unit);
    // App_Open_Ad is in this list because its unit id is not set here; tests that need an app open
    // advert fill it in through UnitIds() first.
    for (const AdPlacement::Type none : {AdPlacement::App_Open_Ad, AdPlacement::Reward,
                                         AdPlacement::Banner, AdPlacement::Type{1004}}) {
        // A try block is used in place of a throw assertion so that the message can be compared
        // too. Reaching the line after the call means that nothing was thrown.
        try {
            CustomMediation::GetAdmobID(none);
            ADD_FAILURE() << none << " has a unit id";
        } catch (const std::invalid_argument& e) {
            // The message carries the placement as its number: App_Open_Ad, for example, gives
            // "Admob: Placement 1005's ID is not provided."
            EXPECT_EQ(std::string(e.what()),
                      "Admob: Placement " + none.ToString() + "'s ID is not provided.");
        }
    }
}

// The missing unit id raises an exception inside the request. The test checks that it still ends
// as an ordinary failure: callback called, overlay taken down, loading flag cleared.
TEST_F(AdMobManagerTest, AppOpenWithoutAUnitIdEndsAsFailedAndClearsItsFlags) {
    AdsManager& ads = StartAds();
    std::optional<bool> loaded, shown;
    ads.RequestAppOpenAd(
        AdPlacement::App_Open_Ad, [&](bool ok) { loaded = ok; }, true);
    Advance(0.2);
    // Stops the test if no answer came, since the next line reads the optional's value.
    ASSERT_TRUE(loaded);
    EXPECT_FALSE(*loaded);
    EXPECT_FALSE(ads.isLoadingAppOpenAd);
    // Exactly one raise and one removal of the overlay, in that order; an overlay left up would
    // show as a lone true.
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    EXPECT_EQ(CountLines(LogType::Exception, "Admob: Placement 1005's ID is not provided."), 1);
    ads.ShowAppOpenAd(AdPlacement::App_Open_Ad, [&](bool ok) { shown = ok; });
    // An empty optional does not equal false, so this also proves that the callback ran, and ran
    // inside the call since no time has passed.
    EXPECT_EQ(shown, false);
    // The next request is not refused as still loading.
    ads.RequestAppOpenAd(AdPlacement::App_Open_Ad, nullptr, false);
    EXPECT_EQ(CountLines(LogType::Warning, "Previous app open ad request is still loading"), 0);
    // One failure from the first request and one from the second; the attempt to show in between
    // adds none. The second is already recorded without a clock step.
    EXPECT_EQ(Journal("load_failed", "app_open").size(), 2u);
}

TEST_F(AdMobManagerTest, AnAppOpenAdvertWithAUnitLoadsShowsAndCloses) {
    // With a unit id set, the lookup that throws in the previous test succeeds and the request
    // goes on to the network.
    CustomMediation::UnitIds().appOpen = "ca-app-pub-6382077193841025/1111111111";
    AdsManager& ads = StartAds();
    std::optional<bool> loaded, closed;
    ads.RequestAppOpenAd(
        AdPlacement::App_Open_Ad, [&](bool ok) { loaded = ok; }, false);
    ASSERT_TRUE(AdvanceUntil([&] { return loaded.has_value(); }, 2));
    EXPECT_TRUE(*loaded);
    ads.ShowAppOpenAd(AdPlacement::App_Open_Ad, [&](bool ok) { closed = ok; });
    // Long enough for the advert to open and short enough that it has not closed by itself yet.
    Advance(0.5);
    EXPECT_TRUE(AdMob().showingAds);
    ASSERT_TRUE(AdvanceUntil([&] { return closed.has_value(); }, 5));
    EXPECT_TRUE(*closed);
    EXPECT_FALSE(AdMob().showingAds);
    // The helper drops the advert once it closes, so a loaded app open advert serves one showing.
    EXPECT_EQ(AdMob().appOpenAd, nullptr);
}

// A rewarded request made with an empty queue has to wait for a load. The test follows it from the
// first log line to the reward.
TEST_F(AdMobManagerTest, TheRewardedWaitLogsOnceAndShowsTheAdvertWhenItIsReady) {
    StartAds();
    Heard<RewardResult> heard;
    AdsManager::Reward(AdPlacement::Getmorehint_Rewarded, [&](const RewardResult& r) {
        heard.value = r;
        heard.at = Now();
    });
    const double asked = Now();
    ASSERT_TRUE(AdvanceUntil([&] { return Advert() != nullptr; }, 2));
    // The advert must open soon after its load ends; a wait that looked at the queue only rarely
    // would miss this one-second bound.
    EXPECT_LT(Now() - asked, 1.0);
    ASSERT_TRUE(AdvanceUntil([&] { return heard.value.has_value(); }, 8));
    EXPECT_EQ(heard.value->type, Type::Finished);
    // The request keeps waiting over many frames but logs this once. '4' is the number of
    // Getmorehint_Rewarded, and the text is matched with its spelling as logged.
    EXPECT_EQ(CountLines(LogType::Log, "No ad of '4' is ready yet. Wating."), 1);
    EXPECT_EQ(
        CountLines(LogType::Log, "CacheAdmod: Cached ad list of '4' not found. Initializing."), 1);
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
}

TEST_F(AdMobManagerTest, ARewardedRequestTimesOutByItselfAfter12Seconds) {
    StartAds("never");
    std::vector<std::string> failures;
    // Joins the placement number and the message, so a failure of placement 3 is noted as "3:"
    // followed by its text.
    AdsManager::onAdLoadFailed.Add([&failures](const std::string& message, const std::string& p) {
        failures.push_back(p + ":" + message);
    });
    Heard<RewardResult> heard;
    AdsManager::Reward(AdPlacement::ClickButtonSkip_Rewarded, [&](const RewardResult& r) {
        heard.value = r;
        heard.at = Now();
    });
    const double asked = Now();
    // Just short of the 12-second limit, to show that the request does not give up early. The wait
    // below then allows one more second for the answer.
    Advance(11.8);
    EXPECT_FALSE(heard.value);
    ASSERT_TRUE(AdvanceUntil([&] { return heard.value.has_value(); }, 1));
    EXPECT_EQ(*heard.value, (RewardResult{Type::LoadFailed, "Rewarded Ad self timeout."}));
    // Together with the check at 11.8 seconds this places the answer between 11.8 and 12.4 seconds
    // after the request.
    EXPECT_NEAR(heard.at - asked, 12, 0.4);
    EXPECT_EQ(CountLines(LogType::Log, "No ad of '3' is ready yet. Wating."), 1);
    EXPECT_EQ(failures, std::vector<std::string>{"3:Rewarded Ad self timeout."});
}

// Each kind of request, through the ads manager, reporting when it ends.
struct KindCase {
    // Printed with a failed expectation, as all kinds run inside one test.
    const char* name;
    // Starts one request and calls the given function when it ends, whatever the outcome.
    std::function<void(AdsManager&, std::function<void()>)> request;
};

// The results are dropped because only the ending matters to the caller. Each callback captures
// `ended` by value: the request outlives the lambda call, so a reference to its parameter would
// dangle by the time the answer comes.
std::vector<KindCase> EveryKind() {
    return {
        {"banner",
         [](AdsManager& ads, std::function<void()> ended) {
             ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50, [ended](bool) { ended(); });
         }},
        {"interstitial without the overlay",
         [](AdsManager& ads, std::function<void()> ended) {
             ads.RequestInterstitialNoShow(
                 AdPlacement::CompleteLevel_Interstitial, [ended](bool) { ended(); }, false);
         }},
        {"interstitial shown without a load",
         [](AdsManager& ads, std::function<void()> ended) {
             // The helper falls back on loading the default unit, and that load is bounded too.
             ads.currentAdsHelper = ads._adMobHelper;
             ads.ShowInterstitial(AdPlacement::CompleteLevel_Interstitial,
                                  [ended](bool) { ended(); });
         }},
        {"rewarded",
         [](AdsManager&, std::function<void()> ended) {
             AdsManager::Reward(AdPlacement::Getmorehint_Rewarded,
                                [ended](const RewardResult&) { ended(); });
         }},
        {"rewarded interstitial",
         [](AdsManager& ads, std::function<void()> ended) {
             ads.RequestInterstitialRewardedNoShow(
                 AdPlacement::ClickButtonSkip_Rewarded, [ended](const RewardResult&) { ended(); },
                 false);
         }},
        {"app open",
         [](AdsManager& ads, std::function<void()> ended) {
             ads.RequestAppOpenAd(
                 AdPlacement::App_Open_Ad, [ended](bool) { ended(); }, false);
         }},
    };
}

// Goes through every kind in one loop with a silent network and game time stopped. A limit counted
// in game time would never run out here.
TEST_F(AdMobManagerTest, EveryRequestEndsWhenTheNetworkNeverAnswersEvenWithTimeStopped) {
    CustomMediation::UnitIds().appOpen = "ca-app-pub-6382077193841025/1111111111";
    for (const KindCase& c : EveryKind()) {
        // Each kind begins from a fresh launch, so a journal record or loading flag left by the
        // previous kind cannot satisfy or spoil the checks for this one.
        Relaunch();
        ResetStatics();
        // Set once more after the reset and before the manager starts, as the app open case would
        // otherwise fail for want of a unit and not by timing out.
        CustomMediation::UnitIds().appOpen = "ca-app-pub-6382077193841025/1111111111";
        AdsManager& ads = StartAds("never");
        // Stopped only after start-up, so that just the request itself runs with game time
        // standing still.
        engine::Time::SetTimeScale(0);
        // Negative until the request ends, which is what the wait below tests for.
        double endedAt = -1;
        const double asked = Now();
        c.request(ads, [&] { endedAt = Now(); });
        // One second more than the 12-second limit, so a request that never ends fails the test
        // instead of hanging it.
        ASSERT_TRUE(AdvanceUntil([&] { return endedAt >= 0; }, 13)) << c.name;
        // The helper's own limit, counted in real time while game time stands still.
        EXPECT_NEAR(endedAt - asked, 12, 0.4) << c.name;
        EXPECT_GE(Journal("timeout").size(), 1u) << c.name;
        // Checked for every kind, since a flag left set would make later requests be refused as
        // still loading.
        EXPECT_FALSE(ads.isLoadingInterstitial || ads.isLoadingAppOpenAd) << c.name;
    }
}

// The advert loads only after the request has given up. The helper must keep it for the next
// request, neither dropping it nor answering the first request again.
TEST_F(AdMobManagerTest, ALateInterstitialServesTheNextRequest) {
    AdsManager& ads = StartAds("slow");
    int loadedNotifications = 0;
    // The first request has already been answered when the load ends, so its arrival can be seen
    // only through the helper's own event.
    AdMob().onInterstitialLoaded.Add([&](AdPlacement::Type p) {
        EXPECT_EQ(p, AdPlacement::CompleteLevel_Interstitial);
        ++loadedNotifications;
    });
    std::optional<bool> first;
    ads.RequestInterstitialNoShow(
        AdPlacement::CompleteLevel_Interstitial, [&](bool ok) { first = ok; }, true);
    // The slow scenario takes longer than the helper's limit, so this answer is the timeout at
    // about 12 seconds and not the load.
    ASSERT_TRUE(AdvanceUntil([&] { return first.has_value(); }, 13));
    EXPECT_FALSE(*first);
    EXPECT_EQ(CountLines(LogType::Warning, "ad load failed, message: Self Timeout"), 1);
    EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
    // The load started by the first request ends within four seconds of its timeout and notifies
    // exactly once.
    ASSERT_TRUE(AdvanceUntil([&] { return loadedNotifications == 1; }, 4));

    // Loaded by now: the next request is answered at once, without a new load.
    std::optional<bool> second;
    ads.RequestInterstitialNoShow(
        AdPlacement::CompleteLevel_Interstitial, [&](bool ok) { second = ok; }, false);
    EXPECT_EQ(second, true);
    std::optional<bool> closed;
    ads.ShowInterstitial(AdPlacement::CompleteLevel_Interstitial, [&](bool ok) { closed = ok; });
    Advance(0.5);
    EXPECT_TRUE(AdMob().showingAds);
    ASSERT_TRUE(AdvanceUntil([&] { return closed.has_value(); }, 5));
    EXPECT_TRUE(*closed);
    EXPECT_FALSE(AdMob().showingAds);
    EXPECT_EQ(AdMob().interstitial, nullptr);
    // Had the timeout left the first load marked as pending, the second request would have logged
    // this.
    EXPECT_EQ(CountLogs(LogType::Log, "Previous Interstitial load is not finished"), 0);
}

// Listens to four helper events at once, writing each into one list so that their order is checked
// along with their placements.
TEST_F(AdMobManagerTest, AnInterstitialNotifiesItsPlacementWhileItShows) {
    AdsManager& ads = StartAds();
    std::vector<std::string> notes;
    AdMobManager& admob = AdMob();
    admob.onInterstitialOpening.Add(
        [&](AdPlacement::Type p) { notes.push_back("opening " + p.ToString()); });
    admob.onInterstitialImpression.Add(
        [&](AdPlacement::Type p) { notes.push_back("impression " + p.ToString()); });
    admob.onInterstitialPaidEvent.Add([&](AdPlacement::Type p, const services::AdValue& v) {
        notes.push_back("paid " + p.ToString() + " " + v.currencyCode);
    });
    admob.onInterstitialClosed.Add(
        [&](AdPlacement::Type p) { notes.push_back("closed " + p.ToString()); });
    std::optional<bool> loaded, closed;
    ads.RequestInterstitialNoShow(
        AdPlacement::Splash_Interstitial, [&](bool ok) { loaded = ok; }, false);
    ASSERT_TRUE(AdvanceUntil([&] { return loaded.has_value(); }, 2));
    ads.ShowInterstitial(AdPlacement::Splash_Interstitial, [&](bool ok) { closed = ok; });
    ASSERT_TRUE(AdvanceUntil([&] { return closed.has_value(); }, 5));
    // 5 is the number of Splash_Interstitial. The impression and the payment are reported while
    // the advert is open, between opening and closing.
    EXPECT_EQ(notes,
              (std::vector<std::string>{"opening 5", "impression 5", "paid 5 USD", "closed 5"}));
}

// The queue is refilled after a rewarded advert closes. One refill is wanted: none would make the
// next player wait, and more would load adverts nobody asked for.
TEST_F(AdMobManagerTest, ExactlyOnePreloadFollowsAClosedRewardedAdvert) {
    StartAds();
    std::optional<RewardResult> result;
    AdsManager::Reward(AdPlacement::Getmorehint_Rewarded,
                       [&](const RewardResult& r) { result = r; });
    ASSERT_TRUE(AdvanceUntil([&] { return Advert() != nullptr; }, 2));
    // This one is the load made for the request itself, before the advert opened.
    EXPECT_EQ(Preloads(), 1);
    ASSERT_TRUE(AdvanceUntil([&] { return result.has_value(); }, 8));
    // Gives the refill that follows the close a moment to start.
    Advance(0.1);
    EXPECT_EQ(Preloads(), 2);
    // The next advert loads and the queue stays full: nothing more is loaded.
    Advance(30);
    EXPECT_EQ(Preloads(), 2);
    // The advert was asked for as Getmorehint_Rewarded yet is found under Reward, because the
    // rewarded placements share one list.
    EXPECT_EQ(CacheAdmobAd::GetCachedAdContainerList(AdPlacement::Reward, false)->size(), 1u);
}

// An advert preloaded for one placement is shown for another, and the events before and after the
// showing carry different placement numbers.
TEST_F(AdMobManagerTest, RewardedPlacementsShareOneQueue) {
    StartAds();
    AdMobManager& admob = AdMob();
    std::vector<std::string> notes;
    admob.onRewardAdLoaded.Add(
        [&](AdPlacement::Type p) { notes.push_back("loaded " + p.ToString()); });
    admob.onRewardAdOpening.Add(
        [&](AdPlacement::Type p) { notes.push_back("opening " + p.ToString()); });
    admob.onRewardAdUserEarnReward.Add([&](AdPlacement::Type p, const services::AdReward&) {
        notes.push_back("earned " + p.ToString());
    });
    admob.onRewardAdClosed.Add(
        [&](AdPlacement::Type p) { notes.push_back("closed " + p.ToString()); });
    CacheAdmobAd::PreloadRewardAd(AdPlacement::ClickButtonSkip_Rewarded);
    // Lets the preload finish, so the request below finds a ready advert and has no need to load
    // its own.
    Advance(1);
    std::optional<RewardResult> result;
    AdsManager::Reward(AdPlacement::Getmorehint_Rewarded,
                       [&](const RewardResult& r) { result = r; });
    ASSERT_TRUE(AdvanceUntil([&] { return result.has_value(); }, 8));
    EXPECT_EQ(result->type, Type::Finished);
    // Loaded and opened as the skip advert it was preloaded for; earned and closed as the hint
    // advert it was shown for.
    const std::vector<std::string> expected = {"loaded 3", "opening 3", "earned 4", "closed 4"};
    // Only the first four notes are compared, as the refill after the close may add another loaded
    // note behind them.
    EXPECT_EQ(std::vector<std::string>(notes.begin(), notes.begin() + 4), expected);
    // The request for the second placement must find the list that the preload made and not begin
    // one of its own.
    EXPECT_EQ(CountLogs(LogType::Log, "not found. Initializing."), 0);
}

// Looks into the cache directly, with no manager request around it, to follow a queue entry from
// loading to failure to replacement.
TEST_F(AdMobManagerTest, TheQueueHandsOutOnlyLoadedAdvertsAndRetriesAfterAFailure) {
    services::AdsScenario scenario = *services::NamedAdsScenario("nofill");
    // Equal bounds make the delay exactly one second, so the load is surely pending at the lookups
    // below and surely failed after 1.2 seconds.
    scenario[AdKind::Rewarded].latencyMin = scenario[AdKind::Rewarded].latencyMax = 1;
    StartAds(scenario);
    std::shared_ptr<services::RewardedAd> ad;
    using Status = CacheAdmobAd::AdStatus;
    EXPECT_EQ(CacheAdmobAd::GetReadyRewardAd(AdPlacement::Getmorehint_Rewarded, ad),
              Status::Loading);
    EXPECT_EQ(CountLogs(LogType::Log, "not found. Initializing."), 1);
    // Still loading: it stays in the queue and nothing more is started.
    EXPECT_EQ(CacheAdmobAd::GetReadyRewardAd(AdPlacement::Getmorehint_Rewarded, ad),
              Status::Loading);
    // While the status is Loading the output pointer stays null; an advert that is not ready is
    // never handed out.
    EXPECT_EQ(ad, nullptr);
    EXPECT_EQ(CacheAdmobAd::GetCachedAdContainerList(AdPlacement::Reward, false)->size(), 1u);
    EXPECT_EQ(Preloads(), 1);
    // Its load fails: the queue empties, and the next lookup says so and preloads again.
    int failures = 0;
    AdMob().onRewardAdFailedToLoad.Add(
        [&](AdPlacement::Type, const services::AdError&) { ++failures; });
    Advance(1.2);
    EXPECT_EQ(failures, 1);
    EXPECT_TRUE(CacheAdmobAd::GetCachedAdContainerList(AdPlacement::Reward, false)->empty());
    // The answer is Loading again and not a failure, because the lookup on an empty queue starts a
    // new load before it returns.
    EXPECT_EQ(CacheAdmobAd::GetReadyRewardAd(AdPlacement::Getmorehint_Rewarded, ad),
              Status::Loading);
    EXPECT_EQ(CountLogs(LogType::Log, "not found. Initializing."), 2);
    // One preload for the first lookup and one for the lookup after the failure; the lookup made
    // while loading added none.
    EXPECT_EQ(Preloads(), 2);
}

TEST_F(AdMobManagerTest, ClosingARewardedAdvertEarlyCancelsIt) {
    // Adverts now stay open until the test closes them, so it can choose how long each is watched.
    services::MobileAds::Settings().closeByItself = false;
    StartAds();
    // Both rounds run in the same session, so the second also shows that a cancelled advert does
    // not block the next request.
    for (const bool watch : {false, true}) {
        std::optional<RewardResult> result;
        AdsManager::Reward(AdPlacement::Getmorehint_Rewarded,
                           [&](const RewardResult& r) { result = r; });
        ASSERT_TRUE(AdvanceUntil([&] { return Advert() != nullptr; }, 2));
        // One second is too short to earn the reward, and 5.1 seconds is enough; the same close
        // then gives Canceled or Finished.
        Advance(watch ? 5.1 : 1);
        Advert()->Close();
        ASSERT_TRUE(AdvanceUntil([&] { return result.has_value(); }, 1));
        EXPECT_EQ(result->type, watch ? Type::Finished : Type::Canceled);
    }
}

// Loading and showing are separate requests here, each with its own result. The watched round
// comes first and the cancelled one second.
TEST_F(AdMobManagerTest, RewardedInterstitialsLoadShowAndCancel) {
    services::MobileAds::Settings().closeByItself = false;
    AdsManager& ads = StartAds();
    std::optional<RewardResult> shownWithout;
    ads.ShowInterstitialRewarded(AdPlacement::ClickButtonSkip_Rewarded,
                                 [&](const RewardResult& r) { shownWithout = r; });
    EXPECT_EQ(shownWithout->type, Type::LoadFailed);  // nothing has loaded through the manager

    for (const bool watch : {true, false}) {
        std::optional<RewardResult> loaded, closed;
        ads.RequestInterstitialRewardedNoShow(
            AdPlacement::ClickButtonSkip_Rewarded, [&](const RewardResult& r) { loaded = r; },
            false);
        ASSERT_TRUE(AdvanceUntil([&] { return loaded.has_value(); }, 2));
        EXPECT_EQ(*loaded, (RewardResult{Type::Finished, ""}));
        EXPECT_NE(AdMob().rewardedInterstitialAd, nullptr);
        ads.ShowInterstitialRewarded(AdPlacement::ClickButtonSkip_Rewarded,
                                     [&](const RewardResult& r) { closed = r; });
        EXPECT_EQ(AdMob().rewardedInterstitialAd, nullptr);  // released when shown
        // The show call returns before the advert is on screen, so the test waits for it before
        // counting the watching time.
        ASSERT_TRUE(AdvanceUntil([&] { return Advert() != nullptr; }, 1));
        Advance(watch ? 5.1 : 1);
        if (watch) {
            // The result is delivered when the reward is earned, while the advert is still open.
            EXPECT_EQ(closed, (RewardResult{Type::Finished, ""}));  // before it closes
        }
        Advert()->Close();
        Advance(0.1);
        ASSERT_TRUE(closed);
        // In the watched round the result is already Finished, and closing must not overwrite it
        // with the dismissal. Closed after one second, the advert gives Canceled with its message.
        const RewardResult expected =
            watch ? RewardResult{Type::Finished, ""}
                  : RewardResult{Type::Canceled, "Rewarded Interstitial Ads was dismissed"};
        EXPECT_EQ(*closed, expected);
    }
    // Asked directly without a loaded one, the helper says why.
    std::optional<RewardResult> direct;
    // Goes past the manager, whose own answer in this state was checked only by type at the top of
    // the test.
    AdMob().ShowInterstitialRewarded(AdPlacement::ClickButtonSkip_Rewarded,
                                     [&](const RewardResult& r) { direct = r; });
    EXPECT_EQ(*direct, (RewardResult{Type::LoadFailed,
                                     "Admob Rewarded Inter Ads: No loaded ads. An "
                                     "ads has to be loaded before being showed"}));
}

// Hides a banner shown at the bottom and asks for it at the top. The loaded view is kept through
// the hiding and only changes place.
TEST_F(AdMobManagerTest, ABannerAskedForAtANewPositionMovesThere) {
    AdsManager& ads = StartAds();
    std::vector<bool> answers;
    ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50, BannerTransform{AdPosition::Bottom},
                   [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(AdvanceUntil([&] { return !answers.empty(); }, 2));
    Advance(0.1);
    auto strips = services::AdNetwork::Current()->bannerStrips();
    ASSERT_EQ(strips.size(), 1u);
    // Pixel rows count up from the bottom edge, so a banner at the bottom starts at 0.
    EXPECT_EQ(strips[0]->pixelRect().y, 0);

    ads.HideBanner();
    Advance(0.1);
    // Hiding takes the strip off the screen but keeps the view, as the single network request at
    // the end of the test confirms.
    EXPECT_TRUE(services::AdNetwork::Current()->bannerStrips().empty());
    ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50, BannerTransform{AdPosition::Top},
                   [&](bool ok) { answers.push_back(ok); });
    Advance(0.5);
    // The second call is answered true as well, although it starts no new load.
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    strips = services::AdNetwork::Current()->bannerStrips();
    ASSERT_EQ(strips.size(), 1u);
    const render::Rect top = strips[0]->pixelRect();
    // The strip's upper edge lies on the screen's top edge, whatever the banner's height.
    EXPECT_EQ(top.y + top.height, 960);
    EXPECT_EQ(ads.CurrentShowingBannerTransform().adPosition, AdPosition::Top);
    EXPECT_EQ(Journal("request", "banner").size(), 1u);  // the same view, moved
}

// Both calls are made on the helper before any time passes, so the second arrives while the first
// banner is still loading.
TEST_F(AdMobManagerTest, ASecondBannerRequestWhileTheFirstLoadsWaitsForIt) {
    StartAds();
    std::vector<std::string> answers;
    AdMob().ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50,
                       [&](bool ok) { answers.push_back(ok ? "first true" : "first false"); });
    AdMob().ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50,
                       [&](bool ok) { answers.push_back(ok ? "second true" : "second false"); });
    EXPECT_TRUE(answers.empty());  // nothing has loaded yet
    Advance(1);
    // Each caller gets its own answer, in the order they asked; the second call does not replace
    // the first one's callback.
    EXPECT_EQ(answers, (std::vector<std::string>{"first true", "second true"}));
}

TEST_F(AdMobManagerTest, ABannerThatNeverLoadsFailsAfterTheTimeOut) {
    StartAds("never");
    std::vector<bool> answers;
    AdMob().ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50,
                       [&](bool ok) { answers.push_back(ok); });
    // The two steps add up to 12.2 seconds, so the answer must fall between 11.8 and 12.2.
    Advance(11.8);
    EXPECT_TRUE(answers.empty());
    Advance(0.4);
    EXPECT_EQ(answers, std::vector<bool>{false});
    // The view that never loaded is released, so it cannot be taken for a usable banner later.
    EXPECT_EQ(AdMob().bannerView, nullptr);
}

// The network refreshes a loaded banner on its worker now and then. Each refresh reaches the
// helper on the main thread, and one while the game has hidden the banner leaves it hidden.
TEST_F(AdMobManagerTest, BannerRefreshesReachTheMainThreadAndKeepAHiddenBannerHidden) {
    // A refresh every tenth of a second gives about ten in the one second below, well above the
    // three the test asks for.
    services::MobileAds::Settings().bannerRefreshSeconds = 0.1;
    AdsManager& ads = StartAds();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> answers;
    // The callback runs again for each refresh, so the thread ids are collected in a list and not
    // in a single value.
    ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50,
                   [&](bool) { answers.push_back(std::this_thread::get_id()); });
    ASSERT_TRUE(AdvanceUntil([&] { return !answers.empty(); }, 2));
    ads.HideBanner();
    Advance(1);
    EXPECT_GT(Journal("loaded", "banner").size(), 3u) << "the banner was refreshed";
    // Many loads but one showing: a refresh that made the hidden banner visible would add a second
    // record.
    EXPECT_EQ(Journal("shown", "banner").size(), 1u);
    EXPECT_TRUE(services::AdNetwork::Current()->bannerStrips().empty());
    // No refresh is lost or reported twice on its way to the main thread.
    EXPECT_EQ(answers.size(), Journal("loaded", "banner").size());
    for (const std::thread::id id : answers) EXPECT_EQ(id, main);
}

// Starts all five kinds of request together, so answers of different kinds can overlap, and
// records only the thread each callback runs on.
TEST_F(AdMobManagerTest, SdkCallbacksReachTheManagerOnTheMainThread) {
    CustomMediation::UnitIds().appOpen = "ca-app-pub-6382077193841025/1111111111";
    AdsManager& ads = StartAds();
    const std::thread::id main = std::this_thread::get_id();
    std::vector<std::thread::id> threads;
    auto heard = [&] { threads.push_back(std::this_thread::get_id()); };
    ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50, [&](bool) { heard(); });
    ads.RequestInterstitialNoShow(
        AdPlacement::CompleteLevel_Interstitial, [&](bool) { heard(); }, false);
    ads.RequestInterstitialRewardedNoShow(
        AdPlacement::ClickButtonSkip_Rewarded, [&](const RewardResult&) { heard(); }, false);
    ads.RequestAppOpenAd(
        AdPlacement::App_Open_Ad, [&](bool) { heard(); }, false);
    AdsManager::Reward(AdPlacement::Getmorehint_Rewarded, [&](const RewardResult&) { heard(); });
    // Waits for one answer from each request. The rewarded one ends only after its advert has been
    // shown, hence the longer limit.
    ASSERT_TRUE(AdvanceUntil([&] { return threads.size() == 5; }, 10));
    for (const auto& id : threads) EXPECT_EQ(id, main);
}

TEST_F(AdMobManagerTest, TheJournalHasEachRequestAndOutcome) {
    AdsManager& ads = StartAds();
    std::optional<bool> loaded, closed;
    ads.RequestInterstitialNoShow(
        AdPlacement::CompleteLevel_Interstitial, [&](bool ok) { loaded = ok; }, false);
    ASSERT_TRUE(AdvanceUntil([&] { return loaded.has_value(); }, 2));
    ads.ShowInterstitial(AdPlacement::CompleteLevel_Interstitial, [&](bool ok) { closed = ok; });
    ASSERT_TRUE(AdvanceUntil([&] { return closed.has_value(); }, 5));
    // The empty event name selects every event, leaving the advert kind as the only filter.
    const auto records = Journal("", "interstitial");
    std::vector<std::string> events;
    for (const auto& r : records) {
        events.push_back(r["event"]);
        // The journal stores the placement as its number; 2 is CompleteLevel_Interstitial.
        EXPECT_EQ(r["placement"], 2);
        EXPECT_TRUE(r["game_time"].is_number());
    }
    // One interstitial leaves exactly these four records, in the order they happened.
    EXPECT_EQ(events, (std::vector<std::string>{"request", "loaded", "shown", "closed"}));
    // Strictly less, so a journal that stamped all its records with one time would fail.
    EXPECT_LT(records.front()["game_time"].get<double>(),
              records.back()["game_time"].get<double>());
}

}  // namespace
