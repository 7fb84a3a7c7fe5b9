/*
 * Builds three screens as trees of UI elements and registers their builders under the scene names.
 * Small helpers make the visible parts of a row or button and return the widget, and the caller
 * then adds the component or handler that gives it its behaviour. The switch and the slider of a
 * sound are not wired to each other; they meet in the shared volume through AudioToggle and
 * AudioSetting. Buttons of the settings card call the controller through a Ref, while the two text
 * cards share one template and close through the Manager.
 */
#include "screens/SettingScene.h"

#include <functional>

#include "pictures/CanvasScreenFit.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"
#include "screens/GameDrawLayout.h"
#include "screens/RoundedPanel.h"
#include "screens/ScreenParts.h"
#include "screens/SettingController.h"
#include "screens/SettingControls.h"
#include "screens/ShapeIcon.h"
#include "view/SceneDefaultAnimation.h"

namespace SettingScene {
namespace {

namespace L = GameDrawLayout;
using engine::Vec2;
using render::Color;
using namespace ScreenParts;

// Places on the card are measured from its centre with y upwards: the top edge is at 575, so a
// title at 500 sits 75 below it.
constexpr Vec2 CARD{640, 1150};
constexpr float TITLE_Y = 500;
constexpr Color SWITCH_OFF = Color::FromBytes(196, 204, 214);
constexpr Color TRACK = Color::FromBytes(226, 232, 240);
constexpr Color ROW_INK = INK;
constexpr float ICON_X = -238;
constexpr float LABEL_LEFT = -190;
constexpr float SWITCH_X = 212;

ShapeIcon& Icon(ui::RectTransform& parent, const std::string& name, ShapeIcon::Shapes shapes,
                Vec2 size, Color color, Vec2 position = {}) {
    auto& icon = Element(parent, name, size, position).gameObject().AddComponent<ShapeIcon>();
    icon.color = color;
    icon.shapes = std::move(shapes);
    return icon;
}

// A round button with an icon.
ui::Button& RoundButton(ui::RectTransform& parent, const std::string& name, float size,
                        Vec2 position, Color face, Color edge, ShapeIcon::Shapes icon) {
    // A corner radius of half the side makes a circle of the square. The icon takes 0.58 of the
    // side, about 49 on a button of 84.
    ui::Button& button = ChunkyButton(parent, name, {size, size}, position, face, edge, size / 2);
    Icon(ButtonFace(button), "Icon", std::move(icon), {size * 0.58f, size * 0.58f}, Color::White());
    return button;
}

// A wide button with an icon at its left and a label.
ui::Button& LinkButton(ui::RectTransform& parent, const std::string& name,
                       const std::string& textId, float y, ShapeIcon::Shapes icon,
                       std::function<void()> action) {
    constexpr Vec2 SIZE{540, 92};
    ui::Button& button = ChunkyButton(parent, name, SIZE, {0, y}, CALM_FACE, CALM_EDGE, 46);
    ui::RectTransform& face = ButtonFace(button);
    // The icon's centre is at -270 + 56 = -214, so it ends at -187. The label is 410 wide around
    // 30 and starts at -175, which leaves 12 between them; a change to one needs a look at the
    // other.
    Icon(face, "Icon", std::move(icon), {54, 54}, Color::White(), {-SIZE.x / 2 + 56, 0});
    ui::Text& label = LocalizedLabel(face, "Text", textId, {SIZE.x - 130, SIZE.y}, 34,
                                     Color::White(), true, {30, 0});
    label.wrap = true;
    button.onClick.Add(std::move(action));
    return button;
}

void RowLabel(ui::RectTransform& card, const std::string& textId, ShapeIcon::Shapes icon, float y) {
    Icon(card, "Icon", std::move(icon), {64, 64}, ROW_INK, {ICON_X, y});
    // An element is placed by its centre, so half the width of 300 is added to put the left edge
    // at LABEL_LEFT. The label then runs from -190 to 110, between the icon ending at -206 and the
    // switch starting at 144.
    ui::Text& label =
        LocalizedLabel(card, "Label", textId, {300, 70}, 38, ROW_INK, true, {LABEL_LEFT + 150, y});
    label.alignment = ui::TextAnchor::MiddleLeft;
}

// An on/off switch: a green track with the knob on the right, or a grey one with it on the left.
ui::Toggle& Switch(ui::RectTransform& parent, const std::string& name, Vec2 position) {
    constexpr Vec2 SIZE{136, 74};
    ui::RectTransform& root = Element(parent, name, SIZE, position);
    // The clear panel covers the whole switch and serves as the toggle's target, since the On and
    // Off pictures take turns being active and neither is there all the time.
    RoundedPanel& hit = root.gameObject().AddComponent<RoundedPanel>();
    hit.color = Color::Clear();
    hit.cornerRadius = SIZE.y / 2;
    ui::RectTransform* states[2] = {};
    // Both pictures are built and the bool is the index, so states[0] is off and states[1] is on.
    // The knob has a radius of 30 and sits 31 from the middle, ending at 61 of 68: the same margin
    // of 7 as above and below it.
    for (bool on : {false, true}) {
        ui::RectTransform& state = Element(root, on ? "On" : "Off", SIZE);
        Panel(state, "Track", SIZE, on ? GO_FACE : SWITCH_OFF, SIZE.y / 2);
        Panel(state, "Knob", {60, 60}, Color::White(), 30, {on ? 31.0f : -31.0f, 0});
        states[on] = &state;
    }
    ui::Toggle& toggle = root.gameObject().AddComponent<ui::Toggle>();
    toggle.targetGraphic = &hit;
    // It must sit on the toggle's own object, where its Init looks the Toggle up. It also follows
    // the changes that AudioToggle makes without notice, which the picture would otherwise miss.
    auto& swap = root.gameObject().AddComponent<ToggleActiveObject>();
    swap.onObject = &states[1]->gameObject();
    swap.offObject = &states[0]->gameObject();
    return toggle;
}

// A rounded volume slider with a minus and a plus button that repeat while held.
ui::Slider& VolumeSlider(ui::RectTransform& card, const std::string& name, float y) {
    constexpr Vec2 SIZE{330, 64};
    ui::RectTransform& root = Element(card, name, SIZE, {0, y});
    // The bar is only 18 high; this clear image gives the slider its full height of 64 as a touch
    // area.
    ui::Image& hitArea = root.gameObject().AddComponent<ui::Image>();
    hitArea.color = Color::Clear();
    Panel(root, "Background", {SIZE.x, 18}, TRACK, 9);
    ui::RectTransform& fillArea = Element(root, "Fill Area", {SIZE.x, 18});
    RoundedPanel& fill = Panel(fillArea, "Fill", {SIZE.x, 18}, CALM_FACE, 9);
    ui::RectOf(fill.gameObject()).Stretch();
    ui::RectTransform& handleArea = Element(root, "Handle Slide Area", SIZE);
    // Half the handle's width stays free at each end, which leaves 266 of the 330 for its centre
    // to travel, so the round handle does not stick out at 0 or 1.
    handleArea.Stretch({SIZE.y / 2, 0}, {SIZE.y / 2, 0});
    RoundedPanel& handle = Panel(handleArea, "Handle", {SIZE.y, SIZE.y}, CALM_FACE, SIZE.y / 2);
    ui::RectTransform& handleRect = ui::RectOf(handle.gameObject());
    // Anchored from the bottom to the top of its area, the handle takes its height from there and
    // sizeDelta.y adds nothing; the width stays 64.
    handleRect.anchorMin = {0, 0};
    handleRect.anchorMax = {0, 1};
    handleRect.sizeDelta = {SIZE.y, 0};
    Panel(ui::RectOf(handle.gameObject()), "Dot", {30, 30}, Color::White(), 15);
    auto& slider = root.gameObject().AddComponent<ui::Slider>();
    slider.targetGraphic = &handle;
    slider.fillRect = &ui::RectOf(fill.gameObject());
    slider.handleRect = &handleRect;

    // The two buttons are children of the card and not of the slider, so their handlers hold a Ref
    // and test it.
    engine::Ref<ui::Slider> ref(slider);
    for (float step : {-0.1f, 0.1f}) {
        ui::Button& button =
            RoundButton(card, step < 0 ? "Quieter" : "Louder", 74, {step < 0 ? -240.0f : 240.0f, y},
                        CALM_FACE, CALM_EDGE, step < 0 ? Icons::Minus() : Icons::Plus());
        // ButtonRepeat raises this button's own onClick, so a hold repeats the step below: from
        // silence to full takes ten steps, the first after 1 s and the last after about 1.9 s.
        button.gameObject().AddComponent<ButtonRepeat>();
        button.onClick.Add([ref, step] {
            // SetValue is used rather than the variant without notice, because AudioSetting passes
            // the step on to the volume only when it hears of the change.
            if (ui::Slider* s = ref.get()) s->SetValue(s->value() + step);
        });
    }
    return slider;
}

// The label and the switch share the height y and the slider lies 92 below: music at 375 has its
// slider at 283. Exactly one of the two control flags is set on each control, so a row shows and
// moves only its own sound.
void SoundRows(ui::RectTransform& card, const std::string& textId, ShapeIcon::Shapes icon, float y,
               bool music) {
    RowLabel(card, textId, std::move(icon), y);
    ui::Toggle& toggle = Switch(card, music ? "MusicSwitch" : "SoundSwitch", {SWITCH_X, y});
    auto& onOff = toggle.gameObject().AddComponent<AudioToggle>();
    onOff.isControlBgm = music;
    onOff.isControlSfx = !music;
    onOff.saveOnChangeValue = true;
    ui::Slider& slider = VolumeSlider(card, music ? "MusicVolume" : "SoundVolume", y - 92);
    auto& volume = slider.gameObject().AddComponent<AudioSetting>();
    volume.isControlBgm = music;
    volume.isControlSfx = !music;
}

}  // namespace

void BuildSetting(engine::World& world) {
    ui::RectTransform* cardRect = nullptr;
    auto& controller =
        CardScreen<SettingController>(world, SettingController::SETTING_SCENE_NAME, cardRect, CARD);
    // CardScreen sets the pointer to the card it makes, and all the parts below are placed on that
    // card.
    ui::RectTransform& card = *cardRect;
    engine::Ref<SettingController> self(controller);

    LocalizedLabel(card, "Title", "settings", {380, 80}, 50, INK, true, {0, TITLE_Y});
    // Goes through OnKeyBack so that the button and the back key close the screen the same way,
    // with the volumes saved.
    RoundButton(card, "CloseButton", 84, {CARD.x / 2 - 66, TITLE_Y}, ORANGE_FACE, ORANGE_EDGE,
                Icons::Close())
        .onClick.Add([self] {
            if (self) self->OnKeyBack();
        });
    // The icon's cut colour is the button's own face colour, which makes the door look like a
    // hole.
    ui::Button& home = RoundButton(card, "HomeButton", 84, {-CARD.x / 2 + 66, TITLE_Y}, GO_FACE,
                                   GO_EDGE, Icons::Home(GO_FACE));
    home.onClick.Add([self] {
        if (self) self->OnHomeBtn();
    });
    // OnActive hides the button through this reference; left unset, home would stay visible over
    // the stage selection.
    controller.homeButton = &home.gameObject();

    SoundRows(card, "music", Icons::MusicNote(), 375, true);
    SoundRows(card, "sound", Icons::Speaker(), 175, false);
    RowLabel(card, "vibration", Icons::Vibration(Color::White()), -10);
    // Needs no further setup: the constructor fills in the preference key and its default.
    Switch(card, "VibrationSwitch", {SWITCH_X, -10})
        .gameObject()
        .AddComponent<VibrateSettingToggle>();

    // The four link buttons are 104 apart and 92 high, so 12 stays free between them.
    LinkButton(card, "LanguageButton", "language", -126, Icons::Globe(), [self] {
        if (self) self->OnLanguageBtn();
    });
    LinkButton(card, "FeedbackButton", "feedback", -230, Icons::Mail(CALM_FACE), [self] {
        if (self) self->OnFeedbackBtn();
    });
    LinkButton(card, "PolicyButton", "privacy_policy", -334, Icons::Lock(CALM_FACE), [self] {
        if (self) self->OnPolicyBtn();
    });
    LinkButton(card, "AboutButton", "about_us", -438, Icons::Info(CALM_FACE), [self] {
        if (self) self->OnAboutUsBtn();
    });
    // Left empty here, since AppVersionText writes the text in its Start.
    ui::Text& version = Label(card, "Version", "", {400, 44}, 26, SUBTLE_INK, false, {0, -524});
    version.gameObject().AddComponent<AppVersionText>();
}

namespace {

// A card of text with a title, closed by its button or the back key.
template <class C>
void TextCard(engine::World& world, const char* sceneName, const std::string& titleId,
              const std::string& textId, ShapeIcon::Shapes icon) {
    constexpr Vec2 SIZE{640, 1120};
    ui::RectTransform* cardRect = nullptr;
    // The controller type C matters only for the screen that is made; unlike BuildSetting, nothing
    // here keeps a reference to it.
    CardScreen<C>(world, sceneName, cardRect, SIZE);
    ui::RectTransform& card = *cardRect;
    Icon(card, "Icon", std::move(icon), {110, 110}, CALM_FACE, {0, 440});
    LocalizedLabel(card, "Title", titleId, {580, 76}, 44, INK, true, {0, 336}).wrap = true;
    // The box runs from 285 down to -415, between the title's lower edge at 298 and the button's
    // upper edge at -428. A larger box would run into one of them.
    ui::Text& text = LocalizedLabel(card, "Text", textId, {576, 700}, 30, INK, false, {0, -65});
    text.wrap = true;
    // A short text starts right under the title instead of floating in the middle of the tall box.
    text.alignment = ui::TextAnchor::UpperCenter;
    text.lineSpacing = 1.1f;
    ui::Button& ok = ChunkyButton(card, "CloseButton", {300, 100}, {0, -478}, GO_FACE, GO_EDGE, 50);
    LocalizedLabel(ButtonFace(ok), "Text", "ok", {300, 100}, 44, Color::White(), true);
    // Captures nothing: the Manager does the closing, and this screen has no settings to save.
    ok.onClick.Add([] { Manager::Close(); });
}

}  // namespace

void BuildAboutUs(engine::World& world) {
    TextCard<AboutUsController>(world, AboutUsController::ABOUTUS_SCENE_NAME, "about_us",
                                "about_text", Icons::Info(Color::White()));
}

void BuildPrivacyPolicy(engine::World& world) {
    TextCard<PrivacyPolicyController>(world, PrivacyPolicyController::PRIVACYPOLICY_SCENE_NAME,
                                      "privacy_policy", "privacy_text",
                                      Icons::Lock(Color::White()));
}

// The controller opens its screens by these names, so both sides use the same constants; a new
// screen needs its builder registered here as well.
void Register(engine::Engine& engine) {
    engine.scenes().Register(SettingController::SETTING_SCENE_NAME, BuildSetting);
    engine.scenes().Register(AboutUsController::ABOUTUS_SCENE_NAME, BuildAboutUs);
    engine.scenes().Register(PrivacyPolicyController::PRIVACYPOLICY_SCENE_NAME, BuildPrivacyPolicy);
}

}  // namespace SettingScene
