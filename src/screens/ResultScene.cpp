/*
 * Builds the result screen's object tree in code and connects it to the ResultController that runs
 * it. Register hands BuildResult to the engine's scene list; BuildResult makes the canvas, the
 * controller and the fade, then calls the helpers from back to front, since later elements lie
 * over earlier ones. The helpers store what they build in the controller's fields, and that is how
 * the controller later fills texts and reveals the buttons. Taps travel the other way, from each
 * button's onClick to a controller method.
 */
#include "screens/ResultScene.h"

#include "data/Const.h"
#include "pictures/AutoRotate.h"
#include "pictures/CanvasScreenFit.h"
#include "pictures/MgAnim.h"
#include "pictures/MgObject.h"
#include "pictures/SpriteAnimLoop.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiFactory.h"
#include "screens/GameDrawLayout.h"
#include "screens/GeneratedArt.h"
#include "screens/PopInEffect.h"
#include "screens/ResultController.h"
#include "screens/RoundedPanel.h"
#include "screens/ScreenParts.h"
#include "screens/SettingControls.h"
#include "screens/ShapeIcon.h"
#include "view/SceneDefaultAnimation.h"

namespace ResultScene {
namespace {

namespace L = GameDrawLayout;
using engine::Vec2;
using render::Color;
using namespace ScreenParts;

// Heights count upwards from the canvas centre, so positive values lie in the upper half.
constexpr float LEVEL_Y = 560;
constexpr float PICTURE_Y = 140;
// The card becomes 600 * 0.8 = 480 units, spanning y = 140 - 240 = -100 to 380. The IQ panel's top
// is at -215 + 62 = -153, so raising this scale or lowering PICTURE_Y soon makes the two overlap.
constexpr float PICTURE_SCALE = 0.8f;  // of its native 600 canvas units
constexpr float IQ_Y = -215;
constexpr float BUTTONS_Y = -445;  // the panel of buttons, once it has slid up
// The slide covers 315 units. At this start the Next button's top is at -760 + 75 + 64 = -621,
// still inside the canvas's lower edge at -640, so position alone does not keep the panel out of
// sight.
constexpr float BUTTONS_FROM_Y = -760;
constexpr Color RAYS = Color::FromBytes(255, 252, 240, 235);
constexpr Color TWINKLE = Color::FromBytes(255, 214, 90);

// Shows and hides the object through the animations added to it after this.
MgObject& ShowHide(engine::GameObject& object) {
    return object.AddComponent<MgObject>();
}

void BuildPicture(ui::RectTransform& canvas, ResultController& controller) {
    // Wider than the 720 canvas by 140 units on either side, so the square's left and right edges
    // stay out of view on a 9:16 screen.
    ui::Image& rays = ui::CreateImage(canvas, "Rays", {1000, 1000});
    rays.sprite = GeneratedArt::Sunburst(RAYS, 14);
    rays.raycastTarget = false;
    ui::RectOf(rays.gameObject()).SetAnchoredPosition({0, PICTURE_Y});
    rays.gameObject().AddComponent<AutoRotate>();  // a slow turn, -10 degrees a second

    // The children keep the picture's native measures and the card's scale shrinks them together:
    // the 660 shadow comes out at 528 and its offset of (8, -16) at (6.4, -12.8).
    ui::RectTransform& card = Element(canvas, "StagePicture", {600, 600}, {0, PICTURE_Y});
    card.SetLocalScale({PICTURE_SCALE, PICTURE_SCALE, 1});
    ui::Image& shadow = ui::CreateImage(card, "Shadow", {660, 660});
    shadow.sprite = GeneratedArt::SoftSquare(SHADOW, 0.06f, 1);
    shadow.raycastTarget = false;
    ui::RectOf(shadow.gameObject()).SetAnchoredPosition({8, -16});
    ui::Image& drawing = ui::CreateImage(card, "PictureDrawing", {600, 600}, Color::Clear());
    drawing.raycastTarget = false;  // clear until the solved picture is on it
    auto& picture = card.gameObject().AddComponent<StagePictureControl>();
    picture.pictureDrawing = &drawing;
    controller.stagePicture = &picture;

    // Twinkles around the card, each out of step with the others.
    const std::vector<std::shared_ptr<const render::Sprite>> frames = {
        GeneratedArt::Sparkle(TWINKLE, 0.2f), GeneratedArt::Sparkle(TWINKLE, 0.55f),
        GeneratedArt::Sparkle(TWINKLE, 1), GeneratedArt::Sparkle(TWINKLE, 0.55f)};
    // These are children of the canvas, not of the card, so positions and sizes are unscaled. The
    // card's top left corner is at (-240, 380), and the first twinkle sits beside it at (-262,
    // 366).
    const struct {
        Vec2 position;
        float size, phase;
    } twinkles[] = {{{-262, PICTURE_Y + 226}, 96, 0},
                    {{270, PICTURE_Y + 180}, 76, 0.25f},
                    {{250, PICTURE_Y - 236}, 88, 0.45f}};
    for (const auto& t : twinkles) {
        ui::Image& image = ui::CreateImage(canvas, "Twinkle", {t.size, t.size});
        image.raycastTarget = false;
        image.sprite = frames[0];
        ui::RectOf(image.gameObject()).SetAnchoredPosition(t.position);
        // The frames go 0.2, 0.55, 1, 0.55; repeating the middle one lets the loop wrap back to
        // the smallest without a jump. The twinkles share this list and differ in the timer's
        // starting value.
        auto& loop = image.gameObject().AddComponent<SpriteAnimLoop>();
        loop.sprites = frames;
        loop.timerAnim = t.phase;
    }
}

// Both labels start empty and are handed to the controller, which supplies their numbers. Each
// shadow is made before its panel so that it lies underneath, and each radius is half the panel's
// height, which gives round ends.
void BuildFigure(ui::RectTransform& canvas, ResultController& controller) {
    Panel(canvas, "LevelShadow", {320, 92}, SHADOW, 46, {0, LEVEL_Y - 6});
    RoundedPanel& pill = Panel(canvas, "LevelPanel", {320, 92}, PANEL, 46, {0, LEVEL_Y});
    controller.levelNumberText =
        &Label(ui::RectOf(pill.gameObject()), "LevelNumber", "", {320, 92}, 46, INK, true);

    Panel(canvas, "IqShadow", {420, 124}, SHADOW, 62, {0, IQ_Y - 8});
    RoundedPanel& iq = Panel(canvas, "IqPanel", {420, 124}, Color::White(), 62, {0, IQ_Y});
    controller.iqText =
        &Label(ui::RectOf(iq.gameObject()), "IqText", "", {400, 124}, 70, CHEER, true);
}

// A button that pops in with its panel.
ui::Button& PopButton(ui::RectTransform& panel, const std::string& name, Vec2 size, Vec2 position,
                      Color face, Color edge) {
    // The scale animation goes on the button's container, so face, edge and whatever is drawn on
    // the face grow as one.
    ui::Button& button = ChunkyButton(panel, name, size, position, face, edge, size.y / 2);
    auto& scale = button.gameObject().AddComponent<MgAnimScale>();
    scale.showEaseType = Tweener::EaseType::easeOutBack;
    scale.hideEaseType = Tweener::EaseType::easeInBack;
    scale.isCustomAnim = true;
    scale.customAnimTime = 0.4f;
    return button;
}

// An icon and a one- or two-line label side by side on a button face.
void IconAndLabel(ui::Button& button, ShapeIcon::Shapes icon, const std::string& textId,
                  Vec2 size) {
    // For a 316 x 108 button the icon's centre is at -158 + 52 = -106, so it spans -134 to -78.
    // The label is 206 wide around 34, from -69 to 137, which leaves 9 units between them; change
    // the offsets together.
    ui::RectTransform& face = ButtonFace(button);
    auto& shape = Element(face, "Icon", {56, 56}, {-size.x / 2 + 52, 0})
                      .gameObject()
                      .AddComponent<ShapeIcon>();
    shape.color = Color::White();
    shape.shapes = std::move(icon);
    ui::Text& label = LocalizedLabel(face, "Text", textId, {size.x - 110, size.y - 12}, 30,
                                     Color::White(), true, {34, 0});
    // Label turns wrapping off, so it is turned on again here to let a longer translation break
    // into a second line.
    label.wrap = true;
    label.lineSpacing = 0.9f;
}

// The controller is given just the panel to reveal; the buttons are reached through the panel's
// link, and each adds its own pop to the panel's slide and fade.
void BuildButtons(ui::RectTransform& canvas, ResultController& controller) {
    ui::RectTransform& panel = Element(canvas, "Buttons", {720, 420}, {0, BUTTONS_Y});
    MgObject& panelShow = ShowHide(panel.gameObject());
    auto& slide = panel.gameObject().AddComponent<MgAnimMove>();
    slide.startPos = {0, BUTTONS_FROM_Y};
    slide.endPos = {0, BUTTONS_Y};
    slide.easeType = Tweener::EaseType::easeOutCubic;
    slide.isCustomAnim = true;
    slide.customAnimTime = 0.35f;
    auto& fade = panel.gameObject().AddComponent<MgAnimFade>();
    fade.hideOnAwake = true;
    fade.isCustomAnim = true;
    fade.customAnimTime = 0.25f;
    auto& link = panel.gameObject().AddComponent<MgAnimLink>();
    controller.showAfterDelay = {&panelShow};
    // The click handlers copy this reference and test it before use, so a tap that arrives after
    // the controller has gone does nothing.
    engine::Ref<ResultController> self(controller);

    ui::Button& next = PopButton(panel, "NextStageButton", {440, 128}, {0, 75}, GO_FACE, GO_EDGE);
    LocalizedLabel(ButtonFace(next), "Text", "next", {440, 128}, 56, Color::White(), true);
    next.onClick.Add([self] {
        if (self) self->NextStage();
    });

    constexpr Vec2 SMALL{316, 108};
    // Two 316-wide buttons at -170 and 170 span -328 to -12 and 12 to 328, leaving a gap of 24
    // inside the 720-wide panel.
    ui::Button& retry = PopButton(panel, "RetryButton", SMALL, {-170, -88}, CALM_FACE, CALM_EDGE);
    IconAndLabel(retry, Icons::Replay(), "play_again", SMALL);
    retry.onClick.Add([self] {
        if (self) self->Retry();
    });

    ui::Button& hint =
        PopButton(panel, "MoreHintButton", SMALL, {170, -88}, ORANGE_FACE, ORANGE_EDGE);
    IconAndLabel(hint, Icons::Bulb(ORANGE_FACE), "get_hint", SMALL);
    // The badge of the advert: a little play sign on the corner.
    RoundedPanel& badge = Panel(ButtonFace(hint), "AdvertBadge", {44, 44}, Color::White(), 22,
                                {SMALL.x / 2 - 12, SMALL.y / 2 - 8});
    // The badge's centre is at (158 - 12, 54 - 8) = (146, 46) on the face, so its 22-unit radius
    // sticks out 10 units to the right and 14 above the button.
    auto& play = Element(ui::RectOf(badge.gameObject()), "Play", {26, 26})
                     .gameObject()
                     .AddComponent<ShapeIcon>();
    play.color = ORANGE_EDGE;
    play.shapes = Icons::Play();
    hint.onClick.Add([self] {
        if (self) self->RewardGetMoreHint();
    });
    // This is the button's container, so switching it off takes the face, edge and badge along.
    controller.moreHintBtn = &hint.gameObject();

    // Has the size and place of the hint button, so the message can stand in for it without moving
    // the layout.
    ui::RectTransform& received = Element(panel, "HintReceived", SMALL, {170, -88});
    Panel(received, "Panel", SMALL, Color::White(), SMALL.y / 2);
    ui::Text& words = LocalizedLabel(received, "Text", "hint_received",
                                     {SMALL.x - 30, SMALL.y - 10}, 28, ORANGE_EDGE, true);
    words.wrap = true;
    received.gameObject().AddComponent<PopInEffect>().elements = {&received};
    controller.hintReceived = &received.gameObject();

    // The link is filled last because it needs the finished buttons. The hint message is not in
    // the list; it has its own pop-in effect.
    for (ui::Button* button : {&next, &retry, &hint})
        link.linkedObjects.emplace_back(&ShowHide(button->gameObject()));
}

}  // namespace

void BuildResult(engine::World& world) {
    ui::Canvas& canvas = ui::CreateCanvas(world, ResultController::RESULT_SCENE_NAME, 0, 1);
    auto* scaler = canvas.GetComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {L::CANVAS_REFERENCE_WIDTH, L::CANVAS_REFERENCE_HEIGHT};
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<CanvasScreenFit>();
    auto& controller = root.AddComponent<ResultController>();
    controller.m_Canvas = &canvas;
    controller.FullScreen = true;
    controller.winSound = Const::SFX_WIN_JINGLE;
    // The whole screen fades in over the solved game screen.
    root.AddComponent<ui::CanvasGroup>();
    // The animation and the controller each hold a pointer to the other, and both are set here.
    auto& animation = root.AddComponent<SceneDefaultAnimation>();
    animation.m_AnimationType = SceneDefaultAnimation::AnimationType::Fade;
    animation.m_ShowEaseType = Tweener::EaseType::easeOutQuad;
    animation.m_Controller = &controller;
    controller.Animation = &animation;

    // The backdrop has to come first: it covers the whole canvas and would hide anything built
    // before it.
    ui::RectTransform& rect = ui::RectOf(root);
    Backdrop(rect);
    BuildPicture(rect, controller);
    BuildFigure(rect, controller);
    BuildButtons(rect, controller);
}

// Passes the builder function itself, so registering creates no objects.
void Register(engine::Engine& engine) {
    engine.scenes().Register(ResultController::RESULT_SCENE_NAME, BuildResult);
}

}  // namespace ResultScene
