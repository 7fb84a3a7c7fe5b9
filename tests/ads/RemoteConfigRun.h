#pragma once
// A run with the analytics facade and the remote-configuration helper, whose remote document
// is a file in the test's data folder unless a test points the source elsewhere.
#include <fstream>
#include <string>

#include "ads/FirebaseRemoteConfigHelper.h"
#include "ads/RemoteConfigAdsPlacement.h"
#include "platform/engine/Application.h"
#include "platform/services/RemoteConfig.h"
#include "platform/services/ServiceRun.h"

class RemoteConfigRun : public ServiceRun {
public:
    RemoteConfigRun() {
        // Every launch fetches, whichever kind of build runs the tests; the cache of release
        // builds is tested on its own.
        engine::Application::OverrideDevelopmentBuild(true);
        UseDocument("{}");
    }

    std::string DocumentPath() const { return (dataDir / "remote.json").string(); }

    void UseDocument(const std::string& text) {
        std::ofstream(DocumentPath(), std::ios::trunc) << text;
        services::RemoteConfig::Settings().source = DocumentPath();
    }

    void StartServices() {
        CreateObject("FirebaseManager").AddComponent<FirebaseManager>();
        CreateObject("FirebaseRemoteConfigHelper").AddComponent<FirebaseRemoteConfigHelper>();
    }

    int FetchesFinished() {
        return CountLogs(engine::LogType::Log, "Fetch async done") +
               CountLogs(engine::LogType::Log, "Fetch async failed");
    }

    // Starts the services and steps until the run's fetch has finished, one way or the other.
    void StartAndFetch() {
        const int before = FetchesFinished();
        StartServices();
        ASSERT_TRUE(StepUntil([this, before] { return FetchesFinished() > before; }));
    }
};
