/*
 * Takes a star rating, records it and continues with what the caller asked for. The slider holds
 * the rating: star taps write it, RateSlider draws it and OnRateButton reads it. What follows the
 * close is decided in OnHidden from the saved preference, so OnGivingReview must store that before
 * it closes the prompt.
 */
#include "screens/RatePopupController.h"

#include <cmath>

#include "analytics/FirebaseManager.h"
#include "data/Const.h"
#include "localization/Localizes.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Slider.h"
#include "screens/OpenUrlScript.h"
#include "screens/PopupController.h"

void RateSlider::Start() {
    // Draws the initial value, before any change event has come.
    if (ui::Slider* slider = m_Slider.get()) OnSliderChange(slider->value());
}

void RateSlider::OnSliderChange(float value) {
    // Cuts 3.7 to 3, so the stars at index 0, 1 and 2 show; NaN or infinity shows none.
    const float shown = std::isfinite(value) ? std::trunc(value) : 0;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::GameObject* star = stars[i].get())
            star->SetActive(static_cast<float>(i) < shown);
}

void RatePopupController::OnActive(const std::any& data) {
    if (const PopupData* given = PopupController::AsPopupData(data)) onRateFinish = *given;
}

void RatePopupController::OnStarButton(int id) {
    if (ui::Slider* slider = rateSlider.get()) slider->SetValue(static_cast<float>(id));
}

void RatePopupController::OnRateButton() {
    const float value = rateSlider ? rateSlider->value() : 0;
    if (value <= 0) {
        // The prompt is not closed, so the player can still choose a star.
        Manager::Add(PopupController::POPUP_SCENE_NAME,
                     PopupData(PopupType::OK, Localizes::GetString(NO_STAR_TEXT_ID)));
        return;
    }
    if (value >= MAX_STARS)
        if (OpenUrlScript* link = storeLink.get()) link->OpenUrl();
    OnGivingReview();
}

void RatePopupController::OnGivingReview() {
    const int stars = rateSlider ? static_cast<int>(rateSlider->value()) : 0;
    FirebaseManager::LogEvent("Rate_Rated_" + std::to_string(stars));
    engine::Prefs().SetInt(Const::PREF_HAS_REVIEWED, 1);
    // Kept at once: a player who rated is never asked again, even after a crash.
    engine::Prefs().Save();
    Manager::Close();
}

void RatePopupController::OnHidden() {
    if (engine::Prefs().GetInt(Const::PREF_HAS_REVIEWED, 0) == 1) {
        // The caller's `onOk` travels inside this record and runs when the thank-you popup is
        // confirmed.
        if (onRateFinish) Manager::Add(PopupController::POPUP_SCENE_NAME, *onRateFinish);
        return;
    }
    if (onRateFinish && onRateFinish->onOk) {
        const Manager::Callback onOk = onRateFinish->onOk;
        onOk();
    }
}
