#pragma once
// The rating prompt ("RatePopup"): five stars over a slider of 0 to 5 whole steps. Rating with
// any number of stars records "HasReviewed" and logs "Rate_Rated_N"; five stars open the game's
// store page first. Rating with no star is refused with a popup. Once the prompt has gone (rated,
// or left with the back key or "Later") the caller's PopupData decides what follows: after a
// rating it is shown as the thank-you popup, whose OK runs the caller's `onOk`; left without a
// rating, `onOk` runs at once.
#include <any>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "screens/PopupData.h"
#include "view/Controller.h"

namespace ui {
class Slider;
}
class OpenUrlScript;

// Shows the first N star objects, N the slider's value cut to a whole number.
class RateSlider : public engine::Component {
public:
    engine::Ref<ui::Slider> m_Slider;
    std::vector<engine::Ref<engine::GameObject>> stars;  // in order

    void OnSliderChange(float value);

protected:
    void Start() override;
};

class RatePopupController : public Controller {
public:
    static constexpr const char* RATEPOPUP_SCENE_NAME = "RatePopup";
    static constexpr int MAX_STARS = 5;
    // "Please tap on a star to rate this game."
    static constexpr const char* NO_STAR_TEXT_ID = "rate_message";

    // Scene settings.
    engine::Ref<ui::Slider> rateSlider;
    engine::Ref<OpenUrlScript> storeLink;  // the OpenUrlMyStore of this screen

    std::optional<PopupData> onRateFinish;

    std::string SceneName() const override { return RATEPOPUP_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnHidden() override;
    // The back key closes the prompt, as on every screen that is not a popup.

    void OnStarButton(int id);
    void OnRateButton();
    void OnSliderChange(float) {}
    void OnGivingReview();
};
