#pragma once
// The simulated ad network behind MobileAds.h, on a persistent object "MobileAds" made on first
// use. On the main thread it decides each load's outcome from the scenario, keeps the answers
// until their latency (real time: the game's time scale never holds an advert up) has passed,
// puts the adverts and banners on screen and counts an advert's countdown. Everything the SDK
// tells its callers runs on the network's worker thread, in the order it was due. Destroying
// the object stops the worker, so no answer outlives the run.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/services/MobileAds.h"

namespace services {

class TestAdvert;
class BannerStrip;

class AdNetwork : public engine::Component {
public:
    static constexpr const char* OBJECT_NAME = "MobileAds";

    // Main thread. Makes the network (reading MobileAds::Settings()) when there is none.
    static AdNetwork& Instance();
    static AdNetwork* Current();

    using LoadAnswer = std::function<void(std::optional<AdError>)>;
    // Draws the load's outcome and runs `answer` on the worker once its latency has passed
    // (never, when the scenario's loads of this kind never answer).
    void Load(AdKind kind, LoadAnswer answer);
    // Runs `action` on the worker after `delaySeconds` of real time.
    void Deliver(std::function<void()> action, double delaySeconds = 0);

    // What one showing tells its advert, each on the worker.
    struct ShowHandlers {
        std::function<void()> opened, impression, closed;
        std::function<void(const AdValue&)> paid;
        std::function<void(const AdReward&)> earned;
        std::function<void(const AdError&)> failed;
    };
    // Puts an advert of this kind on screen, unless one is already there or the scenario
    // makes this show fail.
    void Show(AdKind kind, const std::string& unitId, ShowHandlers handlers);
    // Draws the banner while it is loaded, visible and not destroyed, and refreshes it.
    void Track(std::weak_ptr<BannerView> banner);

    const AdsScenario& scenario() const { return m_settings.scenario; }
    const MobileAdsSettings& settings() const { return m_settings; }
    // Real seconds since start, as this frame saw them.
    double Now() const;
    // The advert on screen, or null.
    TestAdvert* advert() const { return m_advert.get(); }
    // Banner strips on screen now.
    std::vector<BannerStrip*> bannerStrips() const;

    // What the worker has been handed and has not finished; tests wait for it to drain.
    std::size_t WorkerBacklog() const;
    // Returns once the worker has nothing left to hand over, or after `limit`.
    void WaitForWorker(std::chrono::milliseconds limit) const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Scheduled {
        double due = 0;
        std::uint64_t order = 0;
        std::function<void()> action;
    };
    struct TrackedBanner {
        std::weak_ptr<BannerView> banner;
        engine::Ref<BannerStrip> strip;
        double nextRefresh = -1;  // set once it has loaded
        bool placed = false;      // its strip has been placed and announced
    };

    void StartWorker();
    void StopWorker();
    void Post(std::function<void()> action);
    void RunDue();
    void UpdateBanners();
    void RefreshBanner(TrackedBanner& tracked);
    void OnAdvertClosed(bool watched);
    double Draw();  // 0..1

    MobileAdsSettings m_settings;
    std::mt19937_64 m_random;
    std::vector<Scheduled> m_scheduled;
    std::uint64_t m_nextOrder = 0;
    std::vector<TrackedBanner> m_banners;
    engine::Ref<TestAdvert> m_advert;
    ShowHandlers m_advertHandlers;

    mutable std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::deque<std::function<void()>> m_work;
    std::size_t m_running = 0;
    std::jthread m_worker;
};

}  // namespace services
