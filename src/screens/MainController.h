#pragma once
// The start-up screen ("Main"), the first screen of the game: the title art and a loading bar
// while the start-up runs. It switches the error log on, names the loading overlay, waits for
// analytics (about two seconds at most), takes the remote interstitial gap, counts the app open,
// asks for the start-up interstitial from the second start on, loads the current stage's picture
// ahead of time, has the reminders scheduled (cancelled past the last stage), and opens the game
// screen on the stage to continue, or the stage selection once every stage is played. The
// advert is waited for at most ADVERT_WAIT_SECONDS: a player never waits longer for one.
#include <optional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "view/Controller.h"

namespace ui {
class Slider;
}

class MainController : public Controller {
public:
    static constexpr const char* MAIN_SCENE_NAME = "Main";
    static constexpr const char* LOADING_SCENE_NAME = "Loading";
    static constexpr const char* SPLASH_EVENT_SHOW = "Splash_Show";
    static constexpr const char* SPLASH_EVENT_OPEN_APP = "Splash_OpenApp";

    // The bar: fast towards its target, then creeping on while the start-up waits, up to 0.9.
    static constexpr float LOADING_STEP = 0.05f;
    static constexpr float FAST_STEP = 0.004f;
    static constexpr float SLOW_STEP = 0.0002f;
    static constexpr float CREEP_END = 0.9f;
    static constexpr double ANALYTICS_WAIT_SECONDS = 2.0;
    static constexpr double WAIT_STEP_SECONDS = 0.01;
    static constexpr double PRELOAD_POLL_SECONDS = 0.05;
    static constexpr double ADVERT_WAIT_SECONDS = 3.0;

    // Scene setting: the visible loading bar, 0..1.
    engine::Ref<ui::Slider> loadProgress;

    float loadingValue = 0;
    bool firebaseCallbackSuccess = false;
    bool donePreloadStagePicture = false;
    std::optional<bool> showOpenAds;
    std::optional<bool> doneLoadAds;
    // The screen the start-up opened; empty until then.
    std::string nextScene;

    std::string SceneName() const override { return MAIN_SCENE_NAME; }
    void OnKeyBack() override {}  // ignored during start-up

    float LoadingValue() const { return loadingValue; }
    // Sets the target and the bar.
    void SetLoadingValue(float value);
    float bar() const;

    void CheckShowOpenAds(const void* sender, bool firebaseSuccess);
    void OnFinishLoadAds(bool success);
    void OnFirebaseReady(const void* sender, bool isReady);
    static void SetTimeBetweenInterAds(const void* sender, bool firebaseSuccess);
    void PreloadStagePictureAsync();
    void ScheduleNotification();
    void CancelNotification();

protected:
    void Start() override;

private:
    engine::Routine Startup();
    engine::Routine CoLoadingBarIncrement();
    engine::Routine CoPreloadStagePicture();
    // One step of a wait for an answer from a worker thread (see MainController.cpp).
    engine::Routine WaitStep(double seconds, bool realTime = false);

    engine::HandlerId m_readyHandler = 0;
    bool m_listening = false;
};
