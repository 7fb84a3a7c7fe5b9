#pragma once
// A run of the ads subsystem: the ads manager, optionally the real AdMob helper over the local
// ad network, and scripted network helpers for the mediation cases. The loading overlay's
// switch is recorded instead of reaching the screen manager.
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdMobManager.h"
#include "ads/AdsJournal.h"
#include "ads/AdsManager.h"
#include "ads/CacheAdmobAd.h"
#include "platform/services/AdNetworkRun.h"

// A network that answers as the test says: at once with the set outcome, or (with `hold`)
// only when the test answers through the kept callback; `throws` makes every request raise.
class ScriptedNetwork : public engine::Component, public IAdsNetworkHelper {
public:
    std::string name;
    std::vector<std::string>* calls = nullptr;  // "name.Operation", in call order
    std::function<void()> onCall;
    bool hold = false;
    bool throws = false;
    bool boolAnswer = false;
    RewardResult rewardAnswer{RewardResult::Type::LoadFailed, "scripted"};
    InterstitialDelegate heldBool;
    RewardDelegate heldReward;
    int hides = 0;

    void ShowBanner(AdPlacement::Type p, InterstitialDelegate done) override {
        ShowBanner(p, BannerTransform::defaultValue, std::move(done));
    }
    void ShowBanner(AdPlacement::Type, const BannerTransform&, InterstitialDelegate done) override {
        Answer("ShowBanner", std::move(done));
    }
    void HideBanner() override { ++hides; }
    void ShowInterstitial(AdPlacement::Type, InterstitialDelegate done) override {
        Answer("ShowInterstitial", std::move(done));
    }
    void RequestInterstitialNoShow(AdPlacement::Type, InterstitialDelegate done, bool) override {
        Answer("RequestInterstitialNoShow", std::move(done));
    }
    void RequestInterstitialRewardedNoShow(AdPlacement::Type, RewardDelegate done) override {
        Answer("RequestInterstitialRewardedNoShow", std::move(done));
    }
    void ShowInterstitialRewarded(AdPlacement::Type, RewardDelegate done) override {
        Answer("ShowInterstitialRewarded", std::move(done));
    }
    void Reward(AdPlacement::Type, RewardDelegate done) override {
        Answer("Reward", std::move(done));
    }
    void RequestAppOpenAd(AdPlacement::Type, InterstitialDelegate done) override {
        Answer("RequestAppOpenAd", std::move(done));
    }
    void ShowAppOpenAd(AdPlacement::Type, InterstitialDelegate done) override {
        Answer("ShowAppOpenAd", std::move(done));
    }

private:
    void Record(const std::string& operation) {
        if (calls) calls->push_back(name + "." + operation);
        if (onCall) onCall();
        if (throws) throw std::invalid_argument(name + " cannot serve this placement");
    }
    void Answer(const std::string& operation, InterstitialDelegate done) {
        Record(operation);
        if (hold)
            heldBool = std::move(done);
        else if (done)
            done(boolAnswer);
    }
    void Answer(const std::string& operation, RewardDelegate done) {
        Record(operation);
        if (hold)
            heldReward = std::move(done);
        else if (done)
            done(rewardAnswer);
    }
};

class AdsRun : public AdNetworkRun {
protected:
    using Network = CustomMediation::AD_NETWORK;
    using Type = RewardResult::Type;

    AdsRun() { ResetStatics(); }
    ~AdsRun() override {
        StopEngine();
        ResetStatics();
    }

    static void ResetStatics() {
        AdsManager::EndRun();
        CacheAdmobAd::Clear();
        CacheAdmobAd::maxCacheAdAmount = 1;
        CacheAdmobAd::sameAdTypeShareCache = true;
        CustomMediation::ResetUnitIds();
        AdMobManager::TIMEOUT_LOADAD = 12;
        AdMobManager::TIMEOUT_LOADREWARDAD = 12;
        device::SetForcedOffline(false);
    }

    // The manager with the AdMob helper over the local network in this scenario.
    AdsManager& StartAds(const std::string& scenario = "fill") {
        return StartAds(*services::NamedAdsScenario(scenario));
    }
    AdsManager& StartAds(const services::AdsScenario& scenario) {
        services::MobileAds::Settings().scenario = scenario;
        engineRun->resources().RegisterTemplate(AdsManager::ADMOB_RESOURCE,
                                                AdMobManager::BuildTemplate);
        AdsManager& manager = StartManager();
        Tick();  // the helper starts the SDK
        return manager;
    }
    // The manager alone: no network helper until the test gives it one.
    AdsManager& StartManager() {
        AdsManager& manager = AdsManager::Instance();
        AdsManager::onToggleLoading = [this](bool active) { overlay.push_back(active); };
        return manager;
    }
    AdMobManager& AdMob() { return *AdMobManager::instance(); }

    ScriptedNetwork& AddScripted(AdsManager& manager, Network network, const std::string& name) {
        auto& helper = CreateObject(name).AddComponent<ScriptedNetwork>();
        helper.name = name;
        helper.calls = &calls;
        AdsManager::HelperRef ref(&helper);
        switch (network) {
            case Network::GoogleAdmob:
                manager._adMobHelper = ref;
                break;
            case Network::FAN:
                manager._FANHelper = ref;
                break;
            case Network::Velmar:
                manager._velmarAdsHelper = ref;
                break;
            case Network::None:
                break;
        }
        manager.defaultAdsNetworkHelpers.push_back(ref);
        manager.defaultAdsNetworkPriority.push_back(network);
        return helper;
    }

    static void UseOrder(std::optional<std::vector<Network>> order) {
        AdsManager::configPlacementAdsNetworkPriority = [order](AdPlacement::Type) {
            return order;
        };
    }

    // The journal's records, of one event (and kind) when given.
    std::vector<nlohmann::json> Journal(const std::string& event = "",
                                        const std::string& kind = "") {
        std::vector<nlohmann::json> found;
        for (auto& record : services::Recorder::ReadAll(AdsJournal::FILE_NAME))
            if ((event.empty() || record["event"] == event) &&
                (kind.empty() || record["kind"] == kind))
                found.push_back(record);
        return found;
    }

    std::vector<bool> overlay;
    std::vector<std::string> calls;
};
