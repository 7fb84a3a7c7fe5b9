/*
 * Checks how a JSON text held by the remote-configuration service becomes two lookups on
 * AdsManager: whether a placement is hidden, and in which order ad networks are tried for it. Some
 * tests hand the text straight to the component through SetUpOn, while the others start the
 * services and let a finished fetch bring it in. Text that yields no usable configuration must
 * leave both lookups unset, with an error in the log. The lookups are static and outlive the
 * component that set them, so the fixture clears them before each test.
 */
#include "ads/RemoteConfigAdsPlacement.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/RemoteConfigRun.h"

namespace {

using engine::LogType;
using Network = CustomMediation::AD_NETWORK;
using Priority = std::optional<std::vector<Network>>;

const std::string NO_CONFIG = "RemoteConfigAdsPlacement: ads_placement_config is null";

class RemoteConfigAdsPlacementTest : public RemoteConfigRun {
protected:
    // A lookup left behind by an earlier test would still be set here, and the checks for an unset
    // lookup would then report on the wrong test.
    RemoteConfigAdsPlacementTest() {
        AdsManager::configPlacementHideAds = nullptr;
        AdsManager::configPlacementAdsNetworkPriority = nullptr;
    }

    // Sets the placement up on `json` as the service's value of the key, without a fetch.
    RemoteConfigAdsPlacement& SetUpOn(const std::string& json) {
        auto& placement =
            CreateObject("RemoteConfigAdsPlacement").AddComponent<RemoteConfigAdsPlacement>();
        // No helper component is created on this path, so the flag is raised by hand before the
        // setup runs.
        FirebaseRemoteConfigHelper::initSuccess = true;
        services::RemoteConfig::DefaultInstance().SetDefaults(
            {{placement.adsPlacementConfigKey, json}});
        placement.SetupRemoteConfig(nullptr, true);
        return placement;
    }
};

TEST_F(RemoteConfigAdsPlacementTest, LookupsFollowTheRecordsOfTheLastMember) {
    // Member names are not sorted: "a" comes last in the document and is the one used.
    SetUpOn(R"({"z": [{"placementID": 1, "show": true, "priority": [1]}],
                "a": [{"placementID": 1, "show": false, "priority": [3, 2]},
                      {"placementID": 3, "show": true, "priority": []},
                      {"placementID": 1005, "show": true, "priority": [3]}]})");
    ASSERT_TRUE(AdsManager::configPlacementHideAds);
    ASSERT_TRUE(AdsManager::configPlacementAdsNetworkPriority);

    struct Case {
        AdPlacement::Type placement;
        bool hidden;
        Priority priority;
    };
    // The record holds "show" while the lookup answers "hidden", so the value is inverted.
    // Placement 1 has show false in "a" and gives hidden true, with priority [3, 2] read in that
    // order as GoogleAdmob, then FAN. Had "z" been used, it would be shown with priority [1]. An
    // empty priority list is a real answer and differs from nullopt, which means there is no
    // record.
    const std::vector<Case> cases = {
        {AdPlacement::GameDraw_AdaptiveBanner_50, true,
         std::vector<Network>{Network::GoogleAdmob, Network::FAN}},
        {AdPlacement::ClickButtonSkip_Rewarded, false, std::vector<Network>{}},  // no network
        {AdPlacement::App_Open_Ad, false, std::vector<Network>{Network::GoogleAdmob}},
        {AdPlacement::CompleteLevel_Interstitial, false, std::nullopt},  // missing: shown
    };
    for (const Case& c : cases) {
        ClearLogs();
        EXPECT_EQ(AdsManager::configPlacementHideAds(c.placement), c.hidden) << c.placement;
        EXPECT_EQ(AdsManager::configPlacementAdsNetworkPriority(c.placement), c.priority)
            << c.placement;
        const std::string number = c.placement.ToString();
        // A case without a priority is one without a record. It expects two short lines and one
        // long line; the short text is also the start of the long one, so the count of two depends
        // on comparing whole lines.
        const int missing = c.priority ? 0 : 1;
        // Both lookups write the short line; the priority lookup adds the longer one.
        EXPECT_EQ(CountLines(LogType::Error, "Config for placement " + number + " not found"),
                  2 * missing);
        EXPECT_EQ(CountLines(LogType::Error, "Config for placement " + number +
                                                 " not found. Check Firebase remote config."),
                  missing);
    }
}

TEST_F(RemoteConfigAdsPlacementTest, NoConfigurationMeansNoLookups) {
    // The texts fail at different points: nothing to parse, broken JSON, no member at all, a
    // document that is not an object, a member that holds no list, and a bare string. All must end
    // in the same state, with exactly one error.
    for (const char* json : {"", "{not json", "{}", "[]", R"({"a": 5})", R"("text")"}) {
        ClearLogs();
        auto& placement = SetUpOn(json);
        EXPECT_EQ(CountLogs(LogType::Error, NO_CONFIG), 1) << json;
        EXPECT_FALSE(AdsManager::configPlacementHideAds) << json;
        EXPECT_FALSE(AdsManager::configPlacementAdsNetworkPriority) << json;
        EXPECT_FALSE(placement.configData) << json;
    }
}

TEST_F(RemoteConfigAdsPlacementTest, DamagedRecordsAreSkippedAndDuplicatesKeepTheFirst) {
    auto& placement = SetUpOn(R"({"placements": [
        {"placementID": "1", "show": true, "priority": [3]},
        {"placementID": 2, "show": "no", "priority": [3]},
        {"placementID": 3, "show": true},
        {"placementID": 4.5, "show": true, "priority": [3]},
        {"placementID": 5, "show": true, "priority": [3, "2"]},
        {"placementID": 4, "show": false, "priority": [2]},
        {"placementID": 4, "show": true, "priority": [3]},
        7]})");
    ASSERT_TRUE(placement.configData);
    // Six entries drop out: an identifier given as text, a "show" that is not a boolean, a missing
    // priority, the fractional identifier 4.5, a priority list containing a string, and the bare
    // 7. The two records for placement 4 are left, and they make one entry.
    EXPECT_EQ(placement.configData->size(), 1u);
    EXPECT_EQ(CountLogs(LogType::Error, "skipped"), 6);
    EXPECT_EQ(CountLogs(LogType::Warning, "placement 4 is listed twice"), 1);
    // The first record for placement 4 says show false with [2], the second show true with [3].
    // Hidden together with FAN proves that the first one was kept whole.
    EXPECT_TRUE(placement.CheckHideAds(AdPlacement::Getmorehint_Rewarded));
    EXPECT_EQ(placement.GetAdsNetworkPriority(AdPlacement::Getmorehint_Rewarded),
              Priority(std::vector<Network>{Network::FAN}));
}

TEST_F(RemoteConfigAdsPlacementTest, SetsUpWhenTheFetchCompletes) {
    const nlohmann::json records = {
        {"placements", {{{"placementID", 4}, {"show", false}, {"priority", {3}}}}}};
    // The remote document maps each key to a text, so the records are dumped once to become that
    // text and the document around them is dumped again.
    UseDocument(nlohmann::json{{"ads_placement_config_2", records.dump()}}.dump());
    CreateObject("RemoteConfigAdsPlacement").AddComponent<RemoteConfigAdsPlacement>();
    StartAndFetch();
    // StartAndFetch returns as soon as the log shows a finished fetch; one more frame leaves room
    // for the component to react to it.
    Frames(1);
    ASSERT_TRUE(AdsManager::configPlacementHideAds);
    EXPECT_TRUE(AdsManager::configPlacementHideAds(AdPlacement::Getmorehint_Rewarded));
    EXPECT_EQ(CountLogs(LogType::Error, NO_CONFIG), 0);
}

TEST_F(RemoteConfigAdsPlacementTest, ADeeplyNestedValueIsRefusedOnThisLaunchAndFromTheCache) {
    // The brackets travel inside a string value, so the outer document stays shallow and only
    // parsing the value itself meets the 200000 levels.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    UseDocument(nlohmann::json{{"ads_placement_config_2", "{\"a\": " + deep + "}"}}.dump());
    for (const char* launch : {"fetched", "from the cache"}) {
        SCOPED_TRACE(launch);
        ClearLogs();
        CreateObject("RemoteConfigAdsPlacement").AddComponent<RemoteConfigAdsPlacement>();
        // On the second pass the source is not valid JSON, but StartAndFetch also accepts a failed
        // fetch as finished, so the pass goes on with the value activated before.
        StartAndFetch();
        Frames(1);
        EXPECT_EQ(CountLogs(LogType::Error, NO_CONFIG), 1);
        EXPECT_EQ(CountLogs(LogType::Warning, "nested deeper than"), 1);
        EXPECT_FALSE(AdsManager::configPlacementHideAds);
        // The next launch cannot fetch: the value activated this time is all it has.
        Relaunch();
        UseDocument("not a document");
    }
}

TEST_F(RemoteConfigAdsPlacementTest, WithoutARemoteValueTheDefaultIsEmpty) {
    CreateObject("RemoteConfigAdsPlacement").AddComponent<RemoteConfigAdsPlacement>();
    // The fixture's document is "{}", so the fetch has nothing to say about this key and the
    // registered default stays in force.
    StartAndFetch();
    Frames(1);
    // The default registered at initialisation is the empty text: no configuration.
    EXPECT_EQ(CountLogs(LogType::Error, NO_CONFIG), 1);
    EXPECT_FALSE(AdsManager::configPlacementHideAds);
}

}  // namespace
