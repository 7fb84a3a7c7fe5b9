/*
 * Follows advert events and errors from the ads manager into the recorded analytics file. A
 * listener component turns each one into an event named after the step and the placement, such as
 * AdmobOpen_2, and the tests read those records back. The fixture must start Firebase, the ads and
 * the listener before a test raises anything. Names and messages both have to fit in forty
 * characters, but a name keeps its end while a message keeps its beginning.
 */
#include "ads/HandleAdsManagerMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsRun.h"
#include "platform/engine/Application.h"

namespace {

using engine::LogType;

// The advert events reach analytics from a live reporter over the real AdMob helper.
class AdsMessagesTest : public AdsRun {
protected:
    // The scenario decides how the local ad network answers: "fill" delivers adverts and "nofill"
    // makes loads fail.
    AdsManager& StartReporting(const std::string& scenario) {
        StartFirebase();
        AdsManager& ads = StartAds(scenario);
        CreateObject("HandleAdsManagerMessage").AddComponent<HandleAdsManagerMessage>();
        Tick();  // it starts listening
        return ads;
    }
    // The recorded events whose name starts with `prefix`, in order.
    std::vector<nlohmann::json> Events(const std::string& prefix) {
        // Reads everything recorded so far in the test, so callers that raise events repeatedly
        // must pick the newest or skip the earlier ones.
        std::vector<nlohmann::json> found;
        for (auto& record : Records(services::Recorder::ANALYTICS_FILE, "event"))
            if (record["name"].get<std::string>().rfind(prefix, 0) == 0) found.push_back(record);
        return found;
    }
    std::vector<std::string> EventNames(const std::string& prefix) {
        std::vector<std::string> names;
        for (auto& record : Events(prefix)) names.push_back(record["name"]);
        return names;
    }
    static std::string StringParam(const nlohmann::json& event, const std::string& name) {
        for (auto& param : event["params"])
            if (param["name"] == name && param["type"] == "string") return param["value"];
        return "<none>";
    }
};

TEST(AdsErrorEventName, IsAValidAnalyticsNameForAnyPlacementText) {
    struct Case {
        std::string placement, expected;
    };
    // The prefix takes 9 of the 40 characters, leaving 31. The unit id has 38, so its first 7,
    // "ca-app-", are dropped and the result is exactly 40 long. Replacement works on bytes: "é" is
    // two bytes in UTF-8, so with the space before it three underscores follow "id". Empty text
    // leaves the bare prefix.
    const Case cases[] = {
        {"3", "AdsError_3"},
        {"1005", "AdsError_1005"},
        // A unit id: its dash and slash go, and the end with the unit number is what fits.
        {"ca-app-pub-6382077193841025/1234567890", "AdsError_pub_6382077193841025_1234567890"},
        {"unit id é", "AdsError_unit_id___"},
        {"", "AdsError_"},
    };
    engine::Application::OverrideDevelopmentBuild(true);
    for (const Case& c : cases) {
        const std::string name = HandleAdsManagerMessage::ErrorEventName(c.placement);
        EXPECT_EQ(name, c.expected) << c.placement;
        EXPECT_LE(name.size(), 40u) << c.placement;
        EXPECT_TRUE(FirebaseManager::CheckEventNameValid(name, "message")) << c.placement;
    }
    // Two unit numbers stay two events.
    EXPECT_NE(HandleAdsManagerMessage::ErrorEventName("ca-app-pub-6382077193841025/1111111111"),
              HandleAdsManagerMessage::ErrorEventName("ca-app-pub-6382077193841025/2222222222"));
}

TEST_F(AdsMessagesTest, AnErrorMessageIsCutToFortyCharactersWithAWarning) {
    StartReporting("fill");
    struct Case {
        std::string message, logged;
        bool warned;
    };
    const std::string forty(40, 'x');
    // Built in a loop because the repeating string constructor takes a single char, and this
    // letter needs two.
    const std::string accents40 = [] {
        std::string s;
        for (int i = 0; i < 40; ++i) s += "é";
        return s;
    }();
    const Case cases[] = {
        {forty + "abcde", forty, true},
        {forty, forty, false},
        {"", "", false},
        // Characters, not bytes: 80 bytes of 40 accented letters are whole.
        {accents40, accents40, false},
        {accents40 + "é", accents40, true},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a warning from an earlier message is not counted again.
        ClearLogs();
        AdsManager::LogError(c.message, "4");
        auto events = Events("AdsError_4");
        ASSERT_FALSE(events.empty());
        // Events of earlier cases are still in the file, so the last one belongs to this message.
        EXPECT_EQ(StringParam(events.back(), "message"), c.logged) << c.message;
        EXPECT_EQ(CountLines(LogType::Warning, HandleAdsManagerMessage::LONG_MESSAGE_WARNING),
                  c.warned ? 1 : 0)
            << c.message;
    }
}

TEST_F(AdsMessagesTest, ShownAdvertsReportEveryStepUnderTheirPlacement) {
    AdsManager& ads = StartReporting("fill");
    std::optional<bool> loaded, closed;
    // Loading and showing are separate requests, so the show starts only after the load has
    // reported back.
    ads.RequestInterstitialNoShow(
        AdPlacement::CompleteLevel_Interstitial, [&](bool ok) { loaded = ok; }, false);
    ASSERT_TRUE(AdvanceUntil([&] { return loaded.has_value(); }, 2));
    ads.ShowInterstitial(AdPlacement::CompleteLevel_Interstitial, [&](bool ok) { closed = ok; });
    ASSERT_TRUE(AdvanceUntil([&] { return closed.has_value(); }, 6));
    // The whole list is compared, so order matters and an extra event would fail. The 2 is the
    // number of the placement requested above.
    EXPECT_EQ(EventNames("Admob"),
              (std::vector<std::string>{"AdmobLoaded_2", "AdmobOpen_2", "AdmobImpression_2",
                                        "AdmobPaid_2", "AdmobClosed_2"}));

    std::optional<RewardResult> reward;
    AdsManager::Reward(AdPlacement::ClickButtonSkip_Rewarded,
                       [&](const RewardResult& r) { reward = r; });
    ASSERT_TRUE(AdvanceUntil([&] { return reward.has_value(); }, 10));
    ASSERT_TRUE(reward->IsFinished());
    const auto names = EventNames("Admob");
    // Skips the five interstitial events already checked above; this offset depends on that exact
    // count.
    const std::vector<std::string> rewarded(names.begin() + 5, names.end());
    // Only presence is checked here, so the order of the rewarded steps and any further events are
    // left open.
    for (const char* expected : {"AdmobLoaded_3", "AdmobOpen_3", "AdmobImpression_3", "AdmobPaid_3",
                                 "AdmobUserEarnReward_3", "AdmobClosed_3"})
        EXPECT_NE(std::find(rewarded.begin(), rewarded.end(), expected), rewarded.end())
            << expected;

    // A paid event carries what the advert earned.
    const nlohmann::json paid = Events("AdmobPaid_2").at(0);
    ASSERT_EQ(paid["params"].size(), 3u);
    EXPECT_EQ(StringParam(paid, "currency_code"), "USD");
    EXPECT_EQ(StringParam(paid, "precision"), "Estimated");
    EXPECT_EQ(paid["params"][2]["name"], "value");
    // The amount is sent as an int, so StringParam could not read it and the third parameter is
    // checked by position.
    EXPECT_EQ(paid["params"][2]["type"], "int");
    // No advert step breaks the naming rules.
    EXPECT_EQ(CountLogs(LogType::Exception, "contains invalid characters"), 0);
}

TEST_F(AdsMessagesTest, FailedLoadsReportTheNetworksMessage) {
    StartReporting("nofill");
    std::optional<RewardResult> reward;
    AdsManager::Reward(AdPlacement::Getmorehint_Rewarded,
                       [&](const RewardResult& r) { reward = r; });
    // The limit of 14 lies above the load time-out of 12 set by the fixture, leaving room for a
    // request that ends only by timing out.
    ASSERT_TRUE(AdvanceUntil([&] { return reward.has_value(); }, 14));
    EXPECT_EQ(reward->type, RewardResult::Type::LoadFailed);
    // Each preload that found no advert, with the network's reason.
    auto preloads = Events("AdmobFailLoad_");
    // The number of preload attempts is left open; at least one is needed, or the loop below would
    // check nothing.
    ASSERT_FALSE(preloads.empty());
    for (const auto& event : preloads) {
        EXPECT_EQ(event["name"], "AdmobFailLoad_4");
        EXPECT_NE(StringParam(event, "message"), "<none>");
        EXPECT_FALSE(StringParam(event, "message").empty());
    }
    // The request's own failure, once, under the placement number.
    auto failure = Events("AdsError_");
    ASSERT_EQ(failure.size(), 1u);
    EXPECT_EQ(failure[0]["name"], "AdsError_4");
    // The event carries the caller's own failure message after the forty-character cut. `substr`
    // counts bytes, so the two agree only as long as the start of the message is plain ASCII.
    EXPECT_EQ(StringParam(failure[0], "message"), reward->message.substr(0, 40));
}

}  // namespace
