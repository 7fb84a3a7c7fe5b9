#pragma once
// Shows an app-open advert when the player comes back to the game from the background (the
// engine's resume: the window restored after being minimised, or the app back in the
// foreground; a window merely regaining focus is not a return). The banner on screen is taken
// down for that time and put back when the advert closes; the close also starts loading the
// next app-open advert, so the first return of a run mostly finds none ready. No advert is
// shown on a return that follows a SetNotShowAdOnNextResume, nor on one from a pause that
// began while an advert was on screen (the player left through the advert). Main thread only.
#include <cstdint>
#include <optional>

#include "ads/AdPlacement.h"
#include "ads/BannerTransform.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class ShowAdOnAppResume : public engine::Component {
public:
    static inline engine::Ref<ShowAdOnAppResume> instance;
    // Global switch for every such component.
    static inline bool overrideShowAdOnResume = true;
    // Coming resumes that show no advert.
    static inline std::int32_t resumeCountWithoutAd = 0;

    // Per-object setting.
    bool showAdOnResume = true;
    // The banner taken down for the app-open advert, and its position.
    std::optional<AdPlacement::Type> showingBanner;
    std::optional<BannerTransform> showingBannerTransform;

    // The next resume shows no advert.
    static void SetNotShowAdOnNextResume() { resumeCountWithoutAd = 1; }
    // The app-open advert's close callback, whether or not one was shown.
    void OnOpenAdClose(bool isSuccess);

    // Forgets the run's static state.
    static void EndRun();

protected:
    void Awake() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnResume();

    bool m_pausedDuringAdvert = false;
};
