#pragma once
// A run with the local ad network: the services' run (fresh data folder, manual clock, log
// captured) stepped in frames of 1/60 s. After each frame the test waits, in wall-clock time
// and bounded, until the network's worker has handed on what fell due, so its answers reach the
// main thread on the next frame, every time.
#include <chrono>
#include <cmath>
#include <functional>
#include <string>
#include <thread>

#include "platform/device/Reachability.h"
#include "platform/services/AdNetwork.h"
#include "platform/services/MobileAds.h"
#include "platform/services/ServiceRun.h"

class AdNetworkRun : public ServiceRun {
protected:
    static constexpr double FRAME_SECONDS = 1.0 / 60;

    AdNetworkRun() {
        services::MobileAds::Settings() = {};
        device::SetForcedOffline(false);
    }

    // The network for a named scenario (fill, nofill, slow, never, flaky).
    services::AdNetwork& StartNetwork(const std::string& scenario = "fill") {
        services::MobileAds::Settings().scenario = *services::NamedAdsScenario(scenario);
        return services::AdNetwork::Instance();
    }
    services::AdNetwork& StartNetwork(const services::AdsScenario& scenario) {
        services::MobileAds::Settings().scenario = scenario;
        return services::AdNetwork::Instance();
    }

    void Tick() {
        clock.AdvanceSeconds(FRAME_SECONDS);
        engineRun->Frame();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (auto* network = services::AdNetwork::Current()) {
            if (network->WorkerBacklog() == 0 || std::chrono::steady_clock::now() > deadline) break;
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    }
    void Advance(double seconds) {
        for (long i = std::lround(seconds / FRAME_SECONDS); i > 0; --i) Tick();
    }
    // Frames until `done` holds; false when it still does not after `seconds` of the clock.
    bool AdvanceUntil(const std::function<bool()>& done, double seconds) {
        for (long i = std::lround(seconds / FRAME_SECONDS); i > 0; --i) {
            if (done()) return true;
            Tick();
        }
        return done();
    }
    double Now() const { return engineRun->time().realtimeSinceStartup; }
};
