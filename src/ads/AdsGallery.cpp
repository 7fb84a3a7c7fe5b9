/*
 * Builds a screen of buttons that send advert requests to AdsManager and shows how each one ended,
 * with a tour that runs the same methods by itself. A method such as Interstitial gets a callback
 * from Begin, which counts the request; when the manager answers, the callback counts the ending
 * and hands a line to Report. Tour moves on only when the two counts are equal, so an unanswered
 * request would hold it. The copy of the screen the engine opens just loads it again through
 * Manager, passing the tour flag in GalleryArgs.
 */
#include "ads/AdsGallery.h"

#include <cmath>
#include <deque>
#include <iostream>
#include <memory>

#include "ads/AdsManager.h"
#include "ads/LoadingController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "view/Controller.h"
#include "view/SceneAnimation.h"

namespace {

using ui::RectOf;
using Type = RewardResult::Type;

constexpr render::Color PAPER = render::Color::FromBytes(246, 241, 231);
constexpr render::Color INK = render::Color::FromBytes(40, 40, 48);
constexpr render::Color MUTED = render::Color::FromBytes(110, 110, 120);
// Left alone, the tour makes nine requests, so their outcomes just fill the panel; its summary
// line then pushes out the oldest.
constexpr std::size_t STATUS_LINES = 9;
constexpr double BANNER_HOLD_SECONDS = 1.5;
// Between steps, so a watcher sees each outcome on the screen.
constexpr double STEP_PAUSE_SECONDS = 1;

// Carries the tour flag through Manager::Load to OnActive, since the second copy of the screen is
// built with m_tourScene off.
struct GalleryArgs {
    bool tour = false;
};

// An outcome in words: "loaded" / "not loaded", "closed" / "not shown", or a reward result.
std::string LoadOutcome(bool loaded) {
    return loaded ? "loaded" : "not loaded";
}
std::string CloseOutcome(bool closed) {
    return closed ? "closed" : "not shown";
}
std::string RewardOutcome(const RewardResult& result) {
    std::string text = ToString(result.type);
    if (!result.message.empty()) text += " (" + result.message + ")";
    return text;
}

bool AdvertOnScreen() {
    const services::AdNetwork* network = services::AdNetwork::Current();
    return network && network->advert();
}

class AdsGalleryController : public Controller {
public:
    bool m_tourScene = false;
    engine::Ref<ui::Text> status;
    engine::Ref<ui::Text> pacing;

    std::string SceneName() const override { return ADSGALLERY_SCENE_NAME; }

    void OnActive(const std::any& data) override {
        // Has to be set before Start runs, or Start would load the screen once more.
        m_opened = true;
        // The pointer form of any_cast gives null for data of another type, so the screen then
        // opens without the tour instead of throwing.
        if (const auto* args = std::any_cast<GalleryArgs>(&data)) m_tour = args->tour;
    }
    void OnShown() override {
        if (m_tour) StartRoutine(Tour());
    }
    // The back key on the only screen leaves the developer screen, and the game with it.
    void OnKeyBack() override { engine::Engine::Current().Quit(); }

    // One request: the returned callback reports its outcome (only the first time: a banner
    // calls back again each time it reloads).
    std::function<void(const std::string&)> Begin(const std::string& kind,
                                                  AdPlacement::Type placement) {
        // Counted before the manager is called, because the manager can answer inside the call, as
        // it does for a hidden placement; counting later would let m_ended run ahead.
        ++m_requests;
        // Held by shared_ptr so that copies of the callback share one flag; with a flag each, a
        // reloading banner could be counted twice and the two counts would stop matching.
        auto answered = std::make_shared<bool>(false);
        engine::Ref<AdsGalleryController> self(this);
        const std::string what = kind + " " + placement.ToString();
        return [self, answered, what](const std::string& outcome) {
            if (*answered || !self) return;
            *answered = true;
            ++self->m_ended;
            self->Report("ads: " + what + ": " + outcome);
        };
    }

    // ShowBanner returns without calling back while a banner is recorded, so without the
    // HideBanner below this request could stay unanswered and the tour would wait on it.
    void Banner(AdPosition position) {
        AdsManager& ads = AdsManager::Instance();
        // The manager keeps a banner where it is: move it by taking it down first.
        if (ads.IsShowingBanner()) ads.HideBanner();
        auto done = Begin("banner", AdPlacement::GameDraw_AdaptiveBanner_50);
        ads.ShowBanner(AdPlacement::GameDraw_AdaptiveBanner_50, BannerTransform{position},
                       [done](bool loaded) { done(loaded ? "loaded" : "failed"); });
    }
    // Loading and showing are two requests with a line each. The second starts inside the load
    // callback: m_ended reaches 1 and m_requests goes to 2 in the same call, so the tour can't
    // find the counts equal in between. It starts after a failed load too, and then reports its
    // own outcome.
    void Interstitial() {
        auto loaded = Begin("interstitial", AdPlacement::CompleteLevel_Interstitial);
        engine::Ref<AdsGalleryController> self(this);
        AdsManager::Instance().RequestInterstitialNoShow(
            AdPlacement::CompleteLevel_Interstitial,
            [self, loaded](bool isSuccess) {
                loaded(LoadOutcome(isSuccess));
                if (self) self->ShowInterstitial();
            },
            true);
    }
    void ShowInterstitial() {
        auto closed = Begin("interstitial", AdPlacement::CompleteLevel_Interstitial);
        AdsManager::Instance().ShowInterstitial(
            AdPlacement::CompleteLevel_Interstitial,
            [closed](bool isSuccess) { closed(CloseOutcome(isSuccess)); });
    }
    void Rewarded() {
        auto done = Begin("rewarded", AdPlacement::Getmorehint_Rewarded);
        AdsManager::Reward(AdPlacement::Getmorehint_Rewarded,
                           [done](const RewardResult& result) { done(RewardOutcome(result)); });
    }
    void RewardedInterstitial() {
        auto loaded = Begin("rewarded_interstitial", AdPlacement::ClickButtonSkip_Rewarded);
        engine::Ref<AdsGalleryController> self(this);
        AdsManager::Instance().RequestInterstitialRewardedNoShow(
            AdPlacement::ClickButtonSkip_Rewarded,
            [self, loaded](const RewardResult& result) {
                loaded(RewardOutcome(result));
                if (self) self->ShowRewardedInterstitial();
            },
            true);
    }
    void ShowRewardedInterstitial() {
        auto closed = Begin("rewarded_interstitial", AdPlacement::ClickButtonSkip_Rewarded);
        AdsManager::Instance().ShowInterstitialRewarded(
            AdPlacement::ClickButtonSkip_Rewarded,
            [closed](const RewardResult& result) { closed(RewardOutcome(result)); });
    }
    void AppOpen() {
        auto loaded = Begin("app_open", AdPlacement::App_Open_Ad);
        engine::Ref<AdsGalleryController> self(this);
        AdsManager::Instance().RequestAppOpenAd(
            AdPlacement::App_Open_Ad,
            [self, loaded](bool isSuccess) {
                loaded(LoadOutcome(isSuccess));
                if (self) self->ShowAppOpen();
            },
            true);
    }
    void ShowAppOpen() {
        auto closed = Begin("app_open", AdPlacement::App_Open_Ad);
        AdsManager::Instance().ShowAppOpenAd(AdPlacement::App_Open_Ad, [closed](bool isSuccess) {
            closed(CloseOutcome(isSuccess));
        });
    }

protected:
    // Runs in both copies of the screen. In the first, OnActive has not been called, so it loads
    // the screen again; in the second m_opened is set and it stops there, which ends the chain.
    // The loading scene's name is filled in only when empty, so one set earlier stays.
    void Start() override {
        // Opened by the engine rather than the manager: open it again through the manager, so
        // it becomes the bottom of the screen stack, with the loading overlay named.
        if (m_opened) return;
        if (Manager::LoadingSceneName().empty())
            Manager::SetLoadingSceneName(LoadingController::LOADING_SCENE_NAME);
        Manager::Load(ADSGALLERY_SCENE_NAME, GalleryArgs{m_tourScene});
    }
    // Reads the instance pointer instead of calling Instance(), which would create a manager just
    // to print a line; until one exists the text stays empty.
    void Update() override {
        if (!pacing || !AdsManager::instance) return;
        const AdsManager& ads = *AdsManager::instance;
        // With the default 18, a clock at 30 and a last request at 22.5, wait is 10.5 and the line
        // says 11 s. Rounding up keeps it from saying 0 while the manager still says no.
        const float wait = AdsManager::TIME_BETWEEN_ADS - (ads.time - ads.timeLastShowInterstitial);
        pacing->text = ads.HasEnoughTimeBetweenInterstitial()
                           ? "Pacing: an interstitial may be shown"
                           : "Pacing: next interstitial in " +
                                 std::to_string(static_cast<int>(std::ceil(wait))) + " s";
    }

private:
    void Report(const std::string& line) {
        engine::Log::Info(line);
        if (m_tour) std::cout << line << std::endl;
        m_lines.push_back(line);
        while (m_lines.size() > STATUS_LINES) m_lines.pop_front();
        if (!status) return;
        status->text.clear();
        for (const std::string& l : m_lines) status->text += l + "\n";
    }

    engine::Routine Tour();

    bool m_opened = false;
    bool m_tour = false;
    // Equal when no request is open; only Begin and its callbacks change the two counts.
    int m_requests = 0;
    int m_ended = 0;
    std::deque<std::string> m_lines;
};

// Each step waits until its requests have ended and no advert is on screen any more.
engine::Routine AdsGalleryController::Tour() {
    // The second half covers an advert still on screen after its request was answered, which would
    // otherwise get the next one on top of it.
    auto settled = [this] { return m_ended == m_requests && !AdvertOnScreen(); };
    Banner(AdPosition::Bottom);
    co_await engine::WaitUntil(settled);
    co_await engine::WaitForSecondsRealtime(BANNER_HOLD_SECONDS);
    Banner(AdPosition::Top);
    co_await engine::WaitUntil(settled);
    co_await engine::WaitForSecondsRealtime(BANNER_HOLD_SECONDS);
    AdsManager::Instance().HideBanner();
    // Member pointers let the four kinds share the pause and the wait. The banners took two of the
    // nine requests; these add 2 + 1 + 2 + 2.
    for (const auto step :
         {&AdsGalleryController::Interstitial, &AdsGalleryController::Rewarded,
          &AdsGalleryController::RewardedInterstitial, &AdsGalleryController::AppOpen}) {
        co_await engine::WaitForSecondsRealtime(STEP_PAUSE_SECONDS);
        (this->*step)();
        co_await engine::WaitUntil(settled);
    }
    Report("ads tour: " + std::to_string(m_requests) + " requests, " + std::to_string(m_ended) +
           " ended");
    engine::Engine::Current().Quit();
}

ui::Text& Label(ui::RectTransform& parent, const std::string& text, int size, engine::Vec2 box,
                engine::Vec2 position, render::Color color = INK) {
    ui::Text& label = ui::CreateText(parent, "Label", text, size, box, color);
    label.alignment = ui::TextAnchor::MiddleCenter;
    RectOf(label.gameObject()).Place({0.5f, 1}, box, position);
    return label;
}

void BuildGallery(engine::World& world, bool tour) {
    ui::Canvas& canvas = ui::CreateCanvas(world, ADSGALLERY_SCENE_NAME);
    auto& controller = canvas.gameObject().AddComponent<AdsGalleryController>();
    controller.m_tourScene = tour;
    controller.m_Canvas = &canvas;
    auto& animation = canvas.gameObject().AddComponent<SceneAnimation>();
    animation.m_Controller = &controller;
    controller.Animation = &animation;
    ui::RectTransform& root = *canvas.rectTransform();

    RectOf(ui::CreateImage(root, "Background", {0, 0}, PAPER).gameObject()).Stretch();
    Label(root, "Ads gallery", 44, {600, 64}, {0, -110}).bold = true;
    Label(root, "Ad network: " + services::MobileAds::Settings().scenario.name, 24, {600, 36},
          {0, -160}, MUTED);

    engine::Ref<AdsGalleryController> self(&controller);
    struct Entry {
        const char* label;
        std::function<void(AdsGalleryController&)> run;
    };
    const Entry entries[] = {
        {"Bottom banner", [](AdsGalleryController& c) { c.Banner(AdPosition::Bottom); }},
        {"Top banner", [](AdsGalleryController& c) { c.Banner(AdPosition::Top); }},
        {"Hide the banner", [](AdsGalleryController&) { AdsManager::Instance().HideBanner(); }},
        {"Interstitial", [](AdsGalleryController& c) { c.Interstitial(); }},
        {"Rewarded", [](AdsGalleryController& c) { c.Rewarded(); }},
        {"Rewarded interstitial", [](AdsGalleryController& c) { c.RewardedInterstitial(); }},
        {"App open", [](AdsGalleryController& c) { c.AppOpen(); }},
    };
    constexpr engine::Vec2 BUTTON{280, 64};
    for (std::size_t i = 0; i < std::size(entries); ++i) {
        // Two columns: even entries left, odd ones right, with a new row every two entries. Entry
        // 6 gets x -150 and y -240 - 3 * 80 = -480, alone in the last row.
        const float x = i % 2 == 0 ? -150.0f : 150.0f;
        const float y = -240.0f - static_cast<float>(i / 2) * 80;
        ui::Button& button = ui::CreateButton(root, entries[i].label, entries[i].label, BUTTON);
        RectOf(button.gameObject()).Place({0.5f, 1}, BUTTON, {x, y});
        // The handler keeps a Ref, tested at each press, and its own copy of run, because entries
        // is gone once this function returns.
        button.onClick.Add([self, run = entries[i].run] {
            if (self) run(*self);
        });
    }
    controller.pacing = &Label(root, "", 24, {600, 36}, {0, -580}, MUTED);
    ui::Text& status = ui::CreateText(root, "Status", "", 22, {600, 330}, INK);
    status.alignment = ui::TextAnchor::UpperLeft;
    RectOf(status.gameObject()).Place({0.5f, 1}, {600, 330}, {0, -790});
    controller.status = &status;
}

}  // namespace

// Both names build the same screen; the flag differs, and it matters only in the copy the engine
// opens first.
void RegisterAdsGallery(engine::Engine& engine) {
    engine.scenes().Register(ADSGALLERY_SCENE_NAME,
                             [](engine::World& world) { BuildGallery(world, false); });
    engine.scenes().Register(ADSGALLERY_TOUR_SCENE_NAME,
                             [](engine::World& world) { BuildGallery(world, true); });
}
