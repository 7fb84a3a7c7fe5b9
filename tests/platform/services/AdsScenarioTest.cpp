/*
 * Checks where the local ad network's behaviour comes from: built-in names, JSON text, or a
 * command-style value that may be either a name or a file path. Each route yields a scenario that
 * is indexed by kind of advert, or nothing. The two routes that read JSON also fill in an error
 * text, and the tests match parts of it, so a reworded message has to keep those parts.
 */
#include "platform/services/AdsScenario.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "support/TempDir.h"

namespace {

using services::AdKind;

TEST(AdsScenario, NamedScenarios) {
    const auto fill = services::NamedAdsScenario("fill");
    ASSERT_TRUE(fill);
    EXPECT_EQ((*fill)[AdKind::Rewarded].fillRate, 1);
    EXPECT_LT((*fill)[AdKind::Banner].latencyMax, 1);
    EXPECT_EQ((*services::NamedAdsScenario("nofill"))[AdKind::Interstitial].fillRate, 0);
    // Slow answers come after the ad helper's 12-second time-outs.
    EXPECT_GT((*services::NamedAdsScenario("slow"))[AdKind::AppOpen].latencyMin, 12);
    EXPECT_FALSE((*services::NamedAdsScenario("never"))[AdKind::Banner].answers);
    // Flaky has to lie strictly between always and never filling, and must also fail at times;
    // otherwise it would be the same as one of the steadier scenarios.
    const auto flaky = services::NamedAdsScenario("flaky");
    EXPECT_GT((*flaky)[AdKind::Rewarded].fillRate, 0);
    EXPECT_LT((*flaky)[AdKind::Rewarded].fillRate, 1);
    EXPECT_GT((*flaky)[AdKind::Rewarded].failureRate, 0);
    // Names are matched with their case, so "Fill" is unknown.
    EXPECT_FALSE(services::NamedAdsScenario("Fill"));
}

TEST(AdsScenario, FileKindsOverrideTheDefaultMemberByMember) {
    std::string error;
    // Each kind starts as a copy of "default" and changes only the members it names. Banner and
    // rewarded interstitial are not mentioned, so they equal the default.
    const auto scenario = services::ParseAdsScenario(R"({
        "seed": 7,
        "default": {"fill_rate": 0.8, "latency": [0.2, 2], "failure_rate": 0.1},
        "interstitial": {"fill_rate": 0},
        "rewarded": {"latency": "never"},
        "app_open": {"latency": 3}})",
                                                     error);
    ASSERT_TRUE(scenario) << error;
    EXPECT_EQ(scenario->seed, 7u);
    // The values are fill rate, least and greatest latency, whether it answers, and failure rate.
    const services::AdKindBehaviour base{0.8, 0.2, 2, true, 0.1};
    EXPECT_EQ((*scenario)[AdKind::Banner], base);
    EXPECT_EQ((*scenario)[AdKind::RewardedInterstitial], base);
    EXPECT_EQ((*scenario)[AdKind::Interstitial], (services::AdKindBehaviour{0, 0.2, 2, true, 0.1}));
    // A latency of "never" switches answers off and leaves the inherited fill rate of 0.8 alone.
    EXPECT_FALSE((*scenario)[AdKind::Rewarded].answers);
    EXPECT_EQ((*scenario)[AdKind::Rewarded].fillRate, 0.8);
    // A single latency number sets both ends of the range, so 3 becomes 3 to 3.
    EXPECT_EQ((*scenario)[AdKind::AppOpen], (services::AdKindBehaviour{0.8, 3, 3, true, 0.1}));
}

TEST(AdsScenario, FilesThatAreNotScenariosAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    };
    // Each text has one fault. Unknown members are refused too, so a misspelt setting such as
    // "fill" is reported and not silently ignored. Text that is cut short gets the same reason as
    // a well-formed array.
    const Case cases[] = {
        {"[1, 2]", "not a JSON object"},
        {"{\"seed\": 1", "not a JSON object"},
        {R"({"seed": -1})", "\"seed\" must be a whole number"},
        {R"({"popup": {}})", "\"popup\" is not seed, default or a kind of advert"},
        {R"({"banner": 1})", "\"banner\" must be an object"},
        {R"({"banner": {"fill_rate": 1.5}})", "\"banner\".fill_rate must be a number from 0 to 1"},
        {R"({"default": {"failure_rate": "half"}})", "\"default\".failure_rate must be a number"},
        {R"({"rewarded": {"latency": [3, 1]}})", "\"rewarded\".latency must be seconds"},
        {R"({"rewarded": {"latency": -1}})", "\"rewarded\".latency must be seconds"},
        {R"({"rewarded": {"latency": "soon"}})", "\"rewarded\".latency must be seconds"},
        {R"({"banner": {"fill": 1}})", "\"banner\".fill is not a setting"},
        {R"({"banner": {"latency": [[[[[1]]]]]}})", "nested deeper than 4 levels"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(services::ParseAdsScenario(c.json, error)) << c.json;
        // The reason is looked for inside the error, which leaves room for more detail around it.
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " -> " << error;
    }
}

TEST(AdsScenario, LoadsANameOrAFile) {
    testing_support::TempDir dir;
    const auto path = dir.path() / "ads.json";
    std::ofstream(path) << R"({"seed": 3, "banner": {"fill_rate": 0.5}})";
    std::string error;
    const auto scenario = services::LoadAdsScenario(path.string(), error);
    ASSERT_TRUE(scenario) << error;
    EXPECT_EQ(scenario->seed, 3u);
    EXPECT_EQ(services::LoadAdsScenario("never", error)->name, "never");

    // A path that cannot be found is also not a known name, so the error lists the names that
    // would have worked.
    EXPECT_FALSE(services::LoadAdsScenario((dir.path() / "missing.json").string(), error));
    EXPECT_NE(error.find("not fill, nofill, slow, never or flaky"), std::string::npos) << error;
    // One byte over the limit. Spaces alone are not valid JSON either, so the check on the message
    // shows that the size was the reason for refusal.
    std::ofstream(path, std::ios::trunc) << std::string(services::MAX_SCENARIO_FILE_BYTES + 1, ' ');
    EXPECT_FALSE(services::LoadAdsScenario(path.string(), error));
    EXPECT_NE(error.find("larger than"), std::string::npos) << error;
}

}  // namespace
