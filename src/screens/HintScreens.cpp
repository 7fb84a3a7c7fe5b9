/*
 * Runs the hint popups: a finished rewarded advert adds a hint and opens the confirmation, and the
 * hint dialog sets up a named picture and reveals it once solved.
 */
#include "screens/HintScreens.h"

#include "ads/AdPlacement.h"
#include "ads/AdsManager.h"
#include "ads/RewardResult.h"
#include "analytics/FirebaseManager.h"
#include "data/User.h"
#include "platform/engine/Log.h"
#include "platform/ui/Image.h"
#include "screens/PopupData.h"

void GetHintController::RewardGetHint() {
    FirebaseManager::LogEvent("GetHint_RewardGetHint_BtnClick");
    AdsManager::Reward(AdPlacement::Getmorehint_Rewarded, [](const RewardResult& result) {
        // An advert left early pays nothing and opens no popup.
        if (!result.IsFinished()) return;
        User::AddHint(1);
        Manager::Add(ReceiveItemController::RECEIVEITEM_SCENE_NAME,
                     PopupData(PopupType::OK, "+1", RECEIVED_TEXT));
    });
}

void HintDialogController::OnActive(const std::any& data) {
    // The pointer form of any_cast gives null on a mismatch instead of throwing. The type must be
    // exactly std::string; a const char* does not match.
    const auto* name = std::any_cast<std::string>(&data);
    if (!name) {
        engine::Log::Warning("HintDialog was opened without a picture name; it shows no picture");
        return;
    }
    if (StagePictureControl* picture = stagePicture.get()) {
        picture->Setup(*name, false);
        picture->OnCorrect();
    }
}

void HintDialogController::Update() {
    const StagePictureControl* picture = stagePicture.get();
    ui::Image* drawing = picture ? picture->pictureDrawing.get() : nullptr;
    // The null test on afterSprite matters: with both sprites still unset, the comparison alone
    // would be true and reveal an empty image.
    if (drawing && picture->afterSprite && drawing->sprite == picture->afterSprite)
        drawing->color = render::Color::White();
}
