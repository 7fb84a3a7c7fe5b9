/*
 * Builds the level maker's scene in code and fills in the controller's references as each piece is
 * created. BuildLevelMaker makes the canvas and the controller first, then the camera, the picture
 * with its tools, the top bar, the solved picture, the tabs and the dialog. That order matters:
 * the tools copy the camera reference set by BuildCamera, and the top bar writes to the recorders
 * made by BuildPicture. Input handlers hold an engine::Ref to the controller or the dialog and
 * test it before they act.
 */
#include "authoring/LevelMakerScene.h"

#include "authoring/LevelMakerController.h"
#include "authoring/LevelMakerPage.h"
#include "authoring/LevelMakerTabButton.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/UiFactory.h"
#include "screens/GeneratedArt.h"
#include "screens/PictureSpriteView.h"
#include "screens/RoundedPanel.h"
#include "view/SceneAnimation.h"
#include "view/Screen.h"
#include "view/TabBar.h"

namespace LevelMakerScene {
namespace {

using engine::Vec2;
using render::Color;
using Controller = LevelMakerController;

constexpr Color BACKDROP = Color::FromBytes(233, 238, 245);
constexpr Color INK = Color::FromBytes(34, 64, 95);
// The same ink at alpha 170 of 255, about two thirds, so secondary text stays in the same hue.
constexpr Color SUBTLE_INK = Color::FromBytes(34, 64, 95, 170);
constexpr Color CARD = Color::White();
constexpr Color SHADOW = Color::FromBytes(40, 50, 70, 60);
constexpr Color ACCENT = Color::FromBytes(66, 133, 244);
constexpr Color TAB_IDLE = Color::FromBytes(214, 224, 238);
constexpr Color CORRIDOR = Color::FromBytes(38, 160, 96, 230);
constexpr Color PATH = Color::FromBytes(38, 138, 86, 200);
// Fill and outline share one blue and differ in alpha: 40 lets the picture show through the
// rectangle, 220 keeps its edge distinct.
constexpr Color BOUND_FILL = Color::FromBytes(66, 133, 244, 40);
constexpr Color BOUND_LINE = Color::FromBytes(66, 133, 244, 220);
constexpr Color DIM = Color::FromBytes(20, 30, 45, 150);

// Canvas units (640 wide, origin at the centre).
constexpr float TOP_Y = 520;
constexpr float INFO_Y = 466;
constexpr float PICTURE_AREA = 440;
constexpr float MESSAGE_Y = -25;
constexpr float TABS_X = 110;
constexpr float TABS_Y = -85;
// The pages are 430 high round this centre, from -115 down to -545. The tab bar, 52 high round
// -85, ends at -111, so 4 units lie between them; a change to either height or centre has to keep
// that gap.
constexpr float PAGES_Y = -330;
constexpr Vec2 PAGE_SIZE{420, 430};
// The solved column is 190 wide and spans -310 to -120. The pages, 420 wide round 110, span -100
// to 320, the canvas's right edge, which leaves 20 units between the two columns.
constexpr float SOLVED_X = -215;
constexpr float SOLVED_SIZE = 190;

// World drawing order: picture, corridor, path, rectangle, the stroke being drawn.
constexpr int SHADOW_ORDER = -10;
constexpr int CORRIDOR_ORDER = 5;
constexpr int PATH_ORDER = 6;
constexpr int BOUND_ORDER = 7;
constexpr int STROKE_ORDER = 20;

// Hands back the rect it was given, so that an element can be created, placed and bound to a
// reference in one expression.
ui::RectTransform& At(ui::RectTransform& rect, Vec2 position) {
    rect.SetAnchoredPosition(position);
    return rect;
}

ui::Text& Label(ui::RectTransform& parent, const std::string& name, const std::string& text,
                Vec2 size, Vec2 position, int fontSize, Color color = INK,
                ui::TextAnchor alignment = ui::TextAnchor::MiddleCenter) {
    ui::Text& label = ui::CreateText(parent, name, text, fontSize, size, color);
    label.alignment = alignment;
    At(ui::RectOf(label.gameObject()), position);
    return label;
}

ui::Button& Button(ui::RectTransform& parent, const std::string& name, const std::string& text,
                   Vec2 size, Vec2 position) {
    ui::Button& button = ui::CreateButton(parent, name, text, size);
    At(ui::RectOf(button.gameObject()), position);
    return button;
}

// The default colour is the white of a plain card; BuildTabs also uses this for the tab faces,
// whose colour LevelMakerTabButton sets later.
RoundedPanel& Card(ui::RectTransform& parent, const std::string& name, Vec2 size, Vec2 position,
                   Color color = CARD) {
    ui::RectTransform& rect = At(ui::CreateElement(parent, name, size), position);
    RoundedPanel& panel = rect.gameObject().AddComponent<RoundedPanel>();
    panel.color = color;
    panel.cornerRadius = 18;
    // A card is background, so it stays out of raycasts. BuildTabs turns this on again for the tab
    // faces, which serve as buttons.
    panel.raycastTarget = false;
    return panel;
}

// Action is a pointer to a Controller method without arguments. The listener copies it together
// with a Ref instead of keeping the bare reference, so a press does nothing once the Ref tests
// false.
template <class Action>
void OnClick(ui::Button& button, Controller& controller, Action action) {
    engine::Ref<Controller> self(controller);
    button.onClick.Add([self, action] {
        if (self) (self.get()->*action)();
    });
}

void BuildCamera(engine::World& world, Controller& controller) {
    engine::GameObject& object = world.CreateObject("Main Camera");
    // Moving the camera down moves the world up on screen. With, say, a PICTURE_CANVAS_Y of 200
    // and 100 canvas units per world unit, the camera goes to y = -2 and world y = 0 appears 200
    // canvas units above the centre, level with DrawArea.
    object.transform().SetPosition(
        {0, -Controller::PICTURE_CANVAS_Y / Controller::CANVAS_UNITS_PER_WORLD, -10});
    render::Camera& camera = object.AddComponent<render::Camera>();
    camera.orthographic = true;
    // The orthographic size is half the view's height in world units. A logical height of 1000 at
    // 100 canvas units per world unit would give 5, so one world unit covers the same distance on
    // screen as that many canvas units. World drawings and canvas elements line up only while this
    // holds.
    camera.orthographicSize =
        Utils::Screen::GetLogicScreenHeight() / 2 / Controller::CANVAS_UNITS_PER_WORLD;
    camera.isMainCamera = true;
    camera.backgroundColor = BACKDROP;
    // BuildPicture copies this reference into the tools, so it has to be set before that runs.
    controller.m_Camera = &camera;
}

// The picture in the world where the game screen has it before its lift, so what is drawn
// over it is recorded in the game's own coordinates.
void BuildPicture(engine::World& world, ui::RectTransform& canvas, Controller& controller) {
    engine::GameObject& object = world.CreateObject("LevelPicture");
    auto& sprite = object.AddComponent<render::SpriteRenderer>();
    // A child of the picture, so it follows the picture's transform, set off a little to the right
    // and down.
    engine::GameObject& shadow = world.CreateObject("Shadow", &object.transform());
    shadow.transform().SetLocalPosition({0.05f, -0.1f, 0});
    auto& shadowSprite = shadow.AddComponent<render::SpriteRenderer>();
    shadowSprite.sprite = GeneratedArt::SoftSquare(SHADOW, 0.06f, 6.5f);
    shadowSprite.sortingOrder = SHADOW_ORDER;

    // StagePictureControl works on a ui::Image, but here the picture has to appear in the world.
    // The image is therefore disabled and serves as the source from which PictureSpriteView feeds
    // the sprite renderer.
    ui::Image& image = ui::CreateImage(canvas, "PictureDrawing", {PICTURE_AREA, PICTURE_AREA});
    image.raycastTarget = false;
    image.SetEnabled(false);
    StagePictureControl& picture = object.AddComponent<StagePictureControl>();
    picture.pictureDrawing = &image;
    auto& view = object.AddComponent<PictureSpriteView>();
    view.source = &image;
    view.target = &sprite;
    controller.stagePictureControl = &picture;

    // Where the template recorder samples: the picture and a margin around it.
    ui::RectTransform& area =
        At(ui::CreateElement(canvas, "DrawArea", {PICTURE_AREA, PICTURE_AREA}),
           {0, Controller::PICTURE_CANVAS_Y});
    engine::GameObject& solution = world.CreateObject("SolutionPreview");
    auto& preview = solution.AddComponent<SolutionPreview>();
    // The corridor and the path are two lines with their own colour and width, so each gets its
    // own child object and renderer. The path is the wider one, 0.09 against 0.05, and is drawn
    // over the corridor.
    auto& corridor =
        world.CreateObject("Corridor", &solution.transform()).AddComponent<render::LineRenderer>();
    corridor.SetColor(CORRIDOR);
    corridor.SetWidth(0.05f);
    corridor.sortingOrder = CORRIDOR_ORDER;
    auto& path =
        world.CreateObject("Path", &solution.transform()).AddComponent<render::LineRenderer>();
    path.SetColor(PATH);
    path.SetWidth(0.09f);
    path.sortingOrder = PATH_ORDER;
    preview.corridor = &corridor;
    preview.path = &path;
    controller.solutionPreview = &preview;

    engine::GameObject& bound = world.CreateObject("GestureLimitRect");
    auto& rect = bound.AddComponent<BoundRectView>();
    // The fill is a sprite on a child object, while the outline is a line on the rectangle's own
    // object. BoundRectView is given both, so the two parts can be kept on the same bounds.
    auto& fill =
        world.CreateObject("Fill", &bound.transform()).AddComponent<render::SpriteRenderer>();
    fill.sprite = GeneratedArt::SoftSquare(BOUND_FILL, 0, 1);
    fill.sortingOrder = BOUND_ORDER;
    auto& outline = bound.AddComponent<render::LineRenderer>();
    outline.SetColor(BOUND_LINE);
    outline.SetWidth(0.05f);
    outline.sortingOrder = BOUND_ORDER;
    rect.fill = &fill;
    rect.outline = &outline;
    // The controller gets the object and the bound maker below gets the BoundRectView on it, so
    // both work on the same rectangle.
    controller.boundView = &bound;

    engine::GameObject& tools = world.CreateObject("Tools");
    auto& dots =
        world.CreateObject("DrawDotRecorder", &tools.transform()).AddComponent<DrawDotRecorder>();
    // Copied here, not looked up later: a camera assigned to the controller afterwards would not
    // reach the dot recorder, the bound maker or the painter.
    dots.m_Camera = controller.m_Camera;
    auto& templates =
        world.CreateObject("GestureRecorder", &tools.transform()).AddComponent<GestureRecorder>();
    // This recorder is given a canvas area instead of a camera, unlike the other tools. DrawArea
    // is centred at PICTURE_CANVAS_Y, the height at which the camera shows world y = 0.
    templates.drawArea = &area;
    auto& boundMaker = tools.AddComponent<DrawBoundMaker>();
    boundMaker.gestureLimitRectBounds = &rect;
    boundMaker.m_Camera = controller.m_Camera;
    auto& painter = tools.AddComponent<PaintHitScreen>();
    painter.rayCamera = controller.m_Camera;
    painter.spacing = 1;  // so that a finger going down is reported
    controller.drawDotRecorder = &dots;
    controller.gestureRecorder = &templates;
    controller.drawBoundMaker = &boundMaker;
    controller.paintHitScreen = &painter;
}

void BuildTopBar(ui::RectTransform& canvas, Controller& controller) {
    // The row fills the 640 units from -310 to 310: the name field covers -310 to -20, Open -5 to
    // 105 and Play 120 to 310. That leaves gaps of 15, so widening one control means moving its
    // neighbours.
    ui::InputField& name =
        ui::CreateInputField(canvas, "LevelNameInput", "Picture name", {290, 60});
    At(ui::RectOf(name.gameObject()), {-165, TOP_Y});
    name.characterLimit = 40;
    controller.levelNameInput = &name;
    OnClick(Button(canvas, "OpenButton", "Open", {110, 60}, {50, TOP_Y}), controller,
            &Controller::OpenLevel);
    ui::Button& play = Button(canvas, "PlayButton", "Play", {190, 60}, {215, TOP_Y});
    OnClick(play, controller, &Controller::PlayStage);
    // Play needs an open picture, so it joins the list that BuildLevelMaker switches off at the
    // end. Open stays out of the list, since it is the way to get a picture in the first place.
    controller.btnEnableAfterOpen.emplace_back(&play);
    controller.pictureInfo =
        &Label(canvas, "PictureInfo", "", {620, 34}, {0, INFO_Y}, 22, SUBTLE_INK);
    ui::Text& message = Label(canvas, "Message", "", {620, 56}, {0, MESSAGE_Y}, 20);
    message.wrap = true;
    controller.messageArea = &message;
    // The controller and both recorders write to one message line, so a later text replaces an
    // earlier one. The recorders are reached without a test, which is why BuildPicture has to come
    // before this function.
    controller.gestureRecorder->messageArea = &message;
    controller.drawDotRecorder->messageArea = &message;
}

void BuildSolvedPicture(ui::RectTransform& canvas, Controller& controller) {
    Label(canvas, "SolvedLabel", "Solved", {SOLVED_SIZE, 34}, {SOLVED_X, TABS_Y}, 22, SUBTLE_INK);
    // Centred 125 below the label, the card spans -115 to -305; the label, 34 high round -85, ends
    // at -102.
    Card(canvas, "SolvedCard", {SOLVED_SIZE, SOLVED_SIZE}, {SOLVED_X, TABS_Y - 125});
    // The picture control sizes its image to the sprite; a scaled holder makes it a thumbnail.
    ui::RectTransform& holder =
        At(ui::CreateElement(canvas, "SolvedHolder", {1, 1}), {SOLVED_X, TABS_Y - 125});
    // At a scale of 0.3 a picture of 600 units shows as 180, which leaves 5 units of the 190-unit
    // card free on each side. Scaling the holder keeps the thumbnail small even when the control
    // resizes the image inside it.
    holder.SetLocalScale({0.3f, 0.3f, 1});
    ui::Image& image = ui::CreateImage(holder, "SolvedPicture", {600, 600});
    image.raycastTarget = false;
    // This control sits on its image's own object and the image stays enabled, so the solved
    // picture is drawn by the canvas, without the world sprite that the main picture uses.
    StagePictureControl& answer = image.gameObject().AddComponent<StagePictureControl>();
    answer.pictureDrawing = &image;
    controller.stageAnswerPictureControl = &answer;
    Label(canvas, "Keys", "Space: add the stroke\nReturn: save a value\nEsc: back",
          {SOLVED_SIZE + 10, 110}, {SOLVED_X, TABS_Y - 300}, 18, SUBTLE_INK);
}

// Returns the component and not its rect, because BuildLimitPage also needs it to set onHidden.
LevelMakerPage& Page(ui::PagedScrollView& pages, const std::string& name) {
    ui::RectTransform& rect = ui::CreateElement(*pages.content, name, PAGE_SIZE);
    return rect.gameObject().AddComponent<LevelMakerPage>();
}

// A paragraph whose top edge is at `top`.
ui::Text& Help(ui::RectTransform& page, const std::string& text, float top) {
    // The box is 200 high and placed by its centre, hence the 100 taken off. A top of 45 gives a
    // centre of -55 and a box from 45 to -155. Upper-left alignment makes the text start at that
    // top edge however few lines it has.
    ui::Text& help = Label(page, "Help", text, {390, 200}, {0, top - 100}, 19, SUBTLE_INK,
                           ui::TextAnchor::UpperLeft);
    help.wrap = true;
    return help;
}

ui::Toggle& Switch(ui::RectTransform& page, const std::string& name, const std::string& text,
                   float y) {
    ui::Toggle& toggle = ui::CreateToggle(page, name, text, {380, 48});
    At(ui::RectOf(toggle.gameObject()), {0, y});
    // The caption is found by its child name, "Label". If the child or its text component is not
    // there, the toggle simply keeps the colour it was created with.
    if (auto* label = ui::RectOf(toggle.gameObject()).Find("Label"))
        if (auto* t = label->gameObject().GetComponent<ui::Text>()) t->color = INK;
    return toggle;
}

void BuildSolutionPage(ui::PagedScrollView& pages, Controller& controller) {
    ui::RectTransform& page = ui::RectOf(Page(pages, "SolutionPage").gameObject());
    ui::Toggle& draw = Switch(page, "ToggleDraw", "Draw on the picture", 170);
    // Turned on without a change event, then locked. The toggle is not in btnEnableAfterOpen, so
    // enabling that list does not unlock it; the controller reaches it through toggleDrawBtn.
    draw.SetIsOnWithoutNotify(true);
    draw.interactable = false;
    engine::Ref<Controller> self(controller);
    draw.onValueChanged.Add([self](bool on) {
        if (!self) return;
        // The kind of picture is read at each change, not when the page is built, because the same
        // switch serves both kinds. Without picture data the change goes to ToggleDraw.
        if (self->pictureData && self->pictureData->use_v4)
            self->ToggleDrawV4(on);
        else
            self->ToggleDraw(on);
    });
    controller.toggleDrawBtn = &draw;
    ui::Button& add = Button(page, "AddGestureButton", "Add solution", {380, 70}, {0, 95});
    OnClick(add, controller, &Controller::AddGesture);
    controller.addGestureBtn = &add;
    ui::Button& reset = Button(page, "ResetButton", "Start over", {380, 56}, {0, 15});
    OnClick(reset, controller, &Controller::ResetGesture);
    // Both buttons act on an open picture, so both start disabled with the rest of the list.
    for (ui::Selectable* s :
         {static_cast<ui::Selectable*>(&add), static_cast<ui::Selectable*>(&reset)})
        controller.btnEnableAfterOpen.emplace_back(s);
    Help(page,
         "Draw the missing part over the picture as a player would, then Add. A dot-path "
         "picture keeps one path (green: the path and the corridor a stroke must stay in); a "
         "gesture picture collects "
         "templates, and each stroke is tried against them.",
         -35);
}

void BuildJudgingPage(ui::PagedScrollView& pages, Controller& controller) {
    ui::RectTransform& page = ui::RectOf(Page(pages, "JudgingPage").gameObject());
    // No listener is attached on this page: the toggle and the two fields are only handed to the
    // controller by reference.
    ui::Toggle& v4 = Switch(page, "ToggleUseV4", "Dot path (v4)", 170);
    controller.toggleBoxUseV4 = &v4;
    // The controller keeps this caption, unlike the "Pass score" one below, so its text can be
    // changed after the page is built.
    controller.boundSizeLabel = &Label(page, "BoundSizeLabel", "Check radius", {180, 44},
                                       {-100, 95}, 22, INK, ui::TextAnchor::MiddleLeft);
    ui::InputField& radius = ui::CreateInputField(page, "BoundSizeInput", "", {180, 56});
    At(ui::RectOf(radius.gameObject()), {100, 95});
    controller.boundSizeInput = &radius;
    Label(page, "ScoreLabel", "Pass score", {180, 44}, {-100, 25}, 22, INK,
          ui::TextAnchor::MiddleLeft);
    ui::InputField& score = ui::CreateInputField(page, "ScoreRequiredInput", "default", {180, 56});
    At(ui::RectOf(score.gameObject()), {100, 25});
    controller.scoreRequiredInput = &score;
    // A toggle and input fields have different types, so the casts to their common base give the
    // braced list the single element type it needs.
    for (ui::Selectable* s :
         {static_cast<ui::Selectable*>(&v4), static_cast<ui::Selectable*>(&radius),
          static_cast<ui::Selectable*>(&score)})
        controller.btnEnableAfterOpen.emplace_back(s);
    Help(page,
         "Return saves a value. The check radius is in world units (the picture is 6 wide): a "
         "stroke must stay that close to the path. The pass score is the share of dots touched "
         "(dot path) or the recogniser's score (gesture) needed to win.",
         -25);
}

void BuildLimitPage(ui::PagedScrollView& pages, Controller& controller) {
    LevelMakerPage& limit = Page(pages, "LimitPage");
    ui::RectTransform& page = ui::RectOf(limit.gameObject());
    ui::Button& bound =
        Button(page, "SetBoundButton", Controller::SET_BOUND_TEXT, {380, 70}, {0, 160});
    OnClick(bound, controller, &Controller::ToggleSetBound);
    controller.toggleSetBoundBtn = &bound;
    // The button's caption is its child named "Text". Without such a child setBoundBtnText stays
    // unset.
    if (auto* text = ui::RectOf(bound.gameObject()).Find("Text"))
        controller.setBoundBtnText = text->gameObject().GetComponent<ui::Text>();
    ui::Toggle& rotate = Switch(page, "ToggleRotate", "Rotate instead of stretch", 85);
    engine::Ref<Controller> self(controller);
    rotate.onValueChanged.Add([self](bool on) {
        // The flag goes straight to the bound maker, without a controller method in between. The
        // maker is looked up at each change, and the change is ignored if the controller or the
        // maker is gone.
        if (self && self->drawBoundMaker) self->drawBoundMaker->isRotateBound = on;
    });
    controller.toggleRotateBound = &rotate;
    // Turning to another page ends the setting, saved.
    limit.onHidden = [self] {
        // The same method starts and ends the setting, so the test is needed: without it, leaving
        // this page with no setting under way would start one.
        if (self && self->isSettingBound) self->ToggleSetBound();
    };
    Help(page,
         "Gesture pictures only. Press Set Bound, then drag over the picture from one corner of "
         "the drawing-limit rectangle to the opposite one; with Rotate on, a drag turns it to "
         "face the finger. Press DONE to save.",
         45);
}

void BuildTabs(ui::RectTransform& canvas, Controller& controller) {
    ui::RectTransform& bar =
        At(ui::CreateElement(canvas, "TabBar", {PAGE_SIZE.x, 52}), {TABS_X, TABS_Y});
    const char* names[] = {"Solution", "Judging", "Limit"};
    for (int i = 0; i < 3; ++i) {
        // A tab is a quarter of the page width, 420 / 4 = 105, so the three take 315 of the bar's
        // 420 units. The empty position gives them no offset of their own here.
        RoundedPanel& face = Card(bar, std::string("Tab") + names[i], {PAGE_SIZE.x / 4, 52}, {});
        face.raycastTarget = true;
        auto& tab = face.gameObject().AddComponent<LevelMakerTabButton>();
        tab.face = &face;
        tab.label = &Label(ui::RectOf(face.gameObject()), "Text", names[i], {140, 52}, {}, 22);
        tab.activeFace = ACCENT;
        tab.normalFace = TAB_IDLE;
        tab.activeText = Color::White();
        tab.normalText = INK;
        // The face is a RoundedPanel and not the product of CreateButton, so the button is added
        // by hand and told which graphic belongs to it.
        auto& button = face.gameObject().AddComponent<ui::Button>();
        button.targetGraphic = &face;
        engine::Ref<Controller> self(controller);
        // The index is captured by value: each tab keeps its own number, 0 to 2, after the loop
        // variable has gone.
        button.onClick.Add([self, i] {
            if (self) self->GoToScreen(i);
        });
    }
    // Added once the three tabs are children of the bar with their faces, labels and colours set,
    // so the TabBar does not start on an empty bar.
    controller.m_TabBar = &bar.gameObject().AddComponent<TabBar>();

    Card(canvas, "PagesCard", PAGE_SIZE, {TABS_X, PAGES_Y});
    ui::PagedScrollView& pages = ui::CreatePagedScrollView(canvas, "Pages", PAGE_SIZE);
    At(ui::RectOf(pages.gameObject()), {TABS_X, PAGES_Y});
    controller.m_HorizontalScrollSnap = &pages;
    // A tab passes its index to GoToScreen, so the pages have to be added in the order of the
    // names above: Solution 0, Judging 1, Limit 2. A new page needs a name at the same place in
    // that array.
    BuildSolutionPage(pages, controller);
    BuildJudgingPage(pages, controller);
    BuildLimitPage(pages, controller);
}

void BuildDialog(ui::RectTransform& canvas, Controller& controller) {
    // Raycasts are left as created here, while the scene's other images switch them off: this
    // layer is meant to catch the touches that miss the buttons.
    ui::Image& dim = ui::CreateImage(canvas, "Popup", {640, 1136}, DIM);
    ui::RectTransform& root = ui::RectOf(dim.gameObject());
    root.Stretch({-400, -400}, {-400, -400});  // past the edges of any screen shape
    // The dialog component sits on the dim layer, the parent of the card, text and buttons, so
    // switching this one object shows or hides the whole box.
    auto& dialog = dim.gameObject().AddComponent<LevelMakerDialog>();
    Card(root, "Card", {540, 320}, {});
    ui::Text& text = Label(root, "Message", "", {480, 180}, {0, 50}, 24);
    text.wrap = true;
    dialog.message = &text;
    // OK spans 15 to 215 and Cancel -215 to -15, a gap of 30 inside the 540-unit card. The 115
    // equals the default okOffset, to which Show returns OK for a question; a different position
    // here needs the same change there.
    ui::Button& ok = Button(root, "OkButton", "OK", {200, 64}, {115, -95});
    ui::Button& cancel = Button(root, "CancelButton", "Cancel", {200, 64}, {-115, -95});
    engine::Ref<LevelMakerDialog> self(dialog);
    ok.onClick.Add([self] {
        if (self) self->OnOk();
    });
    cancel.onClick.Add([self] {
        if (self) self->OnCancel();
    });
    dialog.cancelButton = &cancel.gameObject();
    dialog.okButton = &ui::RectOf(ok.gameObject());
    // The box starts closed, and Show opens it by activating this object.
    dim.gameObject().SetActive(false);
    controller.popup = &dialog;
}

}  // namespace

void BuildLevelMaker(engine::World& world) {
    ui::Canvas& canvas = ui::CreateCanvas(world, Controller::LEVELMAKER_SCENE_NAME, 0,
                                          Utils::Screen::GetCanvasScalerMatch());
    // The scaler is used directly below, so CreateCanvas has to have put one on the canvas object.
    auto* scaler = canvas.GetComponent<ui::CanvasScaler>();
    scaler->referenceResolution = {Utils::Screen::LOGIC_SCREEN_WIDTH,
                                   Utils::Screen::LOGIC_SCREEN_HEIGHT};
    engine::GameObject& root = canvas.gameObject();
    // The controller lives on the canvas's root object and has to exist before the builders run,
    // since each of them stores what it makes in it.
    auto& controller = root.AddComponent<Controller>();
    controller.m_Canvas = &canvas;
    controller.canvasScaler = scaler;
    // The animation and the controller refer to each other, so both links are set once both
    // components exist.
    auto& animation = root.AddComponent<SceneAnimation>();
    animation.m_Controller = &controller;
    controller.Animation = &animation;
    ui::RectTransform& rect = ui::RectOf(root);

    BuildCamera(world, controller);
    BuildPicture(world, rect, controller);
    BuildTopBar(rect, controller);
    BuildSolvedPicture(rect, controller);
    BuildTabs(rect, controller);
    BuildDialog(rect, controller);
    // Nothing to act on until a picture opens.
    for (const auto& control : controller.btnEnableAfterOpen)
        if (ui::Selectable* c = control.get()) c->interactable = false;
}

// Only stores the builder under the scene's name; the objects are created when BuildLevelMaker is
// called with a world.
void Register(engine::Engine& engine) {
    engine.scenes().Register(LevelMakerController::LEVELMAKER_SCENE_NAME, BuildLevelMaker);
}

}  // namespace LevelMakerScene
