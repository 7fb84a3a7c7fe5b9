#include "screens/MainController.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "ads/AdPlacement.h"
#include "ads/AdsManager.h"
#include "ads/FirebaseRemoteConfigHelper.h"
#include "analytics/FirebaseManager.h"
#include "data/Const.h"
#include "data/DataService.h"
#include "data/GameDatabase.h"
#include "data/User.h"
#include "diagnostics/DiagnosticsStartup.h"
#include "notifications/Reminders.h"
#include "pictures/StageResLoader.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/ui/Slider.h"
#include "screens/GameDrawController.h"
#include "screens/StageSelectController.h"

namespace {

const char* Text(bool value) {
    return value ? "True" : "False";
}

// The start-up waits for answers that worker threads give in wall-clock time. With a clock that
// runs ahead of the wall clock (the manual clock of tests and headless runs races through
// frames), each step of such a wait lets the wall clock catch up first, a little at a time, so
// a wait costs about as many frames as it would in real play instead of running out at once.
class WallClockPace {
public:
    void Begin() {
        m_engineStart = engine::Time::RealtimeSinceStartup();
        m_wallStart = std::chrono::steady_clock::now();
    }
    void Hold() const {
        using namespace std::chrono;
        const double engineElapsed = engine::Time::RealtimeSinceStartup() - m_engineStart;
        const double wallElapsed = duration<double>(steady_clock::now() - m_wallStart).count();
        const double lead = engineElapsed - wallElapsed;
        if (lead > MIN_LEAD)
            std::this_thread::sleep_for(duration<double>(std::min(lead, MAX_HOLD)));
    }

private:
    static constexpr double MIN_LEAD = 0.002;
    static constexpr double MAX_HOLD = 0.02;  // a frame is never held longer
    double m_engineStart = 0;
    std::chrono::steady_clock::time_point m_wallStart;
};

WallClockPace g_pace;

}  // namespace

void MainController::Start() {
    g_pace.Begin();
    StartRoutine(Startup());
}

float MainController::bar() const {
    const ui::Slider* slider = loadProgress.get();
    return slider ? slider->value() : 0;
}

void MainController::SetLoadingValue(float value) {
    loadingValue = value;
    if (ui::Slider* slider = loadProgress.get()) slider->SetValue(value);
}

engine::Routine MainController::WaitStep(double seconds, bool realTime) {
    g_pace.Hold();
    if (seconds <= 0)
        co_await engine::NextFrame();
    else if (realTime)
        co_await engine::WaitForSecondsRealtime(seconds);
    else
        co_await engine::WaitForSeconds(seconds);
}

engine::Routine MainController::Startup() {
    StartDiagnostics(engine::Engine::Current());
    Manager::SetLoadingSceneName(LOADING_SCENE_NAME);
    Manager::SetShieldColor(render::Color{0, 0, 0, 0.7f});

    engine::Ref<MainController> self(this);
    if (FirebaseManager::FirebaseReady()) {
        OnFirebaseReady(nullptr, true);
    } else {
        m_readyHandler = FirebaseManager::handleOnReady.Add([self](const void* sender, bool ready) {
            if (self) self->OnFirebaseReady(sender, ready);
        });
        m_listening = true;
    }
    FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(SetTimeBetweenInterAds);
    StartRoutine(CoLoadingBarIncrement());
    // The engine's asset loader needs no start of its own: it is ready from the first frame.

    CheckShowOpenAds(this, FirebaseManager::FirebaseReady());
    loadingValue += 10 * LOADING_STEP;
    PreloadStagePictureAsync();
    while (!donePreloadStagePicture) co_await WaitStep(0);
    loadingValue += 5 * LOADING_STEP;

    // At least ANALYTICS_WAIT_SECONDS when the answer never comes: every step lasts a frame.
    double timer = ANALYTICS_WAIT_SECONDS;
    while (!firebaseCallbackSuccess) {
        co_await WaitStep(WAIT_STEP_SECONDS);
        timer -= WAIT_STEP_SECONDS;
        if (timer <= 0) break;
    }
    if (!firebaseCallbackSuccess && m_listening) {
        // A late answer no longer logs the splash.
        FirebaseManager::handleOnReady.Remove(m_readyHandler);
        m_listening = false;
    }
    loadingValue += 4 * LOADING_STEP;

    const double askedAt = engine::Time::RealtimeSinceStartup();
    while (!doneLoadAds) {
        if (engine::Time::RealtimeSinceStartup() - askedAt >= ADVERT_WAIT_SECONDS) {
            engine::Log::Warning("The start-up advert did not answer within " +
                                 std::to_string(static_cast<int>(ADVERT_WAIT_SECONDS)) +
                                 " s; the game opens without it");
            break;
        }
        co_await WaitStep(WAIT_STEP_SECONDS);
    }
    SetLoadingValue(1);
    if (doneLoadAds.value_or(false))
        AdsManager::Instance().ShowInterstitial(AdPlacement::Splash_Interstitial, nullptr);

    if (User::HasReachedMaxStage()) {
        CancelNotification();
        nextScene = StageSelectController::STAGESELECT_SCENE_NAME;
    } else {
        ScheduleNotification();
        nextScene = GameDrawController::GAMEDRAW_SCENE_NAME;
    }
    // Not held back by the advert: the screen opens beneath it.
    Manager::Load(nextScene);
}

engine::Routine MainController::CoLoadingBarIncrement() {
    if (bar() >= CREEP_END) co_return;
    while (loadProgress) {
        if (bar() < loadingValue) {
            loadProgress->SetValue(bar() + FAST_STEP);
            co_await engine::NextFrame();
            continue;
        }
        loadProgress->SetValue(bar() + SLOW_STEP);
        co_await engine::NextFrame();
        if (bar() >= CREEP_END) co_return;
    }
}

void MainController::OnFirebaseReady(const void*, bool) {
    // Whatever the answer: the start-up waits only for it to be known.
    FirebaseManager::LogEvent(SPLASH_EVENT_SHOW);
    FirebaseManager::LogScreenView("Splash", MAIN_SCENE_NAME);
    firebaseCallbackSuccess = true;
}

void MainController::SetTimeBetweenInterAds(const void*, bool firebaseSuccess) {
    if (firebaseSuccess)
        AdsManager::TIME_BETWEEN_ADS = FirebaseRemoteConfigHelper::GetFloat(
            Const::RMCF_TIME_BETWEEN_ADS, AdsManager::TIME_BETWEEN_ADS);
}

void MainController::CheckShowOpenAds(const void*, bool /*firebaseSuccess*/) {
    engine::Preferences& prefs = engine::Prefs();
    int openTime = prefs.GetInt(Const::PREF_OPEN_COUNT, 0);
    // Never on the first start of the app, whatever analytics says.
    showOpenAds = openTime != 0;
    engine::Log::Info(std::string("show open ads ") + Text(*showOpenAds));
    AdsManager& ads = AdsManager::Instance();
    if (*showOpenAds) {
        engine::Ref<MainController> self(this);
        ads.RequestInterstitialNoShow(
            AdPlacement::Splash_Interstitial,
            [self](bool success) {
                if (self) self->OnFinishLoadAds(success);
            },
            false);
    } else {
        // The advert between stages, ready for later.
        ads.RequestInterstitialNoShow(AdPlacement::CompleteLevel_Interstitial, nullptr, false);
        doneLoadAds = false;
    }
    ++openTime;
    prefs.SetInt(Const::PREF_OPEN_COUNT, openTime);
    FirebaseManager::CheckWaitForReady([openTime](const void*, bool) {
        FirebaseManager::LogEvent(SPLASH_EVENT_OPEN_APP, "open_app_count",
                                  std::to_string(openTime));
    });
}

void MainController::OnFinishLoadAds(bool success) {
    engine::Log::Info(std::string("main inter ads load ") + Text(success));
    doneLoadAds = success;
}

void MainController::PreloadStagePictureAsync() {
    StartRoutine(CoPreloadStagePicture());
}

engine::Routine MainController::CoPreloadStagePicture() {
    DataService& database = GameDatabase::Service();
    const int current = User::GetCurrentStage();
    std::optional<StageData> stage = database.GetStageData(current);
    if (!stage) {
        engine::Log::Info("stage data " + std::to_string(current) + " not found");
        stage = database.GetStageData(1);
    }
    if (stage) {
        std::string picture = stage->picture_name;
        if (auto record = database.GetPictureData(picture)) picture = record->name;
        auto loaded = std::make_shared<bool>(false);
        StageResLoader::Instance().GetSpriteFromAtlasAsync(
            picture, [loaded](std::shared_ptr<const render::Sprite>) { *loaded = true; });
        while (!*loaded) co_await WaitStep(PRELOAD_POLL_SECONDS, true);
    }
    donePreloadStagePicture = true;
}

void MainController::ScheduleNotification() {
    Reminders::ScheduleNotification();
}

void MainController::CancelNotification() {
    Reminders::CancelNotification();
}
