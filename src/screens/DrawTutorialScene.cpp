#include "screens/DrawTutorialScene.h"

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/GameDrawController.h"
#include "screens/GameDrawScene.h"
#include "screens/RoundedPanel.h"
#include "screens/ScreenParts.h"
#include "screens/UiArt.h"
#include "tutorial/DragGuide.h"
#include "tutorial/TutorialBaseScript.h"
#include "tutorial/TutorialItem.h"

namespace DrawTutorialScene {
namespace {

using render::Color;

// Over the picture and the player's own trace (20), so the hand is never hidden by a stroke;
// the trail under the trace, so the player's line reads over the guide's.
constexpr int HAND_ORDER = 40;
constexpr int TRAIL_ORDER = 15;
// The hand picture is 192 pixels: 1.6 world units, a little larger than a fingertip's reach.
constexpr float HAND_PIXELS_PER_UNIT = 120;
constexpr float TRAIL_WIDTH = 0.36f;  // about the pictures' own lines
// A pale tint of the fingertip's orange: the line the hand draws, for the player to draw over.
// Opaque, as a translucent line shows darker where its joints overlap.
constexpr Color TRAIL_COLOR = Color::FromBytes(255, 190, 140);

constexpr float CARD_WIDTH = 640;
constexpr float CARD_HEIGHT = 76;
constexpr float ICON_SIZE = 64;
// The longest of the nine texts (Vietnamese) fits beside the icon at this size.
constexpr int TEXT_SIZE = 28;

}  // namespace

TutorialData DrawTutorial() {
    TutorialData data;
    data.name = "DrawTutorial";
    data.tutObject = DIALOG_TEMPLATE;
    data.textDialog = "tutorial_trace";
    // Done by a win, which is written at once: the tutorial's end must be too.
    data.saveOnDone = true;
    return data;
}

void Build(engine::World& world, engine::GameObject& prompt, GameDrawController& controller) {
    controller.drawTutorialData = DrawTutorial();

    engine::GameObject& guideObject = world.CreateObject("DragGuide");
    DragGuide& guide = guideObject.AddComponent<DragGuide>();
    engine::GameObject& hand = world.CreateObject("Hand", &guideObject.transform());
    auto& handSprite = hand.AddComponent<render::SpriteRenderer>();
    handSprite.sortingOrder = HAND_ORDER;
    engine::Ref<render::SpriteRenderer> handRef(handSprite);
    UiArt::Load(UiArt::TUTORIAL_HAND, HAND_PIXELS_PER_UNIT,
                [handRef](std::shared_ptr<const render::Sprite> sprite) {
                    render::SpriteRenderer* renderer = handRef.get();
                    if (!renderer || !sprite) return;
                    auto pointing = std::make_shared<render::Sprite>(*sprite);
                    pointing->pivot = {FINGERTIP_X, FINGERTIP_Y};
                    renderer->sprite = std::move(pointing);
                });
    hand.SetActive(false);
    guide.handGuide = &hand;

    auto& trail =
        world.CreateObject("Trail", &guideObject.transform()).AddComponent<render::LineRenderer>();
    trail.SetWidth(TRAIL_WIDTH);
    trail.SetColor(TRAIL_COLOR);
    trail.sortingOrder = TRAIL_ORDER;
    guide.trail = &trail;
    controller.dragGuide = &guide;

    TutorialItem& marker = prompt.AddComponent<TutorialItem>();
    marker.m_Data = controller.drawTutorialData;
    // Shown with the hand, which waits for the picture's solution.
    marker.checkOnStart = false;
    controller.drawTutorialItem = &marker;
}

void BuildDialog(engine::GameObject& root) {
    TutorialBaseScript& overlay = root.AddComponent<TutorialBaseScript>();
    // The root is a plain object placed on the marked control; the card is centred on it.
    ui::RectTransform& card =
        ui::RectOf(root.world().CreateObject<ui::RectTransform>("Card", &root.transform()));
    card.sizeDelta = {CARD_WIDTH, CARD_HEIGHT};
    card.SetAnchoredPosition({});
    RoundedPanel& face = card.gameObject().AddComponent<RoundedPanel>();
    face.color = Color::White();
    face.cornerRadius = CARD_HEIGHT / 2;
    face.raycastTarget = false;

    ui::Image& icon = ui::CreateImage(card, "Hand", {ICON_SIZE, ICON_SIZE}, Color::Clear());
    icon.raycastTarget = false;
    icon.preserveAspect = true;
    ui::RectOf(icon.gameObject()).SetAnchoredPosition({-CARD_WIDTH / 2 + ICON_SIZE / 2 + 12, 0});
    engine::Ref<ui::Image> iconRef(icon);
    UiArt::Load(UiArt::TUTORIAL_HAND, 100, [iconRef](std::shared_ptr<const render::Sprite> sprite) {
        if (ui::Image* i = iconRef.get(); i && sprite) {
            i->sprite = std::move(sprite);
            i->color = Color::White();
        }
    });

    ui::Text& text = ui::CreateText(card, "Text", "", TEXT_SIZE,
                                    {CARD_WIDTH - ICON_SIZE - 40, CARD_HEIGHT}, ScreenParts::INK);
    text.bold = true;
    text.alignment = ui::TextAnchor::MiddleCenter;
    text.wrap = false;
    ui::RectOf(text.gameObject()).SetAnchoredPosition({(ICON_SIZE + 16) / 2, 0});
    overlay.textDialog = &text;
}

void Register(engine::Engine& engine) {
    engine.resources().RegisterTemplate(DIALOG_TEMPLATE, BuildDialog);
}

}  // namespace DrawTutorialScene
