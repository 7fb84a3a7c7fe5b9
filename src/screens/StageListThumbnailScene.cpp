/*
 * Assembles the developer's stage list scene: backdrop, paged view, two arrows and the controller
 * with its thumbnail loader. Build only wires these together and leaves the pages empty; the
 * controller calls BuildEntry later, once per stage, through entryTemplate. Clicks travel from a
 * card's button to its StageThumbnailItem and from there to the controller, while the arrows talk
 * to the view directly.
 */
#include "screens/StageListThumbnailScene.h"

#include "platform/engine/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/RoundedPanel.h"
#include "screens/ScreenParts.h"
#include "screens/StageListThumbnailController.h"
#include "screens/StageThumbnails.h"
#include "view/SceneAnimation.h"

namespace StageListThumbnailScene {
namespace {

using namespace ScreenParts;
using engine::Vec2;
using render::Color;

// Four columns of cells and a page of twenty entries make five rows, 5 * 204 = 1020, which fit the
// page height of 1040. A change to the columns, the cell height or ENTRIES_PER_PAGE has to keep
// that true.
constexpr int COLUMNS = 4;
constexpr Vec2 PAGES_SIZE{CANVAS_WIDTH, 1040};
constexpr float CELL_WIDTH = 172;
constexpr float CELL_HEIGHT = 204;
constexpr float PICTURE = 140;
constexpr float ARROWS_Y = -560;

// Lays out one card from its slot on the page, filling rows left to right from the top. Slot 6 is
// column 2, row 1, so it lands at x = 0.5 * 172 = 86 and y = 520 - 204 * 1.5 = 214.
StageThumbnailItem& BuildEntry(ui::RectTransform& page, int index) {
    const int column = index % COLUMNS;
    const int row = index / COLUMNS;
    const Vec2 at{(static_cast<float>(column) - 1.5f) * CELL_WIDTH,
                  PAGES_SIZE.y / 2 - CELL_HEIGHT * (static_cast<float>(row) + 0.5f)};
    RoundedPanel& card = Panel(page, "Entry", {CELL_WIDTH - 12, CELL_HEIGHT - 12}, CARD, 20, at);
    card.raycastTarget = true;
    ui::RectTransform& rect = ui::RectOf(card.gameObject());
    auto& entry = card.gameObject().AddComponent<StageThumbnailItem>();
    ui::Image& image = ui::CreateImage(rect, "Picture", {PICTURE, PICTURE}, Color::Clear());
    // The card is the button's graphic, so the picture on top must let clicks through.
    image.raycastTarget = false;
    image.preserveAspect = true;
    ui::RectOf(image.gameObject()).SetAnchoredPosition({0, 16});
    entry.m_Image = &image;
    entry.m_Text =
        &Label(rect, "Name", "", {CELL_WIDTH - 16, 28}, 17, INK, false, {0, -CELL_HEIGHT / 2 + 28});
    ui::Button& button = card.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &card;
    engine::Ref<StageThumbnailItem> ref(entry);
    button.onClick.Add([ref] {
        if (ref) ref->OnClick();
    });
    return entry;
}

// Makes one of the two page arrows; the flag chooses name, side, drawing and direction together.
// Both stay visible on the first and last page.
void Arrow(ui::RectTransform& canvas, ui::PagedScrollView& view, bool right) {
    ui::Button& button =
        ChunkyButton(canvas, right ? "NextPage" : "PreviousPage", {96, 96},
                     {right ? 120.0f : -120.0f, ARROWS_Y}, BLUE_FACE, BLUE_EDGE, 48);
    DrawArrow(ButtonFace(button), 96, right);
    engine::Ref<ui::PagedScrollView> ref(view);
    button.onClick.Add([ref, right] {
        if (!ref) return;
        if (right)
            ref->NextScreen();
        else
            ref->PreviousScreen();
    });
}

}  // namespace

void Build(engine::World& world) {
    ui::Canvas& canvas =
        ScreenCanvas(world, StageListThumbnailController::STAGELISTTHUMBNAIL_SCENE_NAME);
    engine::GameObject& root = canvas.gameObject();
    // Start returns early without thumbnailGroup and entryTemplate, so both are set before Build
    // ends.
    auto& controller = root.AddComponent<StageListThumbnailController>();
    controller.m_Canvas = &canvas;
    auto& animation = root.AddComponent<SceneAnimation>();
    animation.m_Controller = &controller;
    controller.Animation = &animation;
    auto& thumbnails = root.AddComponent<StageThumbnailLoader>();
    thumbnails.pixelSize = 112;
    controller.thumbnails = &thumbnails;

    ui::RectTransform& rect = ui::RectOf(root);
    Backdrop(rect);
    ui::PagedScrollView& view = ui::CreatePagedScrollView(rect, "Pages", PAGES_SIZE);
    ui::RectOf(view.gameObject()).SetAnchoredPosition({0, 40});
    view.gameObject().SetActive(false);  // shown once the entries are made
    controller.pages = &view;
    controller.thumbnailGroup = view.content;
    controller.entryTemplate = BuildEntry;
    Arrow(rect, view, false);
    Arrow(rect, view, true);
}

void Register(engine::Engine& engine) {
    engine.scenes().Register(StageListThumbnailController::STAGELISTTHUMBNAIL_SCENE_NAME, Build);
}

}  // namespace StageListThumbnailScene
