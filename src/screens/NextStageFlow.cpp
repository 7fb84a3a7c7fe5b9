/*
 * Decides what comes between a finished stage and the next: a rating popup, an interstitial or
 * nothing. The caller's `confirm` does the actual moving on.
 */
#include "screens/NextStageFlow.h"

#include <string>

#include "ads/AdPlacement.h"
#include "ads/AdsManager.h"
#include "analytics/FirebaseManager.h"
#include "data/StageData.h"
#include "platform/engine/Log.h"
#include "screens/PopupData.h"
#include "screens/RatePopupController.h"

namespace NextStageFlow {

void Go(const StageData& stage, std::function<void()> confirm) {
    const int stageId = stage.id;
    if (stage.IsRateStage()) {
        // The popup receives `confirm`, so this path neither calls it here nor goes on to an
        // advert.
        Manager::Add(RatePopupController::RATEPOPUP_SCENE_NAME,
                     PopupData(PopupType::OK, RATE_THANKS, confirm));
        FirebaseManager::LogEvent("Rate_ShowStage_" + std::to_string(stageId));
        return;
    }
    AdsManager& ads = AdsManager::Instance();
    // Stage ids 1 and 2 go straight on, as does any stage reached too soon after the last
    // interstitial.
    if (!ads.HasEnoughTimeBetweenInterstitial() || stageId < 3) {
        confirm();
        return;
    }
    ads.RequestInterstitialNoShow(
        AdPlacement::CompleteLevel_Interstitial,
        [confirm](bool ready) {
            if (ready)
                AdsManager::Instance().ShowInterstitial(
                    AdPlacement::CompleteLevel_Interstitial, [](bool) {
                        engine::Log::Info(
                            "GameDrawController: Showed complete level interstitial, preloading "
                            "next ads");
                        AdsManager::Instance().RequestInterstitialNoShow(
                            AdPlacement::CompleteLevel_Interstitial, nullptr, false);
                    });
            // Runs whether or not an advert was ready, and without waiting for the shown one to
            // finish, so a failed load cannot block the player.
            confirm();
        },
        true);
}

}  // namespace NextStageFlow
