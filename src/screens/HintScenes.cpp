/*
 * Builds the three hint popups in code, each as a card with its controller, and registers the
 * builders under their scene names. A builder lays out the widgets, then either attaches click
 * handlers itself or hands the widgets to the controller's scene settings, which the controller
 * uses once the screen opens.
 */
#include "screens/HintScenes.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/HintScreens.h"
#include "screens/ScreenParts.h"
#include "screens/ShapeIcon.h"

namespace HintScenes {
namespace {

using namespace ScreenParts;
using engine::Vec2;
using render::Color;

constexpr float CARD_WIDTH = 600;
constexpr int BUTTON_FONT = 42;

// The light bulb of the hint button, on a round orange badge.
void Bulb(ui::RectTransform& parent, Vec2 position, float size) {
    // A corner radius of half the side turns the square panel into a circle.
    Panel(parent, "BulbBadge", {size, size}, ORANGE_FACE, size / 2, position);
    // The icon takes 62% of the badge, so the 140-unit badge holds a bulb about 87 units wide and
    // keeps an orange rim.
    auto& icon = Element(parent, "Bulb", {size * 0.62f, size * 0.62f}, position)
                     .gameObject()
                     .AddComponent<ShapeIcon>();
    icon.color = Color::White();
    icon.shapes = Icons::Bulb(ORANGE_FACE);
}

}  // namespace

void BuildGetHint(engine::World& world) {
    constexpr float HEIGHT = 640;
    ui::RectTransform* card = nullptr;
    // CardScreen sets `card` as well as returning the controller; the pointer is null before this
    // call, so content can be added only after it.
    auto& screen = CardScreen<GetHintController>(world, GetHintController::GETHINT_SCENE_NAME, card,
                                                 {CARD_WIDTH, HEIGHT});
    LocalizedLabel(*card, "Title", "get_hint", {CARD_WIDTH - 60, 64}, 44, INK, true, {0, 240});
    Bulb(*card, {0, 110}, 140);
    ui::Text& text = LocalizedLabel(*card, "Text", "watch_video_hint", {CARD_WIDTH - 80, 110}, 32,
                                    SUBTLE_INK, false, {0, -30});
    text.wrap = true;
    // Watch: a play sign on the green button; Close under it, quieter.
    ui::Button& watch =
        ChunkyButton(*card, "RewardButton", {300, 104}, {0, -150}, GO_FACE, GO_EDGE, 52);
    auto& play =
        Element(ButtonFace(watch), "Play", {56, 56}).gameObject().AddComponent<ShapeIcon>();
    play.color = Color::White();
    play.shapes = Icons::Play();
    // The click handler holds a Ref and tests it, so a click does nothing if the controller no
    // longer exists. The screen is not closed here, which lets the player watch again.
    engine::Ref<GetHintController> self(screen);
    watch.onClick.Add([self] {
        if (self) self->RewardGetHint();
    });
    ui::Button& close =
        TextButton(*card, "CloseButton", "cancel", {230, 84}, {0, -260}, GREY_FACE, GREY_EDGE, 34);
    close.onClick.Add([] { Manager::Close(); });
}

void BuildHintDialog(engine::World& world) {
    constexpr float HEIGHT = 720;
    constexpr float PICTURE = 460;
    ui::RectTransform* card = nullptr;
    auto& screen = CardScreen<HintDialogController>(
        world, HintDialogController::HINTDIALOG_SCENE_NAME, card, {CARD_WIDTH, HEIGHT});
    ui::RectTransform& frame = Element(*card, "StagePicture", {PICTURE, PICTURE}, {0, 70});
    // Starts fully transparent; HintDialogController::Update turns it white once the solved sprite
    // is in place.
    ui::Image& drawing =
        ui::CreateImage(frame, "PictureDrawing", {PICTURE, PICTURE}, Color::Clear());
    // The picture is only for looking at, so it takes no part in touch hits.
    drawing.raycastTarget = false;
    auto& picture = frame.gameObject().AddComponent<StagePictureControl>();
    // Both links are needed: the picture control draws into this image, and the controller reaches
    // the control through stagePicture. Without the second, OnActive has nothing to set up.
    picture.pictureDrawing = &drawing;
    screen.stagePicture = &picture;
    ui::Button& ok =
        TextButton(*card, "OkButton", "ok", {300, 104}, {0, -260}, GO_FACE, GO_EDGE, BUTTON_FONT);
    ok.onClick.Add([] { Manager::Close(); });
}

void BuildReceiveItem(engine::World& world) {
    constexpr float HEIGHT = 560;
    ui::RectTransform* card = nullptr;
    auto& popup = CardScreen<ReceiveItemController>(
        world, ReceiveItemController::RECEIVEITEM_SCENE_NAME, card, {CARD_WIDTH, HEIGHT});
    // Bulb and amount sit side by side: with centres at -70 and 70, the 120-wide badge ends at -10
    // and the 140-wide label begins at 0.
    Bulb(*card, {-70, 170}, 120);
    ui::Text& amount = Label(*card, "Title", "+1", {140, 100}, 64, CHEER, true, {70, 170});
    popup.m_Title = &amount;
    ui::Text& text = Label(*card, "Text", "", {CARD_WIDTH - 80, 120}, 34, INK, false, {0, 20});
    text.wrap = true;
    popup.m_Text = &text;
    ui::Button& ok =
        TextButton(*card, "OkButton", "ok", {300, 104}, {0, -170}, GO_FACE, GO_EDGE, BUTTON_FONT);
    // Unlike the other two cards, no click handler is added here; the button is handed to the
    // popup controller along with the title and text.
    popup.m_OkButton = &ok;
}

void Register(engine::Engine& engine) {
    engine.scenes().Register(GetHintController::GETHINT_SCENE_NAME, BuildGetHint);
    engine.scenes().Register(HintDialogController::HINTDIALOG_SCENE_NAME, BuildHintDialog);
    engine.scenes().Register(ReceiveItemController::RECEIVEITEM_SCENE_NAME, BuildReceiveItem);
}

}  // namespace HintScenes
