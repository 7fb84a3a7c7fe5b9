/*
 * Drives simulated adverts through loading, showing, rewarding and closing, with a scenario
 * deciding how each load or show turns out. A test starts the network, creates an advert, attaches
 * its listeners and then moves time on with Advance, which is when the answers come. Events may
 * arrive on a worker thread, so whatever collects them is locked or atomic. The advert on screen
 * is reached through the current network and is fetched again after it closes. Several tests
 * change settings or the screen size, which other cases rely on.
 */
#include "platform/services/MobileAds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/device/Screen.h"
#include "platform/input/Keyboard.h"
#include "platform/services/AdNetworkRun.h"
#include "platform/services/TestAdvert.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiInputDispatcher.h"

namespace {

using services::AdKind;
using services::AdScreenPosition;

// What an advert's events said, and on which threads; filled from the SDK's worker.
class Heard {
public:
    // Both lists grow under one lock, so they stay in step: the thread at an index is the one that
    // raised the event at that index.
    void Add(const std::string& what) {
        std::lock_guard lock(m_mutex);
        m_events.push_back(what);
        m_threads.push_back(std::this_thread::get_id());
    }
    std::vector<std::string> events() const {
        std::lock_guard lock(m_mutex);
        return m_events;
    }
    // False when nothing was heard, so a test cannot pass merely because no event came.
    bool AllOffThread(std::thread::id main) const {
        std::lock_guard lock(m_mutex);
        for (const auto& id : m_threads)
            if (id == main) return false;
        return !m_threads.empty();
    }

    // The handlers capture this object by pointer, so it has to outlive the events of every advert
    // it listens to. Error codes and the precision of a payment become part of the text, which
    // lets a test compare a whole sequence at once.
    template <class Ad>
    void Listen(Ad& ad) {
        ad.OnAdLoaded.Add([this] { Add("loaded"); });
        ad.OnAdFailedToLoad.Add(
            [this](const services::AdError& e) { Add("load failed " + std::to_string(e.code)); });
        ad.OnAdOpening.Add([this] { Add("opening"); });
        ad.OnAdDidRecordImpression.Add([this] { Add("impression"); });
        ad.OnPaidEvent.Add([this](const services::AdValue& v) {
            Add(std::string("paid ") + services::ToString(v.precision));
        });
        ad.OnUserEarnedReward.Add([this](const services::AdReward&) { Add("earned"); });
        ad.OnAdClosed.Add([this] { Add("closed"); });
        ad.OnAdFailedToShow.Add(
            [this](const services::AdError& e) { Add("show failed " + std::to_string(e.code)); });
    }

private:
    mutable std::mutex m_mutex;
    std::vector<std::string> m_events;
    std::vector<std::thread::id> m_threads;
};

using Events = std::vector<std::string>;

class MobileAdsTest : public AdNetworkRun {
protected:
    Heard heard;
};

TEST_F(MobileAdsTest, LoadsAnswerOnTheWorkerAfterTheirLatency) {
    services::AdsScenario scenario = *services::NamedAdsScenario("fill");
    // Equal bounds leave no spread: the answer comes after exactly one second. The checks sit on
    // both sides of it, at 0.95 s and at 0.95 + 0.1 = 1.05 s.
    scenario[AdKind::Interstitial].latencyMin = scenario[AdKind::Interstitial].latencyMax = 1;
    StartNetwork(scenario);
    auto ad = services::InterstitialAd::Create("unit/1");
    heard.Listen(*ad);
    ad->LoadAd();
    ad->LoadAd();  // under way already: one answer
    Advance(0.95);
    EXPECT_TRUE(heard.events().empty());
    EXPECT_FALSE(ad->IsLoaded());
    Advance(0.1);
    EXPECT_EQ(heard.events(), Events{"loaded"});
    EXPECT_TRUE(ad->IsLoaded());
    EXPECT_TRUE(heard.AllOffThread(std::this_thread::get_id()));
}

TEST_F(MobileAdsTest, ScenariosDecideWhetherLoadsFillFailOrNeverAnswer) {
    struct Case {
        const char* scenario;
        double after;
        Events events;
    };
    // The two slow rows bracket one answer between 14 s and 16 s. An empty list means that neither
    // a load nor a failure was reported by then.
    const Case cases[] = {
        {"fill", 1, {"loaded"}}, {"nofill", 1, {"load failed 3"}},
        {"slow", 14, {}},        {"slow", 16, {"loaded"}},
        {"never", 120, {}},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh run and its own listener, so a late answer from the case before
        // cannot end up in its list.
        Relaunch();
        Heard events;
        StartNetwork(c.scenario);
        auto ad = services::RewardedAd::Create("unit/2");
        events.Listen(*ad);
        ad->LoadAd();
        Advance(c.after);
        EXPECT_EQ(events.events(), c.events) << c.scenario << " after " << c.after << " s";
    }
}

TEST_F(MobileAdsTest, ASeededScenarioRepeatsItsOutcomes) {
    auto outcomes = [this](std::uint64_t seed) {
        Relaunch();
        services::AdsScenario scenario = *services::NamedAdsScenario("flaky");
        // The seed has to be in the scenario before the network starts with it.
        scenario.seed = seed;
        scenario.kinds.fill({0.5, 0.1, 0.5, true, 0});
        StartNetwork(scenario);
        std::vector<std::shared_ptr<services::InterstitialAd>> ads;
        // Shared with every handler by value, so the recorder lives as long as any handler that
        // might still call it, even after this lambda returns.
        auto heard = std::make_shared<Heard>();
        for (int i = 0; i < 24; ++i) {
            ads.push_back(services::InterstitialAd::Create("unit/" + std::to_string(i)));
            ads.back()->OnAdLoaded.Add([heard, i] { heard->Add(std::to_string(i) + "+"); });
            ads.back()->OnAdFailedToLoad.Add(
                [heard, i](const services::AdError&) { heard->Add(std::to_string(i) + "-"); });
            ads.back()->LoadAd();
        }
        Advance(1);
        // Entries such as "3+" and "7-" stand in order of arrival, so comparing two runs checks
        // the order of the answers as well as their outcome.
        return heard->events();
    };
    const Events first = outcomes(11);
    // One answer for each of the 24 adverts; without this check, two empty runs would also count
    // as equal.
    EXPECT_EQ(first.size(), 24u);
    EXPECT_EQ(outcomes(11), first);
    EXPECT_NE(outcomes(12), first);
}

TEST_F(MobileAdsTest, ARewardedAdvertRewardsOnlyWhenWatchedToTheEnd) {
    // Otherwise the advert could close on its own and the test could not choose the moment.
    services::MobileAds::Settings().closeByItself = false;
    StartNetwork();
    for (const bool watch : {true, false}) {
        Heard events;
        auto ad = services::RewardedAd::Create("unit/3");
        events.Listen(*ad);
        ad->LoadAd();
        Advance(1);
        ad->Show();
        // 5.2 s is long enough to count as watched and 2 s is not; the close button works in both
        // cases.
        Advance(watch ? 5.2 : 2);
        services::TestAdvert* advert = services::AdNetwork::Current()->advert();
        ASSERT_NE(advert, nullptr);
        EXPECT_EQ(advert->watched(), watch);
        advert->Close();  // the close button
        Advance(0.1);
        // Asked of the network again, because the pointer taken above must not be used once the
        // advert has closed.
        EXPECT_EQ(services::AdNetwork::Current()->advert(), nullptr);
        // The two sequences differ only in "earned", which comes before "closed", so a listener
        // knows about the reward by the time the advert is gone.
        const Events expected =
            watch ? Events{"loaded", "opening", "impression", "paid Estimated", "earned", "closed"}
                  : Events{"loaded", "opening", "impression", "paid Estimated", "closed"};
        EXPECT_EQ(events.events(), expected) << (watch ? "watched" : "closed early");
        EXPECT_FALSE(ad->IsLoaded());  // an advert shows once
    }
}

TEST_F(MobileAdsTest, HeadlessAdvertsCloseByThemselves) {
    StartNetwork();
    auto ad = services::InterstitialAd::Create("unit/4");
    heard.Listen(*ad);
    ad->LoadAd();
    Advance(1);
    ad->Show();
    Advance(2.5);
    // Still up at 2.5 s and gone at 3.5 s, without a call to Close.
    EXPECT_NE(services::AdNetwork::Current()->advert(), nullptr);
    Advance(1);
    EXPECT_EQ(services::AdNetwork::Current()->advert(), nullptr);
    EXPECT_EQ(heard.events().back(), "closed");
}

TEST_F(MobileAdsTest, ShowsThatCannotHappenFail) {
    services::AdsScenario failing = *services::NamedAdsScenario("fill");
    // This rate applies to showing, not to loading: the second advert below still reports "loaded"
    // and fails only when shown.
    failing[AdKind::Interstitial].failureRate = 1;
    StartNetwork(failing);
    auto notLoaded = services::InterstitialAd::Create("unit/5");
    heard.Listen(*notLoaded);
    // Shown without a load. The failure arrives as an event with code 4 after time moves on, not
    // as a return value.
    notLoaded->Show();
    Advance(0.1);
    EXPECT_EQ(heard.events(), Events{"show failed 4"});

    Heard failed;
    auto loaded = services::InterstitialAd::Create("unit/6");
    failed.Listen(*loaded);
    loaded->LoadAd();
    Advance(1);
    loaded->Show();
    Advance(0.1);
    EXPECT_EQ(failed.events(), (Events{"loaded", "show failed 0"}));
    EXPECT_EQ(services::AdNetwork::Current()->advert(), nullptr);

    // One advert on screen at a time.
    Heard first, second;
    // Rewarded adverts, because only interstitials were set to fail above; the refusal of the
    // second one therefore comes from the first being on screen.
    auto a = services::RewardedAd::Create("unit/7");
    auto b = services::RewardedAd::Create("unit/8");
    first.Listen(*a);
    second.Listen(*b);
    a->LoadAd();
    b->LoadAd();
    Advance(1);
    a->Show();
    b->Show();
    Advance(0.1);
    EXPECT_EQ(second.events(), (Events{"loaded", "show failed 5"}));
}

TEST_F(MobileAdsTest, ADestroyedAdvertSaysNothingMore) {
    StartNetwork();
    auto ad = services::InterstitialAd::Create("unit/9");
    heard.Listen(*ad);
    ad->LoadAd();
    // Destroyed while the load is still under way; the second that follows is time enough for an
    // answer to come, and none may be heard.
    ad->Destroy();
    Advance(1);
    EXPECT_TRUE(heard.events().empty());
    EXPECT_FALSE(ad->IsLoaded());
}

TEST_F(MobileAdsTest, CallbackKindsLoadThroughTheirCallback) {
    StartNetwork("nofill");
    std::mutex mutex;
    std::vector<std::string> answers;
    services::AppOpenAd::Load(
        "unit/10", services::ScreenOrientation::Portrait,
        [&](std::shared_ptr<services::AppOpenAd> ad, std::optional<services::AdError> error) {
            // The callback may run on another thread, so the answers are guarded. The error is
            // read only when there is no advert.
            std::lock_guard lock(mutex);
            answers.push_back(ad ? "ad" : "error " + error->message);
        });
    Advance(1);
    std::lock_guard lock(mutex);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_NE(answers[0].find("error No fill"), std::string::npos);
}

TEST_F(MobileAdsTest, AdaptiveBannerHeights) {
    struct Case {
        int width, height;
        float dpi;
        services::AdSize size;
    };
    // Pixels become dp at 160 to the inch: 1080 px at 480 dpi and 720 px at 320 dpi are both 360
    // dp wide and get the same size, while 540 px at 96 dpi is 900 dp. The last two rows end at
    // the lower limit of 50 dp.
    const Case cases[] = {
        {1080, 1920, 480, {360, 56}},  // a phone
        {720, 1280, 320, {360, 56}},
        {540, 960, 96, {900, 90}},   // the desktop window: capped at 90 dp
        {480, 320, 160, {480, 50}},  // a short landscape screen: 15% of 320 dp is under 50
        {200, 2000, 160, {200, 50}},
    };
    for (const Case& c : cases) {
        device::Screen::SetSize(c.width, c.height);
        device::Screen::SetDpi(c.dpi);
        EXPECT_EQ(services::AdSize::FullWidthAnchoredAdaptive(), c.size)
            << c.width << "x" << c.height << " at " << c.dpi;
    }
    // The screen is shared by the whole process, so it goes back to the size that other tests
    // count on.
    device::Screen::SetSize(540, 960);
    device::Screen::SetDpi(96);
}

TEST_F(MobileAdsTest, ALoadedBannerIsAStripAtItsPosition) {
    // Set before the banner is created, since its size is worked out from the screen at that
    // moment.
    device::Screen::SetSize(720, 1280);
    device::Screen::SetDpi(320);
    services::AdNetwork& network = StartNetwork();
    auto banner = services::BannerView::Create(
        "unit/11", services::AdSize::FullWidthAnchoredAdaptive(), AdScreenPosition::Bottom);
    std::atomic<int> loads{0};
    banner->OnBannerAdLoaded.Add([&loads] { ++loads; });
    banner->LoadAd();
    Advance(0.2);
    // Not loaded yet at 0.2 s, so there is no strip; by 0.7 s it has appeared without a call to
    // Show.
    EXPECT_TRUE(network.bannerStrips().empty());
    Advance(0.5);
    ASSERT_EQ(network.bannerStrips().size(), 1u);
    // 56 dp at two pixels a dp, across the whole width, at the bottom.
    EXPECT_EQ(network.bannerStrips()[0]->pixelRect(), (render::Rect{0, 0, 720, 112}));

    banner->SetPosition(AdScreenPosition::Top);
    Advance(0.1);
    // The y coordinate counts up from the bottom edge: the bottom strip starts at 0, the top one
    // at 1280 - 112 = 1168.
    EXPECT_EQ(network.bannerStrips()[0]->pixelRect(), (render::Rect{0, 1280 - 112, 720, 112}));
    banner->Hide();
    Advance(0.1);
    EXPECT_TRUE(network.bannerStrips().empty());
    // Brings the same loaded banner back: the load count checked below is still 1.
    banner->Show();
    Advance(0.1);
    EXPECT_EQ(network.bannerStrips().size(), 1u);

    // It refreshes now and then, saying so each time.
    EXPECT_EQ(loads.load(), 1);
    // Long enough for one refresh and too short for two.
    Advance(61);
    EXPECT_EQ(loads.load(), 2);
    banner->Destroy();
    Advance(0.1);
    EXPECT_TRUE(network.bannerStrips().empty());
    device::Screen::SetSize(540, 960);
    device::Screen::SetDpi(96);
}

TEST_F(MobileAdsTest, AnAdvertTakesEveryTouchAndShowsItsCountdown) {
    services::MobileAds::Settings().closeByItself = false;
    ui::UiInputDispatcher touches(*engineRun);
    StartNetwork();
    auto ad = services::InterstitialAd::Create("unit/12");
    heard.Listen(*ad);
    ad->LoadAd();
    Advance(1);
    ad->Show();
    Advance(0.1);
    services::TestAdvert* advert = services::AdNetwork::Current()->advert();
    ASSERT_NE(advert, nullptr);
    EXPECT_EQ(advert->canvas->sortingOrder, services::ADVERT_SORTING_ORDER);
    // The countdown fits whole seconds rounded up from three: 2.9 s left reads "3", and 1.4 s
    // left, after the next 1.5 s, reads "2".
    EXPECT_EQ(advert->countdown->text, "3");
    // Near two opposite corners and in the middle of the 540 by 960 screen: each point has to hit
    // the advert's canvas, so no touch gets past it to the game.
    for (const engine::Vec2 point :
         {engine::Vec2{5, 5}, engine::Vec2{270, 480}, engine::Vec2{535, 955}}) {
        engine::GameObject* hit = touches.Raycast(point);
        ASSERT_NE(hit, nullptr);
        EXPECT_EQ(ui::Canvas::RootCanvasOf(*hit), advert->canvas.get());
    }
    Advance(1.5);
    EXPECT_EQ(advert->countdown->text, "2");
    // In a window it waits for the player once the countdown has run out.
    Advance(5);
    ASSERT_EQ(services::AdNetwork::Current()->advert(), advert);
    EXPECT_EQ(advert->countdown->text, "0");
    const engine::Vec2 close = advert->CloseButtonPixel();
    EXPECT_GT(close.x, 270);  // top right of the card, in window pixels from the top left
    EXPECT_LT(close.y, 480);
    EXPECT_EQ(
        CountLogs(engine::LogType::Log, "Test advert: interstitial on screen, close button at"), 1);
}

// A component of the game that notes whether it saw the back key.
class BackKeyWatch : public engine::Component {
public:
    bool saw = false;

protected:
    // Once true it stays true, so the test can look after several frames and still learn of a
    // press in any one of them.
    void Update() override { saw |= input::Keyboard::GetKeyDown(input::KeyCode::Escape); }
};

// The back key belongs to the advert while it is up, as a phone gives it to the advert's
// activity: it closes the advert (early, so without the reward) and the game never sees it.
TEST_F(MobileAdsTest, TheBackKeyClosesTheAdvertAndNeverReachesTheGame) {
    services::MobileAds::Settings().closeByItself = false;
    StartNetwork();
    auto ad = services::RewardedAd::Create("unit/13");
    heard.Listen(*ad);
    ad->LoadAd();
    Advance(1);
    ad->Show();
    Advance(0.5);
    services::TestAdvert* advert = services::AdNetwork::Current()->advert();
    ASSERT_NE(advert, nullptr);
    auto& game = engineRun->world().CreateObject("Game").AddComponent<BackKeyWatch>();
    // The press is queued first and becomes visible to GetKeyDown with the new frame; Advance then
    // lets the advert and the game react to it.
    input::Keyboard::QueuePress(input::KeyCode::Escape);
    input::Keyboard::NewFrame();  // what a backend's input step does
    Advance(0.1);
    EXPECT_EQ(services::AdNetwork::Current()->advert(), nullptr);
    EXPECT_FALSE(game.saw);
    const Events events = heard.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "earned"), 0);
    EXPECT_EQ(events.back(), "closed");

    // The same press with no advert up. It also proves that the watching component runs, without
    // which the check for false above would mean nothing.
    input::Keyboard::QueuePress(input::KeyCode::Escape);
    input::Keyboard::NewFrame();  // what a backend's input step does
    Advance(0.1);
    EXPECT_TRUE(game.saw) << "the game has its back key again";
}

}  // namespace
