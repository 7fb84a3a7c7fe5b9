/*
 * Assembles the stage selection scene: backdrop, title with settings button, paged view with
 * arrows and page number, and the continue button. Build creates the controller first, and each
 * helper then hands it the elements it will drive. No stage buttons exist when Build returns; the
 * controller calls BuildPage for each page it makes, and Setup later gives each button its number
 * and state. Input flows the other way, from a button through a guarded reference to the item or
 * controller method that handles it. Frame art loads separately for each item and may arrive
 * before or after Setup.
 */
#include "screens/StageSelectScene.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/PopInEffect.h"
#include "screens/RoundedPanel.h"
#include "screens/ScreenParts.h"
#include "screens/ShapeIcon.h"
#include "screens/StageSelectController.h"
#include "screens/StageThumbnails.h"
#include "screens/UiArt.h"
#include "view/SceneAnimation.h"

namespace StageSelectScene {
namespace {

using namespace ScreenParts;
using engine::Vec2;
using render::Color;

constexpr const char* COMPLETED_FRAME = "StageButtonCompleted";
constexpr const char* UNLOCKED_FRAME = "StageButtonUnlocked";
constexpr const char* LOCK = "Lock";
constexpr Color LOCKED_TINT = Color::FromBytes(196, 202, 212);

constexpr float TITLE_Y = 565;
// The vertical positions depend on one another. The view, 790 high around 95, ends at -300, and
// the 96-high arrows around -352 begin at -304, so a taller view would run into them.
constexpr float PAGES_Y = 95;
constexpr Vec2 PAGES_SIZE{CANVAS_WIDTH, 790};
constexpr float PAGE_ROW_Y = -352;
// Above the banner, which takes the bottom of the screen.
constexpr float CONTINUE_Y = -462;
// Three columns and twelve buttons a page make four rows, 4 * 197 = 788, just inside the page
// height of 790.
constexpr int COLUMNS = 3;
constexpr float CELL_WIDTH = 212;
constexpr float CELL_HEIGHT = 197;
constexpr float FRAME = 156;
constexpr float THUMBNAIL = 118;
constexpr float ICON_BUTTON = 96;

// The art of one button, its frame put on again as each picture arrives.
void LoadFrameArt(StageSelectItem& item) {
    // The callbacks hold a Ref because the scene may be gone by the time the art is loaded.
    engine::Ref<StageSelectItem> ref(item);
    UiArt::Load(COMPLETED_FRAME, ART_PIXELS_PER_UNIT, [ref](auto sprite) {
        if (StageSelectItem* i = ref.get()) {
            i->completedFrameSprite = std::move(sprite);
            i->ApplyFrame();
        }
    });
    UiArt::Load(UNLOCKED_FRAME, ART_PIXELS_PER_UNIT, [ref](auto sprite) {
        if (StageSelectItem* i = ref.get()) {
            // Unlocked and locked buttons share this sprite and differ by the tint ApplyFrame
            // gives them. It is copied here and moved on the next line; the other way round the
            // first of them would be left empty.
            i->unlockedFrameSprite = sprite;
            i->lockedFrameSprite = std::move(sprite);
            i->ApplyFrame();
        }
    });
}

// Builds one button from its slot on the page, in reading order. Slot 7 is column 1, row 2, so it
// sits at x = 0 and y = 395 - 197 * 2.5 = -97.5.
void BuildItem(ui::RectTransform& page, int index) {
    const int column = index % COLUMNS;
    const int row = index / COLUMNS;
    const Vec2 at{(static_cast<float>(column) - 1) * CELL_WIDTH,
                  PAGES_SIZE.y / 2 - CELL_HEIGHT * (static_cast<float>(row) + 0.5f)};
    ui::RectTransform& cell = Element(page, "Stage", {CELL_WIDTH, CELL_HEIGHT}, at);
    auto& item = cell.gameObject().AddComponent<StageSelectItem>();

    // Starts clear, like the thumbnail, so that no plain square shows before there is a sprite.
    ui::Image& frame = ui::CreateImage(cell, "Frame", {FRAME, FRAME}, Color::Clear());
    ui::RectOf(frame.gameObject()).SetAnchoredPosition({0, 16});
    item.frameImage = &frame;
    item.lockedFrameColor = LOCKED_TINT;
    ui::Image& thumbnail = ui::CreateImage(ui::RectOf(frame.gameObject()), "Thumbnail",
                                           {THUMBNAIL, THUMBNAIL}, Color::Clear());
    // The frame is the button's graphic and the thumbnail covers most of it, so taps must pass
    // through.
    thumbnail.raycastTarget = false;
    thumbnail.preserveAspect = true;
    ui::RectOf(thumbnail.gameObject()).SetAnchoredPosition({0, 6});
    item.thumbnail = &thumbnail;
    item.lockMark = &ArtImage(ui::RectOf(frame.gameObject()), "Lock", LOCK, {72, 72}, {0, 6});
    // Left empty here; Setup writes the level text once the button has its number.
    item.textStageNumber =
        &Label(cell, "Number", "", {CELL_WIDTH, 34}, 27, INK, true, {0, -CELL_HEIGHT / 2 + 18});

    ui::Button& button = cell.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &frame;
    engine::Ref<StageSelectItem> ref(item);
    button.onClick.Add([ref] {
        if (ref) ref->OnClick();
    });
    // Comes last because ApplyFrame does nothing until frameImage is set.
    LoadFrameArt(item);
}

// Makes an arrow without a click handler; the caller connects it and gives it to the controller,
// which hides it at the end of the list.
ui::Button& ArrowButton(ui::RectTransform& parent, const std::string& name, bool right) {
    ui::Button& button =
        ChunkyButton(parent, name, {ICON_BUTTON, ICON_BUTTON},
                     {right ? 190.0f : -190.0f, PAGE_ROW_Y}, BLUE_FACE, BLUE_EDGE, 48);
    DrawArrow(ButtonFace(button), ICON_BUTTON, right);
    return button;
}

void BuildHeader(ui::RectTransform& canvas, StageSelectController& controller) {
    // Created before the pill so that it lies underneath, six units lower.
    Panel(canvas, "TitleShadow", {340, 96}, SHADOW, 48, {0, TITLE_Y - 6});
    RoundedPanel& pill = Panel(canvas, "TitlePanel", {340, 96}, CARD, 48, {0, TITLE_Y});
    LocalizedLabel(ui::RectOf(pill.gameObject()), "Title", "levels", {340, 96}, 48, INK, true);

    // The same gear as on the game screen.
    ui::Button& setting =
        ChunkyButton(canvas, "SettingButton", {104, 104}, {282, TITLE_Y}, CALM_FACE, CALM_EDGE, 52);
    auto& gear =
        Element(ButtonFace(setting), "Gear", {62, 62}).gameObject().AddComponent<ShapeIcon>();
    gear.color = Color::White();
    // The cuts take the colour of the button face and so look like holes; the two colours must
    // change together.
    gear.shapes = Icons::Gear(CALM_FACE);
    engine::Ref<StageSelectController> self(controller);
    setting.onClick.Add([self] {
        if (self) self->OnSettingBtn();
    });
}

void BuildPages(ui::RectTransform& canvas, StageSelectController& controller) {
    ui::PagedScrollView& view = ui::CreatePagedScrollView(canvas, "Pages", PAGES_SIZE);
    ui::RectOf(view.gameObject()).SetAnchoredPosition({0, PAGES_Y});
    // The controller shows it once the pages are made, on the page of the current stage.
    view.gameObject().SetActive(false);
    controller.pageScrollSnap = &view;
    controller.pageParent = view.content;
    // Called by the controller while it builds its pages, not here. The parent and this template
    // must both be set by then, or no page is made.
    controller.pageTemplate = BuildPage;

    engine::Ref<StageSelectController> self(controller);
    ui::Button& previous = ArrowButton(canvas, "PreviousPage", false);
    previous.onClick.Add([self] {
        if (self) self->OnPreviousPage();
    });
    controller.previousPageButton = &previous.gameObject();
    ui::Button& next = ArrowButton(canvas, "NextPage", true);
    next.onClick.Add([self] {
        if (self) self->OnNextPage();
    });
    controller.nextPageButton = &next.gameObject();
    controller.pageNumberText =
        &Label(canvas, "PageNumber", "", {240, 60}, 38, INK, true, {0, PAGE_ROW_Y});
}

// Makes the continue button with an empty label, which Start fills with the stage number in the
// player's language. Wrapping lets a long translation run onto a second line.
void BuildContinue(ui::RectTransform& canvas, StageSelectController& controller) {
    ui::Button& button =
        ChunkyButton(canvas, "ContinueButton", {420, 120}, {0, CONTINUE_Y}, GO_FACE, GO_EDGE, 60);
    ui::Text& label = Label(ButtonFace(button), "Text", "", {420, 120}, 36, Color::White(), true);
    label.lineSpacing = 0.9f;
    label.wrap = true;
    controller.continueBtnText = &label;
    engine::Ref<StageSelectController> self(controller);
    button.onClick.Add([self] {
        if (self) self->OnContinueBtn();
    });
    PopInEffect& pop = button.gameObject().AddComponent<PopInEffect>();
    pop.elements = {ui::RectRef(ui::RectOf(button.gameObject()))};
    pop.delay = 0.2f;
    pop.breathe = 0.025f;
}

}  // namespace

// Fills a page with its full twelve buttons, even the last one; the controller hides those beyond
// the final stage.
void BuildPage(ui::RectTransform& page) {
    for (int i = 0; i < StageSelectController::itemsPerPage; ++i) BuildItem(page, i);
}

void Build(engine::World& world) {
    ui::Canvas& canvas = ScreenCanvas(world, StageSelectController::STAGESELECT_SCENE_NAME);
    engine::GameObject& root = canvas.gameObject();
    // The controller exists before the helpers run because their click handlers refer to it and
    // they store their elements in it.
    auto& controller = root.AddComponent<StageSelectController>();
    controller.m_Canvas = &canvas;
    auto& animation = root.AddComponent<SceneAnimation>();
    animation.m_Controller = &controller;
    controller.Animation = &animation;
    auto& thumbnails = root.AddComponent<StageThumbnailLoader>();
    thumbnails.pixelSize = 160;
    // Room for 36, one for each button on the shown page and its two neighbours, the pages fetched
    // while THUMBNAIL_PAGES is 1. A wider fetch range needs a larger number here.
    thumbnails.cacheSize = 3 * StageSelectController::itemsPerPage;
    controller.thumbnails = &thumbnails;

    ui::RectTransform& rect = ui::RectOf(root);
    Backdrop(rect);
    BuildHeader(rect, controller);
    BuildPages(rect, controller);
    BuildContinue(rect, controller);
}

// Ties the scene name to Build, so that loading the scene by that name creates this screen.
void Register(engine::Engine& engine) {
    engine.scenes().Register(StageSelectController::STAGESELECT_SCENE_NAME, Build);
}

}  // namespace StageSelectScene
