/*
 * Checks how a forced loss of network and the remote "require_internet" flag combine.
 * InternetReachable follows the network, while InternetReachableOptional reports a missing network
 * only if a fetched document set the flag to "true".
 */
#include "diagnostics/InternetCheck.h"

#include <gtest/gtest.h>

#include "ads/RemoteConfigRun.h"
#include "platform/device/Reachability.h"

namespace {

using InternetCheckTest = RemoteConfigRun;

TEST_F(InternetCheckTest, WithoutNetworkOnlyTheRemoteFlagMakesItMatter) {
    struct Case {
        const char* document;  // null: no fetch at all
        bool optionalReachable;
    };
    for (const Case& c : {Case{nullptr, true}, Case{R"({"require_internet": "false"})", true},
                          Case{R"({})", true}, Case{R"({"require_internet": "true"})", false}}) {
        Relaunch();
        // The fetch has to run online, since an offline one fails and would leave the flag unset;
        // the network is cut afterwards.
        device::SetForcedOffline(false);
        if (c.document) {
            UseDocument(c.document);
            StartAndFetch();
        }
        device::SetForcedOffline(true);
        EXPECT_FALSE(InternetCheck::InternetReachable());
        EXPECT_EQ(InternetCheck::InternetReachableOptional(), c.optionalReachable)
            << (c.document ? c.document : "no fetch");
    }
}

TEST_F(InternetCheckTest, OfflineFetchesFail) {
    device::SetForcedOffline(true);
    UseDocument(R"({"require_internet": "true"})");
    StartAndFetch();
    EXPECT_EQ(CountLogs(engine::LogType::Log, "Fetch async failed"), 1);
    // The document demands internet but never arrived, so its flag has no effect.
    EXPECT_TRUE(InternetCheck::InternetReachableOptional());
}

}  // namespace
