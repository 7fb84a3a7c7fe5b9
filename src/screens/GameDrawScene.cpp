/*
 * Builds the game screen and the "coming soon" screen in code and registers both with the engine,
 * together with the template for the judges' dots. When the game scene is loaded, BuildGameDraw
 * creates the canvas and the controller, then passes the controller through a row of Build
 * helpers; each makes one part of the screen and stores references to it in the controller's
 * fields. Later helpers read what earlier ones stored, so their order matters: the camera comes
 * first. Button presses are forwarded to controller methods. The next-stage button, the win
 * effect, the hint hand and the no-internet block start inactive.
 */
#include "screens/GameDrawScene.h"

#include <string>

#include "data/Const.h"
#include "diagnostics/DebugSwitchActive.h"
#include "judging/DrawDot.h"
#include "judging/GestureDebugger.h"
#include "localization/LocalizedText.h"
#include "pictures/CameraScreenResolution.h"
#include "pictures/CanvasScreenFit.h"
#include "pictures/CoverCameraView.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/BobbingMotion.h"
#include "screens/DrawTutorialScene.h"
#include "screens/GameDrawController.h"
#include "screens/GameDrawLayout.h"
#include "screens/GameSound.h"
#include "screens/GeneratedArt.h"
#include "screens/GestureLimitArea.h"
#include "screens/HintScenes.h"
#include "screens/PictureSpriteView.h"
#include "screens/PopInEffect.h"
#include "screens/RoundedPanel.h"
#include "screens/ScreenParts.h"
#include "screens/ShapeIcon.h"
#include "screens/SolvedObjectName.h"
#include "screens/StageComingSoonController.h"
#include "screens/StrokeFeedback.h"
#include "screens/UiArt.h"
#include "view/SceneDefaultAnimation.h"

namespace GameDrawScene {
namespace {

namespace L = GameDrawLayout;
using engine::Vec2;
using render::Color;
using namespace ScreenParts;

// The development build's level-maker button: quiet grey, out of the player's way.
constexpr Color EDIT_FACE = Color::FromBytes(120, 134, 156);
constexpr Color EDIT_EDGE = Color::FromBytes(84, 96, 116);

// Canvas units (720 x 1280, origin at the centre, which is the camera's axis).
constexpr float PICTURE_CANVAS_Y = L::WorldToCanvasY(L::PICTURE_CENTER_Y + L::PICTURE_LIFT_Y);
// 6 world units at 100 canvas units each make 600, so the picture's edges lie 300 above and below
// PICTURE_CANVAS_Y.
constexpr float PICTURE_CANVAS_SIZE = L::PICTURE_SIZE * L::CANVAS_UNITS_PER_WORLD;
constexpr float PICTURE_TOP = PICTURE_CANVAS_Y + PICTURE_CANVAS_SIZE / 2;
constexpr float PICTURE_BOTTOM = PICTURE_CANVAS_Y - PICTURE_CANVAS_SIZE / 2;
constexpr float LEVEL_Y = 560;
// Halfway between the centre of the level pill and the picture's top edge, then 10 lower because
// the pill reaches 46 below its centre.
constexpr float PROMPT_Y = (LEVEL_Y + PICTURE_TOP) / 2 - 10;
// Shared by the next-stage, skip, settings and edit buttons, so moving it moves the whole bottom
// row.
constexpr float NEXT_Y = -480;
// A 104-wide button centred here ends at 334, which leaves 26 units to the edge of the 720-wide
// canvas at 360.
constexpr float HINT_X = 282;
// The cheer's box is 80 high, so its top edge is 58 - 40 = 18 units below the picture.
constexpr float CHEER_Y = PICTURE_BOTTOM - 58;
constexpr float OBJECT_NAME_Y = CHEER_Y - 56;

// Drawing order of the world: backdrop, shadow, picture, dots, trace.
constexpr int BACKDROP_ORDER = -100;
constexpr int SHADOW_ORDER = -10;
constexpr int PICTURE_ORDER = 0;
constexpr int DOT_RANGE_ORDER = 5;
// One above the range disc, so the centre of a dot is never covered by its own disc.
constexpr int DOT_CENTER_ORDER = 6;
constexpr int TRACE_ORDER = 20;
constexpr int DEBUG_LINE_ORDER = 30;

// A wrong stroke shakes the picture like a head saying no: 0.2 units at first, gone in 0.4 s.
constexpr float WRONG_SHAKE_SECONDS = 0.4f;
constexpr float WRONG_SHAKE_MARGIN = 0.5f;

// Sprite densities: dots are sized in world units, interface art in canvas units.
constexpr float DOT_RANGE_PIXELS_PER_UNIT = 75;  // the 150-pixel disc is 2 units across
constexpr float DOT_CENTER_PIXELS_PER_UNIT = 50;

// Must run before the judges and the stroke capture are built, since both take the camera from the
// controller, and the stroke feedback takes the fitter too.
void BuildCamera(engine::World& world, GameDrawController& controller) {
    engine::GameObject& object = world.CreateObject("Main Camera");
    object.transform().SetPosition({L::CAMERA_X, L::CAMERA_Y, L::CAMERA_Z});
    render::Camera& camera = object.AddComponent<render::Camera>();
    camera.orthographic = true;
    camera.orthographicSize = L::CAMERA_ORTHOGRAPHIC_SIZE;
    camera.isMainCamera = true;
    // The same colour as the lower end of the backdrop's gradient, so the two blend if a strip
    // below the backdrop ever shows.
    camera.backgroundColor = BACKDROP_BOTTOM;
    controller.m_Camera = &camera;
    // The whole 9:16 view on every screen shape: taller screens see more above and below,
    // wider ones more at the sides; the picture stays centred where the solutions expect it.
    auto& fit = object.AddComponent<CameraScreenResolution>();
    fit.m_Camera = &camera;
    fit.referenceOrthographicSize = L::CAMERA_ORTHOGRAPHIC_SIZE;
    fit.maintainWidth = true;
    fit.onlyScaleThinnerScreen = true;
    fit.updatePerFrame = true;  // a window may be resized at any time
    fit.shakeMargin = WRONG_SHAKE_MARGIN;
    fit.shakeTime = WRONG_SHAKE_SECONDS;
    controller.cameraFit = &fit;

    // The backdrop stands at z = 1, behind the picture at z = 0 as seen from the camera at z =
    // -10; the sorting order puts it behind as well.
    engine::GameObject& backdrop = world.CreateObject("Backdrop");
    backdrop.transform().SetPosition({L::CAMERA_X, L::CAMERA_Y, 1});
    auto& sprite = backdrop.AddComponent<render::SpriteRenderer>();
    sprite.sprite = GeneratedArt::VerticalGradient(BACKDROP_TOP, BACKDROP_BOTTOM, L::VIEW_HEIGHT);
    sprite.sortingOrder = BACKDROP_ORDER;
    auto& cover = backdrop.AddComponent<CoverCameraView>();
    cover.camera = &camera;
    // The sprite's own size in world units: its pixel width over its density, and the 12.8 units
    // of view height it was generated for. It is read right after generation, so the sprite must
    // be set before this line.
    cover.size = {sprite.sprite->rect.width / sprite.sprite->pixelsPerUnit, L::VIEW_HEIGHT};
}

// The picture stands in the world (where the judges' dots are); its interface image is the
// picture control's, hidden, with a canvas over it for the hint markers.
void BuildPicture(engine::World& world, ui::RectTransform& canvas, GameDrawController& controller) {
    // The object starts at the unlifted centre that solutions are recorded against. The canvas
    // overlay made below already includes the lift, so the two line up only once the picture has
    // been lifted by PICTURE_LIFT_Y.
    engine::GameObject& object = world.CreateObject("LevelPicture");
    object.transform().SetPosition({L::PICTURE_CENTER_X, L::PICTURE_CENTER_Y, 0});
    auto& sprite = object.AddComponent<render::SpriteRenderer>();
    sprite.sortingOrder = PICTURE_ORDER;

    // A child of the picture, so it follows when the picture is lifted. The offset is local:
    // slightly right and down, as if lit from above.
    engine::GameObject& shadow = world.CreateObject("Shadow", &object.transform());
    shadow.transform().SetLocalPosition({0.05f, -0.12f, 0});
    auto& shadowSprite = shadow.AddComponent<render::SpriteRenderer>();
    // Half a unit larger than the picture, so 0.25 shows on each side before the offset; with it,
    // about 0.37 shows below and 0.13 above.
    shadowSprite.sprite = GeneratedArt::SoftSquare(SHADOW, 0.06f, L::PICTURE_SIZE + 0.5f);
    shadowSprite.sortingOrder = SHADOW_ORDER;

    ui::RectTransform& overlay =
        Element(canvas, "PictureCanvas", {PICTURE_CANVAS_SIZE, PICTURE_CANVAS_SIZE},
                {L::WorldToCanvasX(L::PICTURE_CENTER_X), PICTURE_CANVAS_Y});
    ui::Canvas& pictureCanvas = overlay.gameObject().AddComponent<ui::Canvas>();
    ui::Image& image =
        ui::CreateImage(overlay, "PictureDrawing", {PICTURE_CANVAS_SIZE, PICTURE_CANVAS_SIZE});
    // The image lies over the area where the player draws, so it must not take touches even if it
    // gets enabled.
    image.raycastTarget = false;
    image.SetEnabled(false);

    // The control works on the interface image only. PictureSpriteView joins that image, as
    // source, to the world sprite, as target, which is why the world sprite is given no picture
    // here.
    StagePictureControl& picture = object.AddComponent<StagePictureControl>();
    picture.pictureDrawing = &image;
    picture.pictureUICanvas = &pictureCanvas;
    auto& view = object.AddComponent<PictureSpriteView>();
    view.source = &image;
    view.target = &sprite;
    controller.levelPicture = &picture;
}

// Both judges live on one object and are built for every stage; the controller wires the one that
// fits the picture. Needs the camera from BuildCamera.
void BuildJudges(engine::World& world, ui::RectTransform& canvas, GameDrawController& controller) {
    engine::GameObject& judges = world.CreateObject("Judges");
    controller.drawDotStageSetup = &judges.AddComponent<DrawDotStageSetup>();

    // Centred on the canvas, because a picture's drawing limits are given in canvas units from the
    // camera's axis. The 100 x 100 size is only a start value.
    GestureLimitArea& limit = Element(canvas, "GestureLimitRect", {100, 100})
                                  .gameObject()
                                  .AddComponent<GestureLimitArea>();
    // The rectangle is in canvas space while strokes are drawn in the world, so it needs the
    // camera to relate the two.
    limit.worldCamera = controller.m_Camera;
    auto& recognizer = judges.AddComponent<GestureRecognizerInGame>();
    // Gesture pictures were recorded and checked with their strokes clamped into the rectangle.
    recognizer.gestureLimitType = GestureLimitType::RectBoundsClamp;
    recognizer.gestureLimitRectBounds = &limit;
    controller.gestureRecognizer = &recognizer;

    // Raised by the picture's lift, and its lines use local points, so shapes given relative to
    // the unlifted centre appear over the lifted picture.
    engine::GameObject& debugLines = world.CreateObject("GestureDebugger");
    debugLines.transform().SetPosition({L::CAMERA_X, L::CAMERA_Y + L::PICTURE_LIFT_Y, 0});
    // Two lines in different colours, the trace's own and a blue, so that two strokes can be told
    // apart when laid over each other. They are made before the debugger component is added to
    // their parent.
    for (Color c : {TRACE_COLOR, Color::FromBytes(30, 136, 229)}) {
        auto& line = world.CreateObject("Line", &debugLines.transform())
                         .AddComponent<render::LineRenderer>();
        line.SetWidth(0.06f);
        line.SetColor(c);
        line.useWorldSpace = false;
        line.sortingOrder = DEBUG_LINE_ORDER;
    }
    debugLines.AddComponent<GestureDebugger>();
}

// Joins finger input, the drawing sound, the live trace and the feedback on finished strokes. It
// needs the controller's camera and cameraFit, so BuildCamera must have run.
void BuildStrokeCapture(engine::World& world, GameDrawController& controller) {
    engine::GameObject& object = world.CreateObject("PlayerFingerDraw");
    auto& fingers = object.AddComponent<PlayerFingerDraw>();
    auto& painter = object.AddComponent<PaintHitScreen>();
    painter.rayCamera = controller.m_Camera;
    fingers.paintHitScreen = &painter;
    fingers.drawDetectCollider = &world.CreateObject("DrawDetect", &object.transform());

    auto& sound = object.AddComponent<audio::AudioSource>();
    // A stroke can last longer than the clip, so the sound repeats.
    sound.loop = true;
    fingers.drawAudioSource = &sound;
    // The clip may arrive after the screen has been closed. The callback therefore holds a Ref and
    // checks it, where a plain pointer could be left dangling.
    engine::Ref<audio::AudioSource> soundRef(sound);
    GameSound::Instance().LoadClip(Const::SFX_DRAWING,
                                   [soundRef](std::shared_ptr<const audio::AudioClip> clip) {
                                       if (audio::AudioSource* s = soundRef.get()) s->clip = clip;
                                   });

    engine::GameObject& traceObject = world.CreateObject("Trace", &object.transform());
    auto& line = traceObject.AddComponent<render::LineRenderer>();
    line.SetWidth(TRACE_WIDTH);
    line.SetColor(TRACE_COLOR);
    line.sortingOrder = TRACE_ORDER;
    auto& trace = traceObject.AddComponent<GestureLineRenderer>();
    trace.gestureRenderer = &line;
    fingers.paintDrawRenderer = &trace;
    controller.playerFingerDraw = &fingers;

    // The finished stroke, lingering over the live trace's place while it fades.
    engine::GameObject& echoObject = world.CreateObject("StrokeFeedback", &object.transform());
    // Width and colours are not set on this line but handed to StrokeFeedback below, which needs
    // both a normal and a wrong colour for it.
    auto& echo = echoObject.AddComponent<render::LineRenderer>();
    echo.sortingOrder = TRACE_ORDER;
    auto& feedback = echoObject.AddComponent<StrokeFeedback>();
    feedback.echo = &echo;
    feedback.cameraFit = controller.cameraFit;
    constexpr float half = L::PICTURE_SIZE / 2;
    // The lifted picture as a world rectangle, given as lower left corner and size: x runs from -3
    // to 3, and y from the lift - 3 to the lift + 3. It has to include the lift, because strokes
    // are made over the picture where it is shown.
    feedback.pictureArea = {L::PICTURE_CENTER_X - half,
                            L::PICTURE_CENTER_Y + L::PICTURE_LIFT_Y - half, L::PICTURE_SIZE,
                            L::PICTURE_SIZE};
    feedback.traceColor = TRACE_COLOR;
    feedback.wrongColor = WRONG_COLOR;
    feedback.width = TRACE_WIDTH;
    // Called once the fields are filled, and on the same trace object that the finger capture
    // draws with, so the feedback follows the player's real strokes.
    feedback.Watch(trace);
    controller.strokeFeedback = &feedback;
}

// The hint count on a badge at the hint button's top corner (a green plus when none is held),
// popping in at the first wrong stroke; after the fifth a hand under the button taps up at it.
void BuildHintCounter(ui::RectTransform& hintButton, GameDrawController& controller) {
    // The hint button is 104 wide, so its corner is at 52, 52 from its centre. The 60-unit badge
    // centred at 42, 42 reaches to 72 and so overhangs the corner by 20.
    ui::RectTransform& counter = Element(hintButton, "HintCounter", {60, 60}, {42, 42});
    HintCounterBoard& board = counter.gameObject().AddComponent<HintCounterBoard>();
    // Three nested discs, each with a corner radius of half its size: 60, 52 and 44 across. That
    // leaves a white rim and an orange ring of 4 units each around the white middle.
    RoundedPanel& badge = Panel(counter, "CounterBoard", {60, 60}, Color::White(), 30);
    Panel(ui::RectOf(badge.gameObject()), "Ring", {52, 52}, ORANGE_EDGE, 26);
    Panel(ui::RectOf(badge.gameObject()), "Inside", {44, 44}, Color::White(), 22);
    board.counterText =
        &Label(ui::RectOf(badge.gameObject()), "CounterText", "", {60, 60}, 30, INK, true);
    board.counterBoard = &badge.gameObject();

    // The same size and centre as the badge, so the plus can take its place without anything
    // moving.
    ui::Button& plus = ChunkyButton(counter, "PlusButton", {60, 60}, {}, GO_FACE, GO_EDGE, 30);
    auto& cross =
        Element(ButtonFace(plus), "Plus", {40, 40}).gameObject().AddComponent<ShapeIcon>();
    cross.color = Color::White();
    cross.shapes = Icons::Plus();
    // The handler keeps a Ref and tests it, so a press that comes after the controller is gone
    // does nothing. The other buttons here follow the same pattern.
    plus.onClick.Add([self = engine::Ref<GameDrawController>(controller)] {
        if (self) self->OpenGetHint();
    });
    board.plusBtn = &plus.gameObject();

    PopInEffect& pop = counter.gameObject().AddComponent<PopInEffect>();
    pop.elements = {&counter};
    pop.delay = 0;
    pop.popDuration = 0.5f;
    // No breathing after the pop, unlike the next-stage button, so the count stays still while the
    // player draws.
    pop.breathe = 0;

    // Under the hint button, its fingertip up at the button and its badge.
    ui::Image& hand = ArtImage(ui::RectOf(controller.gameObject()), "HintHand",
                               UiArt::TUTORIAL_HAND, {92, 92}, {HINT_X + 10, LEVEL_Y - 118});
    // The hand's top edge rests at 560 - 118 + 46 = 488 and the hint button's lower edge is at
    // 508. The gap of 20 is more than the 14 of the bob, so the hand does not cover the button.
    hand.gameObject().AddComponent<BobbingMotion>().direction = {0, 14};
    hand.gameObject().SetActive(false);
    board.handAnim = &hand.gameObject();
    // The hand is a child of the canvas, not of the counter, so hiding the counter would leave it
    // on screen; it needs its own entry.
    controller.hideOnWin.emplace_back(&hand.gameObject());

    controller.hintCounter = &board;
    controller.hideOnWin.emplace_back(&counter.gameObject());
}

// Bottom centre while playing (the next-stage button takes the place after the win): a video
// sign and "Skip", for a rewarded advert that solves the stage.
void BuildSkipButton(ui::RectTransform& canvas, GameDrawController& controller) {
    // Smaller than the 440 x 128 next-stage button at the same spot. Only one of the two is meant
    // to show at a time, so the controller has to hide this one when the win brings up the other.
    constexpr Vec2 SIZE{300, 104};
    ui::Button& skip =
        ChunkyButton(canvas, "SkipButton", SIZE, {0, NEXT_Y}, BLUE_FACE, BLUE_EDGE, SIZE.y / 2);
    ui::RectTransform& face = ButtonFace(skip);
    // 56 units in from the left end, which is rounded with a radius of 52. The label is made 110
    // narrower than the button and moved 30 right to leave room for the sign.
    auto& play = Element(face, "Video", {50, 50}, {-SIZE.x / 2 + 56, 0})
                     .gameObject()
                     .AddComponent<ShapeIcon>();
    play.color = Color::White();
    play.shapes = Icons::Play();
    LocalizedLabel(face, "Text", "skip", {SIZE.x - 110, SIZE.y - 12}, 42, Color::White(), true,
                   {30, 0});
    skip.onClick.Add([self = engine::Ref<GameDrawController>(controller)] {
        if (self) self->OnSkipBtn();
    });
    controller.skipButton = &skip.gameObject();
}

// Over everything while play needs a network and has none; it takes every touch.
void BuildNoInternetBlock(ui::RectTransform& canvas, GameDrawController& controller) {
    // Far larger than the 720 x 1280 reference canvas, so it also covers the extra space that
    // taller or wider screens show.
    ui::RectTransform& block = Element(canvas, "NoInternetBlock", {4000, 4000});
    ui::Image& dim = ui::CreateImage(block, "Dim", {4000, 4000}, Color::FromBytes(20, 30, 50, 170));
    // Without this, touches would pass through the dimming to the buttons below and the stage
    // could still be played.
    dim.raycastTarget = true;
    RoundedPanel& card = Panel(block, "Card", {600, 420}, CARD, 48);
    ui::RectTransform& inside = ui::RectOf(card.gameObject());
    ui::Text& text = LocalizedLabel(inside, "Text", "no_internet", {520, 200}, 34, INK, true);
    text.wrap = true;
    block.gameObject().SetActive(false);
    controller.noInternetBlock = &block.gameObject();
}

// Builds the level pill, the prompt with its tutorial, and the hint, settings and edit buttons;
// the last two sit in the bottom row.
void BuildHeader(ui::RectTransform& canvas, GameDrawController& controller) {
    Panel(canvas, "LevelShadow", {320, 92}, SHADOW, 46, {0, LEVEL_Y - 6});
    RoundedPanel& pill = Panel(canvas, "LevelPanel", {320, 92}, PANEL, 46, {0, LEVEL_Y});
    // Left empty here; the text depends on the stage, which is not known while the screen is being
    // built.
    controller.levelNumberText =
        &Label(ui::RectOf(pill.gameObject()), "LevelNumber", "", {320, 92}, 46, INK, true);

    ui::Text& prompt = LocalizedLabel(canvas, "Prompt", "draw_missing_part", {640, 60}, 32,
                                      SUBTLE_INK, false, {0, PROMPT_Y});
    // The stars of the win effect appear where the prompt stands, so it has to go with the win.
    controller.hideOnWin.emplace_back(&prompt.gameObject());
    // The tutorial is handed the prompt object itself, so the prompt must exist by now.
    DrawTutorialScene::Build(canvas.gameObject().world(), prompt.gameObject(), controller);

    // The hint button (its action comes with the hints) and the place of its counter.
    ui::Button& hint = ChunkyButton(canvas, "ShowHintButton", {104, 104}, {HINT_X, LEVEL_Y},
                                    ORANGE_FACE, ORANGE_EDGE, 52);
    // A light bulb: glass, collar and cap.
    ui::RectTransform& face = ButtonFace(hint);
    Panel(face, "Glass", {46, 46}, Color::White(), 23, {0, 9});
    Panel(face, "Neck", {24, 16}, Color::White(), 4, {0, -14});
    Panel(face, "Collar", {26, 5}, ORANGE_EDGE, 2, {0, -18});
    Panel(face, "Cap", {16, 7}, Color::White(), 3, {0, -27});
    controller.showHintButton = &hint.gameObject();
    hint.onClick.Add([self = engine::Ref<GameDrawController>(controller)] {
        if (self) self->OnHintBtn();
    });

    // The settings button, bottom right, where the next-stage button does not reach.
    ui::Button& setting =
        ChunkyButton(canvas, "SettingButton", {104, 104}, {282, NEXT_Y}, CALM_FACE, CALM_EDGE, 52);
    auto& gear =
        Element(ButtonFace(setting), "Gear", {62, 62}).gameObject().AddComponent<ShapeIcon>();
    gear.color = Color::White();
    gear.shapes = Icons::Gear(CALM_FACE);
    // One named reference copied into the handler, equal in effect to the captures written inline
    // at the other buttons.
    engine::Ref<GameDrawController> self(controller);
    setting.onClick.Add([self] {
        if (self) self->OnSettingBtn();
    });
    controller.hideOnWin.emplace_back(&setting.gameObject());

    // Development builds: the level maker on this picture, bottom left.
    ui::Button& edit = ChunkyButton(canvas, "EditStageButton", {104, 104}, {-282, NEXT_Y},
                                    EDIT_FACE, EDIT_EDGE, 52);
    Label(ButtonFace(edit), "Text", "Edit", {104, 104}, 30, Color::White(), true);
    // Shown in development builds only. The button is still created in every build; this component
    // decides whether it is active.
    edit.gameObject().AddComponent<DebugSwitchActive>().mode =
        DebugSwitchActive::Modes::ShowInDebugBuild;
    edit.onClick.Add([self = engine::Ref<GameDrawController>(controller)] {
        if (self) self->EditStage();
    });
    // Comes after the hint button because the counter is built as its child and moves and hides
    // with it.
    BuildHintCounter(ui::RectOf(hint.gameObject()), controller);
}

// Opposite the hint button: back to the stage selection.
void BuildHomeButton(ui::RectTransform& canvas, GameDrawController& controller) {
    // Mirrors the hint button: the same height and size at the opposite x, which keeps the level
    // pill centred between them.
    ui::Button& home =
        ChunkyButton(canvas, "HomeButton", {104, 104}, {-282, LEVEL_Y}, BLUE_FACE, BLUE_EDGE, 52);
    DrawHouse(ButtonFace(home), 104, BLUE_FACE);
    engine::Ref<GameDrawController> self(controller);
    home.onClick.Add([self] {
        if (self) self->OnHomeBtn();
    });
}

// Builds the debug line under the picture, the next-stage button and the win effect. The last two
// are inactive until the controller shows them through nextStageBtn and fxOnWin.
void BuildFooter(ui::RectTransform& canvas, GameDrawController& controller) {
    ui::Text& debug =
        Label(canvas, "DebugText", "", {680, 48}, 24, SUBTLE_INK, false, {0, PICTURE_BOTTOM - 34});
    debug.gameObject().AddComponent<DebugSwitchActive>();
    controller.debugText = &debug;

    // Spans -220 to 220, which keeps 10 units clear of the settings button, whose inner edge is at
    // 282 - 52 = 230.
    ui::Button& next =
        ChunkyButton(canvas, "NextStageButton", {440, 128}, {0, NEXT_Y}, GO_FACE, GO_EDGE, 64);
    LocalizedLabel(ButtonFace(next), "Text", "next", {440, 128}, 56, Color::White(), true);
    engine::Ref<GameDrawController> self(controller);
    next.onClick.Add([self] {
        if (self) self->OnNextStageButton();
    });
    PopInEffect& pop = next.gameObject().AddComponent<PopInEffect>();
    pop.elements = {&ui::RectOf(next.gameObject())};
    // Starts a little late, so the player sees the win effect before the button that leads away
    // from it.
    pop.delay = 0.35f;
    pop.breathe = 0.03f;
    next.gameObject().SetActive(false);
    controller.nextStageBtn = &next.gameObject();

    // The win effect: stars over the picture and a cheer below it.
    ui::RectTransform& fx = Element(canvas, "FxOnWin", {720, 1280});
    PopInEffect& cheer = fx.gameObject().AddComponent<PopInEffect>();
    // The outer stars reach in to 74 from the centre and the larger middle one out to 58, so there
    // is a gap of 16 between them. The middle star stands 20 higher, which forms an arch.
    const struct {
        Vec2 position;
        float size;
    } stars[] = {{{-120, PROMPT_Y - 6}, 92}, {{0, PROMPT_Y + 14}, 116}, {{120, PROMPT_Y - 6}, 92}};
    for (const auto& star : stars)
        cheer.elements.emplace_back(&ui::RectOf(
            ArtImage(fx, "Star", UiArt::STAR, {star.size, star.size}, star.position).gameObject()));
    ui::Text& words =
        LocalizedLabel(fx, "Cheer", "well_done", {600, 80}, 60, CHEER, true, {0, CHEER_Y});
    cheer.elements.emplace_back(&ui::RectOf(words.gameObject()));
    // Empty at build time, as the name belongs to the picture being played; SolvedObjectName is
    // the component in charge of it.
    ui::Text& objectName =
        Label(fx, "ObjectName", "", {600, 48}, 34, INK, false, {0, OBJECT_NAME_Y});
    objectName.gameObject().AddComponent<SolvedObjectName>();
    cheer.elements.emplace_back(&ui::RectOf(objectName.gameObject()));
    fx.gameObject().SetActive(false);
    controller.fxOnWin = &fx.gameObject();
}

}  // namespace

// Fills the template registered under "DrawDot". What is set here, such as orders, colour and
// hidden sprites, is the starting look of the dots made from it.
void BuildDrawDot(engine::GameObject& root) {
    DrawDot& dot = DrawDot::BuildTemplate(root);
    render::SpriteRenderer* range = dot.range.get();
    render::SpriteRenderer* center = dot.center.get();
    range->sortingOrder = DOT_RANGE_ORDER;
    // Partly transparent, so the picture stays visible through the large disc.
    range->color = Color::White().WithAlpha(0.45f);
    center->sortingOrder = DOT_CENTER_ORDER;
    // Hidden in normal play; hints and the debug display show them.
    dot.spriteParent->SetActive(false);
    // The two images load separately and may arrive later, in either order. Each callback holds
    // its own checked reference and fills only its own renderer, so neither depends on the other.
    engine::Ref<render::SpriteRenderer> rangeRef(range), centerRef(center);
    UiArt::Load(UiArt::DOT_RADIUS, DOT_RANGE_PIXELS_PER_UNIT, [rangeRef](auto sprite) {
        if (render::SpriteRenderer* r = rangeRef.get()) r->sprite = std::move(sprite);
    });
    UiArt::Load(UiArt::HINT_DOT, DOT_CENTER_PIXELS_PER_UNIT, [centerRef](auto sprite) {
        if (render::SpriteRenderer* c = centerRef.get()) c->sprite = std::move(sprite);
    });
}

// The builder the engine runs for the game scene. The controller is added before any part is
// built, because every helper writes into it.
void BuildGameDraw(engine::World& world) {
    ui::Canvas& canvas = ui::CreateCanvas(world, GameDrawController::GAMEDRAW_SCENE_NAME, 0, 1);
    auto* scaler = canvas.GetComponent<ui::CanvasScaler>();
    // All positions in this screen are canvas units of this reference size. At 1280 units for 12.8
    // world units, interface and world line up at 100 to 1; another size would shift the overlay
    // off the picture.
    scaler->referenceResolution = {L::CANVAS_REFERENCE_WIDTH, L::CANVAS_REFERENCE_HEIGHT};
    scaler->referencePixelsPerUnit = ART_PIXELS_PER_UNIT;
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<CanvasScreenFit>();
    auto& controller = root.AddComponent<GameDrawController>();
    controller.m_Canvas = &canvas;
    auto& animation = root.AddComponent<SceneAnimation>();
    animation.m_Controller = &controller;
    controller.Animation = &animation;
    ui::RectTransform& rect = ui::RectOf(root);

    // Has to stay first among the helpers: the judges and the stroke capture copy the camera
    // reference when they are built, and would keep an empty one otherwise.
    BuildCamera(world, controller);
    BuildPicture(world, rect, controller);
    BuildJudges(world, rect, controller);
    BuildStrokeCapture(world, controller);
    BuildHeader(rect, controller);
    BuildHomeButton(rect, controller);
    BuildFooter(rect, controller);
    BuildSkipButton(rect, controller);
    // Stays last, because later children of a canvas are drawn over earlier ones; a part added
    // after it would show above the block and could take touches.
    BuildNoInternetBlock(rect, controller);
}

// A popup card with a star, two texts and a replay button. It has no world objects, so it uses the
// canvas alone and builds no camera.
void BuildStageComingSoon(engine::World& world) {
    ui::Canvas& canvas =
        ui::CreateCanvas(world, StageComingSoonController::STAGECOMINGSOON_SCENE_NAME, 0, 1);
    canvas.GetComponent<ui::CanvasScaler>()->referenceResolution = {L::CANVAS_REFERENCE_WIDTH,
                                                                    L::CANVAS_REFERENCE_HEIGHT};
    engine::GameObject& root = canvas.gameObject();
    root.AddComponent<CanvasScreenFit>();
    auto& controller = root.AddComponent<StageComingSoonController>();
    controller.m_Canvas = &canvas;
    ui::RectTransform& rect = ui::RectOf(root);

    ui::RectTransform& card = PopupCard(rect, controller, {600, 620});
    ArtImage(card, "Star", UiArt::STAR, {150, 150}, {0, 200});
    LocalizedLabel(card, "Title", "coming_soon", {560, 70}, 42, INK, true, {0, 80});
    ui::Text& text = LocalizedLabel(card, "Text", "coming_soon_message", {540, 120}, 30, SUBTLE_INK,
                                    false, {0, -30});
    text.wrap = true;
    ui::Button& replay =
        TextButton(card, "ReplayButton", "play_again", {380, 112}, {0, -200}, GO_FACE, GO_EDGE, 44);
    engine::Ref<StageComingSoonController> self(controller);
    // The screen's own action is to play again, which is left to the controller.
    replay.onClick.Add([self] {
        if (self) self->ReplayGame();
    });
}

// Has to run before either scene is opened or a dot is made, since the engine finds builders by
// these names. The tutorial and hint parts used by the game screen register themselves from here
// too, so one call covers them all.
void Register(engine::Engine& engine) {
    engine.resources().RegisterTemplate("DrawDot", BuildDrawDot);
    DrawTutorialScene::Register(engine);
    HintScenes::Register(engine);
    engine.scenes().Register(GameDrawController::GAMEDRAW_SCENE_NAME, BuildGameDraw);
    engine.scenes().Register(StageComingSoonController::STAGECOMINGSOON_SCENE_NAME,
                             BuildStageComingSoon);
}

}  // namespace GameDrawScene
