/*
 * Checks when returning to the game puts up an app-open advert and when it does not: after a
 * single skip was asked for, with either switch off, or on the way back from another advert.
 * AppResumeTest works against a scripted network that writes its calls in order and can hold back
 * an answer until the test gives it. AppOpenResumeTest follows the same path over the real AdMob
 * helper and reads the events from a journal. A banner on screen is taken down for the advert and
 * put back once the advert closes.
 */
#include "ads/ShowAdOnAppResume.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <optional>
#include <string>
#include <vector>

#include "ads/AdsRun.h"
#include "platform/services/TestAdvert.h"

namespace {

using Calls = std::vector<std::string>;

// The player leaves the game and comes back.
class AppResumeTest : public AdsRun {
protected:
    // The tick gives the new component a frame of its own before a test pauses the game for the
    // first time.
    ShowAdOnAppResume& StartResume() {
        auto& resume = CreateObject("ShowAdOnAppResume").AddComponent<ShowAdOnAppResume>();
        Tick();
        return resume;
    }
    void LeaveAndReturn() {
        engineRun->SetPaused(true);
        Tick();
        engineRun->SetPaused(false);
        Tick();
    }
    // The calls of one operation of the scripted network.
    static int Count(const Calls& calls, const std::string& call) {
        return static_cast<int>(std::count(calls.begin(), calls.end(), call));
    }
};

TEST_F(AppResumeTest, AfterSetNotShowAdOnNextResumeOnlyTheSecondResumeShowsTheAdvert) {
    AdsManager& ads = StartManager();
    AddScripted(ads, Network::GoogleAdmob, "admob");
    StartResume();
    ShowAdOnAppResume::SetNotShowAdOnNextResume();
    LeaveAndReturn();
    EXPECT_EQ(Count(calls, "admob.ShowAppOpenAd"), 0);
    LeaveAndReturn();
    // The calls are not cleared between the two returns, so this is a total: 0 after the first
    // return and 1 after the second. The skip is used up by one resume, and the static counter
    // ends at zero.
    EXPECT_EQ(Count(calls, "admob.ShowAppOpenAd"), 1);
    EXPECT_EQ(ShowAdOnAppResume::resumeCountWithoutAd, 0);
}

TEST_F(AppResumeTest, GoingToTheBackgroundOrSwitchedOffShowsNothing) {
    AdsManager& ads = StartManager();
    AddScripted(ads, Network::GoogleAdmob, "admob");
    ShowAdOnAppResume& resume = StartResume();
    // Pausing, and losing and regaining focus while still paused, must not count as a return; only
    // the end of the pause does.
    engineRun->SetPaused(true);
    engineRun->SetFocused(false);
    engineRun->SetFocused(true);
    Tick();
    EXPECT_TRUE(calls.empty());

    engineRun->SetPaused(false);
    // There is no tick between ending the pause and this check, so the advert has to be asked for
    // within the SetPaused call itself.
    EXPECT_EQ(Count(calls, "admob.ShowAppOpenAd"), 1);
    // One switch belongs to the component and the other is static; either one alone is enough to
    // stop the advert. Each is turned on again at the end of its pass, so the second is tested by
    // itself and the static one does not stay off for later tests.
    for (bool* off : {&resume.showAdOnResume, &ShowAdOnAppResume::overrideShowAdOnResume}) {
        *off = false;
        calls.clear();
        LeaveAndReturn();
        EXPECT_TRUE(calls.empty());
        *off = true;
    }
}

TEST_F(AppResumeTest, WithoutABannerTheAdvertShowsAndNoBannerComesBack) {
    AdsManager& ads = StartManager();
    ScriptedNetwork& admob = AddScripted(ads, Network::GoogleAdmob, "admob");
    // With hold set, the network keeps the answer in heldBool, so the advert stays open until the
    // test calls it.
    admob.hold = true;
    StartResume();
    LeaveAndReturn();
    EXPECT_EQ(calls, (Calls{"admob.ShowAppOpenAd"}));
    ASSERT_TRUE(admob.heldBool);
    // The callback is moved out of heldBool before it runs, so an answer that the network holds
    // during the call is not wiped afterwards.
    std::exchange(admob.heldBool, {})(true);  // the app-open advert closes
    Advance(0.2);
    // The next app-open advert is asked for; no banner is put up.
    EXPECT_EQ(calls, (Calls{"admob.ShowAppOpenAd", "admob.RequestAppOpenAd"}));
    EXPECT_FALSE(ads.IsShowingBanner());
    EXPECT_EQ(admob.hides, 0);
}

TEST_F(AppResumeTest, TheBannerGoesForTheAdvertAndComesBackWhereItWas) {
    AdsManager& ads = StartManager();
    ScriptedNetwork& admob = AddScripted(ads, Network::GoogleAdmob, "admob");
    admob.boolAnswer = true;
    ShowAdOnAppResume& resume = StartResume();
    ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50, BannerTransform{AdPosition::Top},
                   nullptr);
    Advance(0.5);
    ASSERT_TRUE(ads.IsShowingBanner());
    // Dropping the calls made while the banner was set up lets the comparisons below cover the
    // resume alone, in exact order.
    calls.clear();
    admob.hold = true;

    LeaveAndReturn();
    EXPECT_EQ(calls, (Calls{"admob.ShowAppOpenAd"}));
    EXPECT_EQ(admob.hides, 1);
    EXPECT_FALSE(ads.IsShowingBanner());
    // The placement is remembered while the advert is up, because the manager itself no longer
    // reports a banner at this point.
    EXPECT_EQ(resume.showingBanner, AdPlacement::GameDraw_AdaptiveBanner_50);

    // Holding ends before the advert closes, so the calls that follow the close, the banner among
    // them, are answered without further help.
    admob.hold = false;
    std::exchange(admob.heldBool, {})(true);
    Advance(0.5);
    EXPECT_EQ(calls, (Calls{"admob.ShowAppOpenAd", "admob.RequestAppOpenAd", "admob.ShowBanner"}));
    ASSERT_TRUE(ads.IsShowingBanner());
    EXPECT_EQ(*ads.CurrentShowingBanner(), AdPlacement::GameDraw_AdaptiveBanner_50);
    EXPECT_EQ(ads.CurrentShowingBannerTransform().adPosition, AdPosition::Top);
    // The remembered placement is emptied once the banner is back, so a later resume does not
    // restore it a second time.
    EXPECT_FALSE(resume.showingBanner.has_value());
}

// Over the real AdMob helper and the local network, with an app-open unit.
class AppOpenResumeTest : public AppResumeTest {
protected:
    // Set in the constructor so that the unit is in place before a test body calls StartAds.
    AppOpenResumeTest() { CustomMediation::UnitIds().appOpen = "ca-app-pub-6382077193841025/1111"; }
    int AppOpen(const std::string& event) {
        return static_cast<int>(Journal(event, "app_open").size());
    }
};

TEST_F(AppOpenResumeTest, TheFirstResumeLoadsTheAdvertAndTheNextShowsIt) {
    StartAds();
    StartResume();
    LeaveAndReturn();
    EXPECT_EQ(AppOpen("show_failed"), 1);  // none loaded yet
    ASSERT_TRUE(AdvanceUntil([&] { return AppOpen("loaded") == 1; }, 3));
    LeaveAndReturn();
    ASSERT_TRUE(AdvanceUntil([&] { return AppOpen("closed") == 1; }, 6));
    // One advert shown but two requests: the first resume found nothing loaded and led to one
    // request, and closing the shown advert led to the other.
    EXPECT_EQ(AppOpen("shown"), 1);
    // Its close asks for the next one.
    EXPECT_EQ(AppOpen("request"), 2);
}

TEST_F(AppOpenResumeTest, AReturnFromAnAdvertShowsNoAppOpenAdvert) {
    // Without this the interstitial could close on its own; the test has to choose the moment,
    // while the game is paused.
    services::MobileAds::Settings().closeByItself = false;
    AdsManager& ads = StartAds();
    StartResume();
    LeaveAndReturn();  // loads an app-open advert for later
    ASSERT_TRUE(AdvanceUntil([&] { return AppOpen("loaded") == 1; }, 3));

    std::optional<bool> loaded;
    ads.RequestInterstitialNoShow(
        AdPlacement::CompleteLevel_Interstitial, [&](bool ok) { loaded = ok; }, false);
    ASSERT_TRUE(AdvanceUntil([&] { return loaded.has_value(); }, 2));
    ads.ShowInterstitial(AdPlacement::CompleteLevel_Interstitial, nullptr);
    ASSERT_TRUE(AdvanceUntil([&] { return AdMob().showingAds; }, 2));

    // The player taps the advert and leaves for its page; the advert is gone by the time the
    // game comes back.
    engineRun->SetPaused(true);
    services::AdNetwork::Current()->advert()->Close();
    // Waiting here makes sure the helper no longer reports an advert when the pause ends. The
    // resume therefore cannot rely on that flag at the moment of return to learn that the player
    // left from an advert.
    ASSERT_TRUE(AdvanceUntil([&] { return !AdMob().showingAds; }, 2));
    engineRun->SetPaused(false);
    Advance(0.5);
    // The single failure is the one from the first resume. An app-open advert is loaded by now, so
    // an attempt on this return would have appeared as "shown"; both counts staying put means no
    // attempt was made.
    EXPECT_EQ(AppOpen("show_failed"), 1);
    EXPECT_EQ(AppOpen("shown"), 0);
    // Coming back to the game itself shows it.
    LeaveAndReturn();
    EXPECT_TRUE(AdvanceUntil([&] { return AppOpen("shown") == 1; }, 2));
}

}  // namespace
