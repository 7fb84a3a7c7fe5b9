/*
 * Builds the object trees of the three popup scenes and registers each builder under its scene
 * name. The two message popups share BuildMessage, which creates the texts and buttons and stores
 * them in the controller's fields; the controller fills them and adds the button listeners when it
 * becomes active. The rating popup is wired here instead: a star tap goes to the controller, which
 * sets the slider, whose change event makes RateSlider redraw the stars. Listeners that call a
 * component hold a Ref and check it first.
 */
#include "screens/PopupScenes.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/OpenUrlScript.h"
#include "screens/PopupController.h"
#include "screens/RatePopupController.h"
#include "screens/ScreenParts.h"
#include "screens/UiArt.h"

namespace PopupScenes {
namespace {

using namespace ScreenParts;
using engine::Vec2;
using render::Color;

constexpr float CARD_WIDTH = 600;
constexpr Vec2 WIDE_BUTTON{300, 104};
// Two of these stand at x 130 and -130, so their centres are 260 apart and a gap of 30 remains
// between them.
constexpr Vec2 PAIR_BUTTON{230, 104};
constexpr int BUTTON_FONT = 42;

// The title, message and buttons of a popup card of `height`; the message sits at `textY`.
void BuildMessage(ui::RectTransform& card, PopupController& controller, float height, float titleY,
                  float textY) {
    // Measured up from the card's bottom edge, so the buttons keep their place whatever the
    // height: 480 gives -240 + 96 = -144, and 760 gives -284.
    const float buttonsY = -height / 2 + 96;
    ui::Text& title = LocalizedLabel(card, "Title", PopupController::NOTICE_TEXT_ID,
                                     {CARD_WIDTH - 60, 64}, 44, INK, true, {0, titleY});
    controller.m_Title = &title;
    // Left empty, because the controller writes the message when the popup opens.
    ui::Text& text =
        Label(card, "Text", "", {CARD_WIDTH - 80, 170}, 32, SUBTLE_INK, false, {0, textY});
    text.wrap = true;
    controller.m_Text = &text;

    controller.m_OkButton = &TextButton(card, "OkButton", "ok", WIDE_BUTTON, {0, buttonsY}, GO_FACE,
                                        GO_EDGE, BUTTON_FONT);
    // The answer that goes on stands on the right.
    ui::Button& yes = TextButton(card, "YesButton", "yes", PAIR_BUTTON, {130, buttonsY}, GO_FACE,
                                 GO_EDGE, BUTTON_FONT);
    ui::Button& no = TextButton(card, "NoButton", "no", PAIR_BUTTON, {-130, buttonsY}, GREY_FACE,
                                GREY_EDGE, BUTTON_FONT);
    // Hidden from the start, so a popup opened without a record shows just its OK button.
    yes.gameObject().SetActive(false);
    no.gameObject().SetActive(false);
    controller.m_YesButton = &yes;
    controller.m_NoButton = &no;
}

}  // namespace

void BuildPopup(engine::World& world) {
    constexpr float HEIGHT = 480;
    // CardScreen sets this pointer, so the card may be used only after that call.
    ui::RectTransform* card = nullptr;
    auto& popup = CardScreen<PopupController>(world, PopupController::POPUP_SCENE_NAME, card,
                                              {CARD_WIDTH, HEIGHT});
    BuildMessage(*card, popup, HEIGHT, 170, 40);
}

void BuildPopupWithImage(engine::World& world) {
    constexpr float HEIGHT = 760;
    ui::RectTransform* card = nullptr;
    auto& popup = CardScreen<PopupWithImageController>(
        world, PopupWithImageController::POPUPWITHIMAGE_SCENE_NAME, card, {CARD_WIDTH, HEIGHT});
    // The message sits lower than in the plain popup, at -120 instead of 40, to make room for the
    // picture above it.
    BuildMessage(*card, popup, HEIGHT, 320, -120);
    // Sized to its picture once that arrives.
    ui::Image& icon = ui::CreateImage(*card, "Icon", {240, 240}, Color::Clear());
    // The picture is decoration and must not catch taps.
    icon.raycastTarget = false;
    ui::RectOf(icon.gameObject()).SetAnchoredPosition({0, 120});
    popup.icon = &icon;
}

void BuildRatePopup(engine::World& world) {
    constexpr float HEIGHT = 600;
    constexpr float STAR = 96;
    constexpr float STAR_GAP = 108;
    constexpr float STARS_Y = 70;
    ui::RectTransform* card = nullptr;
    auto& rate = CardScreen<RatePopupController>(world, RatePopupController::RATEPOPUP_SCENE_NAME,
                                                 card, {CARD_WIDTH, HEIGHT});
    LocalizedLabel(*card, "Title", "rate_title", {CARD_WIDTH - 60, 70}, 46, INK, true, {0, 210});

    // Five gaps of 108 make the row 540 wide, which fits the card's 600.
    ui::Slider& slider = Element(*card, "RateSlider", {STAR_GAP * 5, STAR}, {0, STARS_Y})
                             .gameObject()
                             .AddComponent<ui::Slider>();
    slider.minValue = 0;
    slider.maxValue = RatePopupController::MAX_STARS;
    slider.wholeNumbers = true;
    // This stops the player from dragging it; OnStarButton still sets the value from code.
    slider.interactable = false;  // the stars set it
    rate.rateSlider = &slider;
    auto& stars = slider.gameObject().AddComponent<RateSlider>();
    stars.m_Slider = &slider;
    engine::Ref<RateSlider> starsRef(stars);
    // Keeps the drawn stars in step with the value, whichever code changes it.
    slider.onValueChanged.Add([starsRef](float value) {
        if (starsRef) starsRef->OnSliderChange(value);
    });

    engine::Ref<RatePopupController> self(rate);
    ui::RectTransform& row = ui::RectOf(slider.gameObject());
    // Counts from 1 because `i` is also the rating that the star's button reports.
    for (int i = 1; i <= RatePopupController::MAX_STARS; ++i) {
        // Centres the row on the third star: the first stands at (1 - 3) * 108 = -216, the third
        // at 0 and the fifth at 216. The 3 holds for five stars and must change with MAX_STARS.
        const Vec2 at{(static_cast<float>(i) - 3) * STAR_GAP, 0};
        ui::Image& empty =
            ArtImage(row, "Star" + std::to_string(i), UiArt::STAR_EMPTY, {STAR, STAR}, at);
        // The empty star takes the tap and stays active under the filled one, so a rating can be
        // lowered as well as raised.
        empty.raycastTarget = true;
        ui::Button& button = empty.gameObject().AddComponent<ui::Button>();
        button.targetGraphic = &empty;
        button.onClick.Add([self, i] {
            if (self) self->OnStarButton(i);
        });
        ui::Image& full =
            ArtImage(ui::RectOf(empty.gameObject()), "Filled", UiArt::STAR, {STAR, STAR});
        // Added in order from the left, as RateSlider shows stars by their index.
        stars.stars.emplace_back(&full.gameObject());
    }

    ui::Button& rateButton = TextButton(*card, "RateButton", "rate_button", WIDE_BUTTON, {0, -90},
                                        GO_FACE, GO_EDGE, BUTTON_FONT);
    rateButton.onClick.Add([self] {
        if (self) self->OnRateButton();
    });
    // Leaving without a rating, as the back key does.
    ui::Button& later = ChunkyButton(*card, "LaterButton", {240, 72}, {0, -214}, Color::Clear(),
                                     Color::Clear(), 36);
    LocalizedLabel(ButtonFace(later), "Text", "later", {240, 72}, 32, SUBTLE_INK, false);
    // Closing is enough: the controller's OnHidden then decides what follows.
    later.onClick.Add([] { Manager::Close(); });

    // The component fills in its store addresses in its own Start, so none are set here.
    rate.storeLink = &card->gameObject().AddComponent<OpenUrlMyStore>();
}

void Register(engine::Engine& engine) {
    engine.scenes().Register(PopupController::POPUP_SCENE_NAME, BuildPopup);
    engine.scenes().Register(PopupWithImageController::POPUPWITHIMAGE_SCENE_NAME,
                             BuildPopupWithImage);
    engine.scenes().Register(RatePopupController::RATEPOPUP_SCENE_NAME, BuildRatePopup);
}

}  // namespace PopupScenes
