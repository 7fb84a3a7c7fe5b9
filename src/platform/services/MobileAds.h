#pragma once
// The local stand-in for the mobile ads SDK: banners, interstitials, rewarded adverts, rewarded
// interstitials and app-open adverts, served by a simulated ad network (AdNetwork.h) whose
// behaviour the run's scenario sets (AdsScenario.h).
//
// Call everything here on the main thread. Like the real SDK, it answers on its own worker
// thread: every event below and every load callback is raised there, after the network's
// latency, so a caller must hand them to the main thread itself. A shown full-screen advert is
// a real screen over the game (a "Test advert" card with a countdown and a close button); a
// loaded banner is a strip at its screen position. A rewarded advert grants its reward only when
// its countdown has run out; closed sooner, it closes without one.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/services/AdsScenario.h"

namespace services {

struct AdError {
    int code = 0;
    std::string message;
    std::string domain = "com.quillora.localads";
};

// Error codes of the local network.
inline constexpr int AD_ERROR_INTERNAL = 0;
inline constexpr int AD_ERROR_NO_FILL = 3;
inline constexpr int AD_ERROR_NOT_READY = 4;
inline constexpr int AD_ERROR_ALREADY_SHOWING = 5;

enum class AdValuePrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };
const char* ToString(AdValuePrecision precision);

// What an impression earned, in micros of the currency.
struct AdValue {
    std::string currencyCode = "USD";
    AdValuePrecision precision = AdValuePrecision::Estimated;
    std::int64_t value = 0;
};

struct AdReward {
    std::string type = "reward";
    double amount = 1;
};

// Density-independent pixels (160 per inch).
struct AdSize {
    int width = 320;
    int height = 50;
    bool operator==(const AdSize&) const = default;

    static AdSize Banner() { return {}; }
    // The anchored adaptive banner for a width: 50 dp per 320 dp of width, never below 50 dp,
    // never above 90 dp or 15% of the screen's height.
    static AdSize AnchoredAdaptive(int widthDp);
    // The same at the screen's full width.
    static AdSize FullWidthAnchoredAdaptive();
};

// Where a banner sits; the numbers are the SDK's.
enum class AdScreenPosition : int {
    Top = 0,
    Bottom = 1,
    TopLeft = 2,
    TopRight = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Center = 6
};

enum class ScreenOrientation { Portrait, Landscape };

struct MobileAdsSettings {
    AdsScenario scenario;
    // Headless runs: a shown advert closes by itself once its countdown has run out. In a
    // window the player closes it.
    bool closeByItself = true;
    double fullScreenSeconds = 3;  // countdown of interstitials and app-open adverts
    double rewardedSeconds = 5;    // countdown a rewarded advert must be watched for
    double bannerRefreshSeconds = 60;
};

namespace MobileAds {
// Read when the network starts, on its first use in a run.
MobileAdsSettings& Settings();
// `done` gets the adapters' status text, on the worker.
void Initialize(std::function<void(const std::string& status)> done);
}  // namespace MobileAds

// The part shared by the full-screen kinds. After Destroy() none of its events is raised.
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    AdKind kind() const { return m_kind; }
    const std::string& unitId() const { return m_unitId; }
    // Loaded and neither shown nor destroyed yet: an advert shows once.
    bool IsLoaded() const { return m_state.load() == State::Loaded; }
    bool isDestroyed() const { return m_state.load() == State::Destroyed; }
    void Destroy() { m_state.store(State::Destroyed); }

    engine::Event<> OnAdLoaded;
    engine::Event<const AdError&> OnAdFailedToLoad;
    engine::Event<> OnAdOpening;  // on screen (presented)
    engine::Event<> OnAdDidRecordImpression;
    engine::Event<const AdValue&> OnPaidEvent;
    engine::Event<const AdReward&> OnUserEarnedReward;
    engine::Event<> OnAdClosed;  // off screen again (dismissed)
    engine::Event<const AdError&> OnAdFailedToShow;

protected:
    enum class State { Idle, Loading, Loaded, Shown, Destroyed };
    using LoadAnswer = std::function<void(std::optional<AdError>)>;

    FullScreenAd(AdKind kind, std::string unitId) : m_kind(kind), m_unitId(std::move(unitId)) {}
    // The answer runs on the worker, unless the advert was destroyed (or freed) meanwhile. A
    // load while one is under way, or of a loaded advert, is ignored.
    void StartLoad(LoadAnswer answer);
    // The load events are the answer.
    void StartLoad();
    // Raises the events of one showing; `onEarned` also learns of the reward. The network
    // keeps the advert alive while it is on screen.
    void StartShow(std::function<void(const AdReward&)> onEarned = {});

private:
    AdKind m_kind;
    std::string m_unitId;
    std::atomic<State> m_state{State::Idle};
};

class InterstitialAd : public FullScreenAd {
public:
    static std::shared_ptr<InterstitialAd> Create(std::string unitId);
    void LoadAd() { StartLoad(); }
    void Show() { StartShow(); }

private:
    using FullScreenAd::FullScreenAd;
};

class RewardedAd : public FullScreenAd {
public:
    static std::shared_ptr<RewardedAd> Create(std::string unitId);
    void LoadAd() { StartLoad(); }
    void Show() { StartShow(); }

private:
    using FullScreenAd::FullScreenAd;
};

class RewardedInterstitialAd : public FullScreenAd {
public:
    // The advert, or null and the error; on the worker.
    using LoadCallback =
        std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
    static void Load(std::string unitId, LoadCallback callback);
    void Show(std::function<void(const AdReward&)> onUserEarnedReward) {
        StartShow(std::move(onUserEarnedReward));
    }

private:
    using FullScreenAd::FullScreenAd;
};

class AppOpenAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;
    static void Load(std::string unitId, ScreenOrientation orientation, LoadCallback callback);
    void Show() { StartShow(); }

private:
    using FullScreenAd::FullScreenAd;
};

// A banner: shown as soon as it has loaded unless hidden; it reloads (refreshes) now and then,
// raising OnBannerAdLoaded each time a refresh fills (one that does not keep the advert).
class BannerView {
public:
    static std::shared_ptr<BannerView> Create(std::string unitId, AdSize size,
                                              AdScreenPosition position);
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void LoadAd();
    void Show() { m_visible.store(true); }
    void Hide() { m_visible.store(false); }
    void SetPosition(AdScreenPosition position) { m_position.store(position); }
    void Destroy() { m_destroyed.store(true); }

    const std::string& unitId() const { return m_unitId; }
    AdSize size() const { return m_size; }
    AdScreenPosition position() const { return m_position.load(); }
    bool IsLoaded() const { return m_loaded.load(); }
    bool isVisible() const { return m_visible.load(); }
    bool isDestroyed() const { return m_destroyed.load(); }

    engine::Event<> OnBannerAdLoaded;
    engine::Event<const AdError&> OnBannerAdLoadFailed;

private:
    BannerView(std::string unitId, AdSize size, AdScreenPosition position)
        : m_unitId(std::move(unitId)), m_size(size), m_position(position) {}

    std::weak_ptr<BannerView> m_self;
    std::string m_unitId;
    AdSize m_size;
    std::atomic<AdScreenPosition> m_position;
    std::atomic<bool> m_loading{false};
    std::atomic<bool> m_loaded{false};
    std::atomic<bool> m_visible{true};
    std::atomic<bool> m_destroyed{false};
};

}  // namespace services
