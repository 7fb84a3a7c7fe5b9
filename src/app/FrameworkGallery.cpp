/*
 * Builds a set of developer screens that exercise the screen manager: a gallery with a stage
 * picture and buttons, a popup for each entry of a table, a second full screen and a loading
 * screen. Registration ties scene names to builder functions, and each builder creates a canvas, a
 * controller and an animation and links them. A gallery opened directly by the engine loads itself
 * again through Manager, passing the tour flag along, and that second instance does the work. The
 * optional tour is a coroutine that drives the same actions as the buttons, waits for Manager to
 * settle between steps and logs its progress.
 */
#include "app/FrameworkGallery.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/Const.h"
#include "pictures/BackgroundRoutineRunner.h"
#include "pictures/StagePictureControl.h"
#include "platform/animation/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Keyboard.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "view/Controller.h"
#include "view/Manager.h"
#include "view/ManagerObject.h"
#include "view/SceneDefaultAnimation.h"
#include "view/SceneLegacyAnimation.h"

namespace app {
namespace {

using Type = SceneDefaultAnimation::AnimationType;
using ui::RectOf;

// Each scene name is used for registration, for the canvas and as the controller's SceneName(), so
// all three must keep using the same constant.
constexpr const char* SECOND_SCENE_NAME = "FrameworkGallerySecond";
constexpr const char* LOADING_SCENE_NAME = "FrameworkGalleryLoading";
constexpr const char* POPUP_SCENE_PREFIX = "FrameworkGalleryPopup";
// BuildPopup() compares against this text to choose clips instead of a coded animation.
constexpr const char* LEGACY_POPUP = "Legacy";
constexpr float PICTURE_SCALE = 0.55f;  // the stage pictures are drawn for a full-width view

constexpr render::Color PAPER = render::Color::FromBytes(246, 241, 231);
constexpr render::Color INK = render::Color::FromBytes(40, 40, 48);

// Copied by value into button handlers and callbacks; the copies stay valid because the pointers
// refer to string literals. The type is not used for the legacy entry.
struct PopupKind {
    const char* name;  // also the end of the popup's scene name
    const char* label;
    Type type;
};
// The order here sets both the button grid and the order in which the tour visits the popups.
constexpr PopupKind POPUPS[] = {
    {"None", "None", Type::None},
    {"Fade", "Fade", Type::Fade},
    {"Scale", "Scale", Type::Scale},
    {"SlideFromBottom", "From bottom", Type::SlideFromBottom},
    {"SlideFromTop", "From top", Type::SlideFromTop},
    {"SlideFromLeft", "From left", Type::SlideFromLeft},
    {"SlideFromRight", "From right", Type::SlideFromRight},
    {LEGACY_POPUP, "Legacy clip", Type::None},
};

// "Scale" becomes "FrameworkGalleryPopupScale". Registration, opening and PopupController all
// build the name here, so they agree.
std::string PopupScene(const std::string& kind) {
    return POPUP_SCENE_PREFIX + kind;
}

// The argument of the gallery screen.
struct GalleryArgs {
    // True only on the reload that the tour scene makes; every other load of the gallery leaves it
    // false, so the tour does not start again.
    bool tour = false;
};

void Say(const std::string& what) {
    engine::Log::Info("FrameworkGallery: " + what);
}

// The first picture of the first stage atlas, so the screen shows real art.
std::string FirstPicture() {
    const auto folder = engine::Engine::Current().resources().root() / "StageAtlas";
    std::vector<std::filesystem::path> indexes;
    std::error_code ec;
    // With the error code, a missing folder gives an empty loop rather than an exception, and the
    // fallback name below is used.
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec))
        if (entry.path().extension() == ".json") indexes.push_back(entry.path());
    // Directory order is unspecified; sorting makes the choice of first atlas repeatable.
    std::sort(indexes.begin(), indexes.end());
    for (const auto& index : indexes) {
        std::ifstream in(index);
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = render::ParseAtlasIndex(text.str(), index.string());
        // An index that does not parse is passed over, so one bad file does not hide the others.
        if (!parsed) continue;
        // Solution sprites are skipped because the picture control is set up with the puzzle's
        // name.
        for (const auto& region : parsed->regions)
            if (!region.name.ends_with(Const::PICTURE_SOLUTION_SUFFIX)) return region.name;
    }
    return "PET_01";
}

// Pins the element's centre to one point of its parent, with the position as offset from there.
// Anchor {0.5, 1} with position {0, -50} puts the centre 50 units below the middle of the top
// edge.
ui::RectTransform& At(ui::RectTransform& rt, engine::Vec2 anchor, engine::Vec2 position) {
    rt.anchorMin = rt.anchorMax = anchor;
    rt.pivot = {0.5f, 0.5f};
    rt.SetAnchoredPosition(position);
    return rt;
}

// Returns the text so that callers can change its style or keep it for later; several labels start
// empty and are filled once their screen is opened.
ui::Text& Label(ui::RectTransform& parent, const std::string& text, int size, engine::Vec2 box,
                engine::Vec2 anchor, engine::Vec2 position) {
    ui::Text& label = ui::CreateText(parent, "Label", text, size, box, INK);
    label.alignment = ui::TextAnchor::MiddleCenter;
    At(RectOf(label.gameObject()), anchor, position);
    return label;
}

// An instance has one of two roles, told apart in Start(): opened by the engine, it only
// configures Manager and loads the gallery again; opened by Manager, it is the working screen.
// OnActive() must therefore run before Start() on the second one.
class GalleryController : public Controller {
public:
    engine::Ref<StagePictureControl> picture;
    engine::Ref<ui::Text> status;

    std::string SceneName() const override { return FRAMEWORKGALLERY_SCENE_NAME; }

    void OnActive(const std::any& data) override {
        m_opened = true;
        // The pointer form of any_cast gives null for an empty value or another type, so m_tour
        // then stays false. The argument has to be exactly a GalleryArgs.
        if (const auto* args = std::any_cast<GalleryArgs>(&data)) m_tour = args->tour;
        const std::string name = FirstPicture();
        picture->Setup(name, true);
        SetStatus("OnActive: picture " + name);
    }
    void OnShown() override { SetStatus("OnShown after the fade-in"); }
    void OnReFocus() override { SetStatus("OnReFocus: the popup closed"); }
    void OnHidden() override { Say("gallery OnHidden"); }
    // The back key on the bottom screen leaves the developer screen, and the game with it.
    void OnKeyBack() override {
        Say("back on the gallery: quitting");
        engine::Engine::Current().Quit();
    }

    // The label is passed as a std::string because PopupController casts to exactly that type; a
    // plain character pointer would not match. The callbacks copy the kind, as they run after this
    // call has returned.
    void OpenPopup(const PopupKind& kind) {
        Manager::Add(
            PopupScene(kind.name), std::string(kind.label),
            [kind] { Say(std::string(kind.label) + " popup shown"); },
            [kind] { Say(std::string(kind.label) + " popup hidden"); });
    }
    void Solve() {
        picture->OnCorrect();
        SetStatus("Solved: the solution image replaces the puzzle");
    }
    void ShowLoading() { BackgroundRoutineRunner::Instance().StartRoutine(CoShowLoading()); }
    // The text goes to the log even when there is no label to show it on.
    void SetStatus(const std::string& text) {
        if (status) status->text = text;
        Say(text);
    }

    // Static, so that popup buttons can use it without a gallery at hand. The argument must be a
    // std::string for SecondController to read it.
    static void LoadSecond(const std::string& from) {
        Manager::Load(SECOND_SCENE_NAME, std::string("opened from " + from));
    }

protected:
    // An image without a sprite draws a plain block: the picture stays hidden until it arrives.
    void Update() override {
        // Checked on every update, so the picture appears by itself once its sprite is set, and
        // goes again if the sprite is cleared.
        if (ui::Image* image = picture ? picture->pictureDrawing.get() : nullptr)
            image->SetEnabled(image->sprite != nullptr);
    }
    void Start() override {
        // Opened by the engine rather than the manager: open it again through the manager, so
        // it becomes the bottom of the screen stack.
        if (m_opened) {
            // Only the instance opened by Manager gets here, so the tour starts with the gallery
            // already on the screen stack.
            if (m_tour) BackgroundRoutineRunner::Instance().StartRoutine(Tour());
            return;
        }
        // Both settings come before the first load, so that they hold for every screen opened from
        // here on.
        Manager::SetShieldColor({0, 0, 0, 0.7f});
        Manager::SetLoadingSceneName(LOADING_SCENE_NAME);
        // The reload uses the ordinary gallery scene, whose builder sets m_tourScene to false; the
        // argument is what carries the tour request over to the new instance.
        Manager::Load(FRAMEWORKGALLERY_SCENE_NAME, GalleryArgs{m_tourScene});
    }

public:
    // Set by BuildGallery() before Start() reads it. It says which scene was built, while m_tour
    // holds what arrived through OnActive().
    bool m_tourScene = false;

private:
    // Uses no member of the gallery, so it can still switch the loading screen off if the gallery
    // has gone during the wait.
    static engine::Routine CoShowLoading() {
        Manager::LoadingAnimation(true);
        co_await engine::WaitForSecondsRealtime(1.0);
        Manager::LoadingAnimation(false);
    }
    static engine::Routine Tour();

    bool m_opened = false;
    bool m_tour = false;
};

void TourStep(const std::string& step) {
    engine::Log::Info("FrameworkGallery tour: " + step + " at frame " +
                      std::to_string(engine::Time::FrameCount()));
}

// Looked up afresh for each step, because a load can replace the gallery while the tour waits. The
// result may be null and must not be kept across a co_await.
GalleryController* Gallery() {
    return engine::Engine::Current().world().FindObjectOfType<GalleryController>();
}

// Needs both signs that a transition is over, the inactive shield and the SHIELD_OFF state. A
// missing manager object counts as not settled, so waiting on this also covers start-up.
bool Settled() {
    const ManagerObject* object = Manager::Object();
    return object && !Manager::IsActiveShield() &&
           object->GetState() == ManagerObject::State::SHIELD_OFF;
}

// Runs on the background runner, so it outlives the screens it opens and closes.
engine::Routine GalleryController::Tour() {
    auto settled = [] { return Settled(); };
    // Settled alone would also hold with the popup still open; the count of 1 proves that it has
    // left the stack.
    auto oneScreen = [] { return Settled() && Manager::stackCount() == 1; };
    co_await engine::WaitUntil(settled);
    co_await engine::WaitForSecondsRealtime(1.0);
    for (const PopupKind& kind : POPUPS) {
        TourStep(std::string("open ") + kind.name);
        if (GalleryController* gallery = Gallery()) gallery->OpenPopup(kind);
        // The count of 2 matters: the gallery on its own can look settled before the popup has
        // begun to open, and the tour would then press Escape too early.
        auto popupShown = [] { return Settled() && Manager::stackCount() == 2; };
        co_await engine::WaitUntil(popupShown);
        TourStep(std::string("shown ") + kind.name);
        co_await engine::WaitForSecondsRealtime(0.5);
        TourStep(std::string("back key on ") + kind.name);
        // Closes the popup through the keyboard queue instead of calling Manager::Close(), so the
        // back key handling is part of the tour.
        input::Keyboard::QueuePress(input::KeyCode::Escape);
        // Lets a frame pass for the queued press to be taken up before polling begins.
        co_await engine::NextFrame();
        co_await engine::WaitUntil(oneScreen);
        TourStep(std::string("closed ") + kind.name);
        co_await engine::WaitForSecondsRealtime(0.3);
    }
    TourStep("solve");
    if (GalleryController* gallery = Gallery()) gallery->Solve();
    co_await engine::WaitForSecondsRealtime(0.5);
    TourStep("loading screen");
    if (GalleryController* gallery = Gallery()) gallery->ShowLoading();
    // Longer than the 1.0 second of CoShowLoading(), so the loading screen is switched off before
    // the next load starts.
    co_await engine::WaitForSecondsRealtime(1.2);
    TourStep("load second screen");
    LoadSecond("the tour");
    co_await engine::WaitUntil(settled);
    TourStep("second screen shown");
    co_await engine::WaitForSecondsRealtime(0.8);
    TourStep("open a popup over the second screen");
    // "Scale" has to stay a name in POPUPS, or no scene is registered under the resulting name.
    Manager::Add(PopupScene("Scale"), std::string("over the second screen"));
    co_await engine::WaitUntil(settled);
    co_await engine::WaitForSecondsRealtime(0.5);
    TourStep("load the gallery from the popup");
    // False here ends the tour; true would make the new gallery start it all over again.
    Manager::Load(FRAMEWORKGALLERY_SCENE_NAME, GalleryArgs{false});
    co_await engine::WaitUntil(settled);
    TourStep("done");
}

// One class serves every popup. BuildPopup() fills in kind, on which SceneName() and the log lines
// depend.
class PopupController : public Controller {
public:
    std::string kind;
    engine::Ref<ui::Text> argument;

    std::string SceneName() const override { return PopupScene(kind); }
    void OnActive(const std::any& data) override {
        // Shows the argument it was opened with, which is the popup's label from the gallery or a
        // phrase from the tour. Other types leave the text as it was.
        if (const auto* text = std::any_cast<std::string>(&data))
            if (argument) argument->text = "Opened with \"" + *text + "\"";
    }
    void OnShown() override { Say(kind + " popup OnShown"); }
    void OnHidden() override { Say(kind + " popup OnHidden"); }
};

class SecondController : public Controller {
public:
    engine::Ref<ui::Text> argument;

    std::string SceneName() const override { return SECOND_SCENE_NAME; }
    void OnActive(const std::any& data) override {
        // The label is used without a test, unlike in PopupController, so BuildSecond() must set
        // it before the screen is activated.
        if (const auto* text = std::any_cast<std::string>(&data)) argument->text = *text;
    }
    void OnShown() override { Say("second screen OnShown"); }
    void OnHidden() override { Say("second screen OnHidden"); }
    void OnReFocus() override { Say("second screen OnReFocus"); }
    // The only screen: back goes to the gallery rather than leaving nothing.
    void OnKeyBack() override { Manager::Load(FRAMEWORKGALLERY_SCENE_NAME, GalleryArgs{}); }
};

// Adds only the scene name, which has to match the one given to Manager::SetLoadingSceneName().
class LoadingController : public Controller {
public:
    std::string SceneName() const override { return LOADING_SCENE_NAME; }
};

ui::Button& AddButton(ui::RectTransform& parent, const std::string& label, engine::Vec2 size,
                      engine::Vec2 anchor, engine::Vec2 position) {
    ui::Button& button = ui::CreateButton(parent, label, label, size);
    At(RectOf(button.gameObject()), anchor, position);
    return button;
}

// Serves both gallery scenes; they differ only in the flag that Start() passes on.
void BuildGallery(engine::World& world, bool tour) {
    ui::Canvas& canvas = ui::CreateCanvas(world, FRAMEWORKGALLERY_SCENE_NAME);
    auto& controller = canvas.gameObject().AddComponent<GalleryController>();
    controller.m_tourScene = tour;
    controller.m_Canvas = &canvas;
    auto& animation = canvas.gameObject().AddComponent<SceneAnimation>();
    // Controller and animation refer to each other, and every builder here has to set both links.
    animation.m_Controller = &controller;
    controller.Animation = &animation;
    ui::RectTransform& root = *canvas.rectTransform();

    // Created first, so that it lies behind everything added to the root later.
    ui::Image& background = ui::CreateImage(root, "Background", {0, 0}, PAPER);
    RectOf(background.gameObject()).Stretch();
    Label(root, "Framework gallery", 40, {600, 60}, {0.5f, 1}, {0, -50}).bold = true;

    // The picture is drawn at its native size under a scaled frame.
    ui::RectTransform& frame = ui::CreateElement(root, "PictureFrame", {0, 0});
    At(frame, {0.5f, 1}, {0, -300});
    // At 0.55 the 400-unit starting size shows as 220 units. Scaling the frame leaves the
    // picture's own size alone.
    frame.SetLocalScale({PICTURE_SCALE, PICTURE_SCALE, 1});
    ui::Image& image = ui::CreateImage(frame, "Picture", {400, 400});
    // The picture is not a target for the pointer, so it cannot take clicks from anything it
    // overlaps.
    image.raycastTarget = false;
    auto& picture = image.gameObject().AddComponent<StagePictureControl>();
    picture.pictureDrawing = &image;
    controller.picture = &picture;

    // The handlers hold this reference and test it before use instead of relying on the raw
    // controller address.
    engine::Ref<GalleryController> self(&controller);
    AddButton(root, "Solve", {160, 56}, {0.5f, 1}, {0, -540}).onClick.Add([self] {
        if (self) self->Solve();
    });
    constexpr engine::Vec2 BUTTON{250, 60};
    for (std::size_t i = 0; i < std::size(POPUPS); ++i) {
        const PopupKind& kind = POPUPS[i];
        // Even entries go left and odd ones right; with buttons 250 wide, centres at -140 and 140
        // leave a gap of 30.
        const float x = i % 2 == 0 ? -140.0f : 140.0f;
        // Two entries share a row: entry 5 lands at -620 - 2 * 72 = -764. The eight entries end at
        // -836; a ninth would land at -908 and overlap the buttons at -920.
        const float y = -620.0f - static_cast<float>(i / 2) * 72;
        AddButton(root, kind.label, BUTTON, {0.5f, 1}, {x, y}).onClick.Add([self, kind] {
            if (self) self->OpenPopup(kind);
        });
    }
    AddButton(root, "Loading screen", BUTTON, {0.5f, 1}, {-140, -920}).onClick.Add([self] {
        if (self) self->ShowLoading();
    });
    AddButton(root, "Second screen", BUTTON, {0.5f, 1}, {140, -920}).onClick.Add([] {
        GalleryController::LoadSecond("the gallery");
    });
    // Anchored to the bottom edge, and empty until the first SetStatus() call.
    ui::Text& status = Label(root, "", 24, {600, 40}, {0.5f, 0}, {0, 50});
    controller.status = &status;
}

// A show clip that rises, grows and fades in, and a hide clip that fades out while it swells.
void AddLegacyClips(animation::Animation& player) {
    using animation::ClipProperty;
    // Curve keys are pairs of time and value. The rise starts at -260, overshoots to 30 at 0.35
    // and comes to rest at 0 at 0.5, while the fade is already complete at 0.3.
    animation::AnimationClip show("Show"), hide("Hide");
    show.SetCurve(ClipProperty::PositionY, {{0, -260}, {0.35f, 30}, {0.5f, 0}});
    show.SetCurve(ClipProperty::ScaleX, {{0, 0.6f}, {0.5f, 1}});
    show.SetCurve(ClipProperty::ScaleY, {{0, 0.6f}, {0.5f, 1}});
    show.SetCurve(ClipProperty::Alpha, {{0, 0}, {0.3f, 1}});
    // The hide curves start from the values the show curves end on, alpha 1 and scale 1, so the
    // popup does not jump when it starts to close.
    hide.SetCurve(ClipProperty::Alpha, {{0, 1}, {0.4f, 0}});
    hide.SetCurve(ClipProperty::ScaleX, {{0, 1}, {0.4f, 1.15f}});
    hide.SetCurve(ClipProperty::ScaleY, {{0, 1}, {0.4f, 1.15f}});
    player.AddClip(show);
    player.AddClip(hide);
}

// Builds any popup from its table entry. The animation goes on an inner panel rather than on the
// canvas as in the other screens.
void BuildPopup(engine::World& world, const PopupKind& kind) {
    ui::Canvas& canvas = ui::CreateCanvas(world, PopupScene(kind.name));
    auto& controller = canvas.gameObject().AddComponent<PopupController>();
    controller.kind = kind.name;
    ui::RectTransform& root = *canvas.rectTransform();

    // The animated panel fills the canvas, so a slide takes the whole popup off the display.
    ui::RectTransform& panel = ui::CreateElement(root, "Panel", {0, 0});
    panel.Stretch();
    // The group gives the panel a single alpha, so the card, its texts and its buttons fade
    // together.
    panel.gameObject().AddComponent<ui::CanvasGroup>();
    // Held by the base type, so the links to the controller are set once below for either kind of
    // animation.
    SceneAnimation* animation = nullptr;
    // Made into a std::string to compare the characters; comparing the two pointers would not be
    // reliable.
    if (std::string(kind.name) == LEGACY_POPUP) {
        // The clips are added to the player first, and the component that works with it then goes
        // on the same object.
        AddLegacyClips(panel.gameObject().AddComponent<animation::Animation>());
        animation = &panel.gameObject().AddComponent<SceneLegacyAnimation>();
    } else {
        auto& code = panel.gameObject().AddComponent<SceneDefaultAnimation>();
        code.m_AnimationType = kind.type;
        animation = &code;
    }
    animation->m_Controller = &controller;
    controller.Animation = animation;

    ui::Image& card = ui::CreateImage(panel, "Card", {520, 420}, render::Color::White());
    ui::RectTransform& cardRect = RectOf(card.gameObject());
    Label(cardRect, std::string(kind.label) + " popup", 36, {480, 60}, {0.5f, 1}, {0, -50}).bold =
        true;
    // Filled by OnActive() with the argument the popup was opened with.
    controller.argument = &Label(cardRect, "", 22, {480, 40}, {0.5f, 1}, {0, -110});
    Label(cardRect, "The back key (Escape) closes it", 24, {480, 40}, {0.5f, 1}, {0, -160});
    AddButton(cardRect, "Close", {200, 60}, {0.5f, 0}, {-110, 70}).onClick.Add([] {
        Manager::Close();
    });
    // Copies the kind because the click comes after this function has returned. The Fade popup
    // leads to the text "opened from the Fade popup".
    AddButton(cardRect, "Second screen", {200, 60}, {0.5f, 0}, {110, 70}).onClick.Add([kind] {
        GalleryController::LoadSecond(std::string("the ") + kind.label + " popup");
    });
}

void BuildSecond(engine::World& world) {
    // This screen brings its own camera: the manager's background camera rests meanwhile.
    engine::GameObject& cameraObject = world.CreateObject("Second Camera");
    // Set back along z, so that content at z = 0 lies in front of the camera.
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<render::Camera>();
    camera.isMainCamera = true;
    camera.backgroundColor = render::Color::FromBytes(200, 222, 245);

    ui::Canvas& canvas = ui::CreateCanvas(world, SECOND_SCENE_NAME);
    auto& controller = canvas.gameObject().AddComponent<SecondController>();
    // Only this builder sets the link; the other controllers here are left without a camera of
    // their own.
    controller.m_Camera = &camera;
    auto& animation = canvas.gameObject().AddComponent<SceneAnimation>();
    animation.m_Controller = &controller;
    controller.Animation = &animation;
    ui::RectTransform& root = *canvas.rectTransform();
    Label(root, "Second screen", 44, {600, 70}, {0.5f, 0.5f}, {0, 160}).bold = true;
    controller.argument = &Label(root, "", 26, {600, 40}, {0.5f, 0.5f}, {0, 90});
    Label(root, "Opened with the full-screen fade", 24, {600, 40}, {0.5f, 0.5f}, {0, 40});
    AddButton(root, "Back to the gallery", {320, 64}, {0.5f, 0.5f}, {0, -60}).onClick.Add([] {
        Manager::Load(FRAMEWORKGALLERY_SCENE_NAME, GalleryArgs{});
    });
}

// Builds the overlay that LoadingAnimation() switches on and off.
void BuildLoading(engine::World& world) {
    ui::Canvas& canvas = ui::CreateCanvas(world, LOADING_SCENE_NAME);
    auto& controller = canvas.gameObject().AddComponent<LoadingController>();
    auto& animation = canvas.gameObject().AddComponent<SceneAnimation>();
    animation.m_Controller = &controller;
    controller.Animation = &animation;
    ui::RectTransform& root = *canvas.rectTransform();
    // Black at 55 percent over the whole canvas, so the screen beneath still shows through. It is
    // created before the text, which then lies on top.
    ui::Image& dim = ui::CreateImage(root, "Dim", {0, 0}, {0, 0, 0, 0.55f});
    RectOf(dim.gameObject()).Stretch();
    ui::Text& text = Label(root, "Loading…", 40, {600, 80}, {0.5f, 0.5f}, {0, 0});
    // Replaces the dark ink of Label(), which would be hard to read on the dimmed screen.
    text.color = render::Color::White();
}

}  // namespace

// Only records the builders; a screen is created when its scene is loaded. Call this before any of
// these names is loaded, because the gallery refers to the others by name alone.
void RegisterFrameworkGallery(engine::Engine& engine) {
    auto& scenes = engine.scenes();
    scenes.Register(FRAMEWORKGALLERY_SCENE_NAME,
                    [](engine::World& world) { BuildGallery(world, false); });
    // The same screen under a second name, which is how the tour is requested from outside.
    scenes.Register(FRAMEWORKGALLERY_TOUR_SCENE_NAME,
                    [](engine::World& world) { BuildGallery(world, true); });
    for (const PopupKind& kind : POPUPS)
        scenes.Register(PopupScene(kind.name),
                        [kind](engine::World& world) { BuildPopup(world, kind); });
    scenes.Register(SECOND_SCENE_NAME, BuildSecond);
    scenes.Register(LOADING_SCENE_NAME, BuildLoading);
}

}  // namespace app
