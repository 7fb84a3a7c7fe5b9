/*
 * Builds a scene in code and wires it to a controller that answers its controls and logs what
 * happens. BuildUiGallery creates the camera, the world objects and the canvas, then stores
 * references to them in the controller. The controller's Start subscribes to the controls and to
 * the engine's touch input, requests the atlas and logs where the controls are. Finger events run
 * from down through update to up and collect the points of one line. Start and the handlers use
 * the references unchecked, so they must all be set before Start runs.
 */
#include "app/UiGallery.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/input/Keyboard.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/SpriteAtlas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFactory.h"

namespace app {
namespace {

// The atlas behind this address is expected to hold the sprites "star" and "leaf", which Start
// looks up by name.
constexpr const char* ATLAS_ADDRESS = "Resources/Dev/UiGallery";
constexpr float LINE_WIDTH = 0.12f;

// The flag only chooses which side the label is aligned to; the text itself is passed on as it
// stands.
struct LanguageSample {
    const char* text;
    bool rightToLeft;
};
constexpr LanguageSample LANGUAGES[] = {
    {"Tiếng Việt: Hãy vẽ phần còn thiếu", false},
    {"English: Draw the missing part", false},
    {"日本語：足りない部分を描いてね", false},
    {"한국어: 빠진 부분을 그려 보세요", false},
    {"العربية: ارسم الجزء المفقود", true},
    {"Nederlands: Teken het ontbrekende deel", false},
    {"Português: Desenhe a parte que falta", false},
    {"Français : Dessinez la partie manquante", false},
    {"Deutsch: Zeichne den fehlenden Teil", false},
};

// Two decimals, so 0.25 reads "0.25" and 1 reads "1.00". A number too long for the buffer is cut
// off at 31 characters, still terminated.
std::string Format(float value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(value));
    return buffer;
}

class UiGalleryController : public engine::Component {
public:
    engine::Ref<ui::Button> button;
    engine::Ref<ui::Text> clicksLabel;
    engine::Ref<ui::Toggle> toggle;
    engine::Ref<ui::Slider> slider;
    engine::Ref<ui::Text> sliderLabel;
    engine::Ref<ui::InputField> input;
    engine::Ref<ui::PagedScrollView> pages;
    engine::Ref<ui::Text> pageLabel;
    engine::Ref<ui::Image> atlasImage;
    engine::Ref<render::SpriteRenderer> atlasSprite;
    engine::Ref<render::LineRenderer> line;
    engine::Ref<render::Camera> camera;

protected:
    void Start() override {
        // The handlers capture this reference and test it before touching the component, because a
        // control, the touch input or the atlas load may call them after the component has gone.
        engine::Ref<UiGalleryController> self(this);
        button->onClick.Add([self] {
            if (!self) return;
            ++self->m_clicks;
            self->clicksLabel->text = "Clicks: " + std::to_string(self->m_clicks);
            engine::Log::Info("UiGallery: button clicked " + std::to_string(self->m_clicks));
        });
        toggle->onValueChanged.Add([](bool on) {
            engine::Log::Info(std::string("UiGallery: toggle ") + (on ? "on" : "off"));
        });
        slider->onValueChanged.Add([self](float v) {
            if (self) self->sliderLabel->text = Format(v);
            engine::Log::Info("UiGallery: slider " + Format(v));
        });
        input->onEndEdit.Add(
            [](const std::string& text) { engine::Log::Info("UiGallery: input '" + text + "'"); });
        // The page index counts from 0 while the label counts from 1: index 2 shows "Page 3 of 3"
        // and logs "page 2".
        pages->onPageChangeEnd.Add([self](int page) {
            if (self) self->pageLabel->text = "Page " + std::to_string(page + 1) + " of 3";
            engine::Log::Info("UiGallery: page " + std::to_string(page));
        });

        // From here on this name hides the input field member, so the onEndEdit subscription has
        // to stay above it.
        auto& input = engine::Engine::Current().input();
        m_down = input.onFingerDown.Add([self](const input::Finger& f) {
            if (self) self->OnFingerDown(f);
        });
        m_update = input.onFingerUpdate.Add([self](const input::Finger& f) {
            if (self) self->OnFingerUpdate(f);
        });
        m_up = input.onFingerUp.Add([self](const input::Finger& f) {
            if (self) self->OnFingerUp(f);
        });

        // The star and the leaf have no sprite until this callback runs. If the load yields no
        // atlas they stay that way and the "atlas loaded" line is not logged.
        render::LoadAtlasAsync(engine::Engine::Current().assets(), ATLAS_ADDRESS,
                               [self](std::shared_ptr<render::SpriteAtlas> atlas) {
                                   if (!self || !atlas) return;
                                   self->atlasImage->sprite = atlas->GetSprite("star");
                                   self->atlasSprite->sprite = atlas->GetSprite("leaf");
                                   engine::Log::Info("UiGallery: atlas loaded");
                               });
        StartRoutine(LogLayout());
    }

    void Update() override {
        // The back key leaves the developer screen, which here means leaving the game.
        if (input::Keyboard::GetKeyDown(input::KeyCode::Escape)) {
            engine::Log::Info("UiGallery: back");
            engine::Engine::Current().Quit();
        }
    }

    // The touch input belongs to the engine, not to this component, so the handlers would stay
    // registered there unless they are removed by the ids kept in Start.
    void OnDestroy() override {
        auto& input = engine::Engine::Current().input();
        input.onFingerDown.Remove(m_down);
        input.onFingerUpdate.Remove(m_update);
        input.onFingerUp.Remove(m_up);
    }

private:
    // Where the controls are, in window pixels from the top left, for scripts that click them.
    engine::Routine LogLayout() {
        // Lets a frame pass, so the rectangles are not read in the middle of Start.
        co_await engine::NextFrame();
        // Gives the window pixel at a fraction of a control's rectangle: {0.5, 0.5} is its centre,
        // {0.05, 0.5} a point near the left edge at half height. The control must have a
        // RectTransform and sit under a canvas, since neither the cast nor the canvas pointer is
        // checked.
        auto at = [](const engine::Component& c, engine::Vec2 fraction) {
            const auto& rt = static_cast<const ui::RectTransform&>(c.transform());
            const ui::Canvas* canvas = ui::Canvas::RootCanvasOf(c.gameObject());
            const render::Rect r = rt.rect();
            engine::Vec2 p = canvas->LocalToScreen(
                rt, {r.x + r.width * fraction.x, r.y + r.height * fraction.y});
            const int x = static_cast<int>(std::lround(p.x));
            // Screen y runs up from the bottom while the logged y runs down from the top: with a
            // height of 960, y = 900 becomes 60.
            const int y = static_cast<int>(std::lround(device::Screen::height() - p.y));
            return std::to_string(x) + "," + std::to_string(y);
        };
        // Slider and pages each get a start and an end for a drag. The slider's pair runs left to
        // right, just inside its ends; the pages' pair runs right to left, for a swipe to the
        // left. The text is read by scripts, so its keys and the "x,y" form have to stay stable.
        engine::Log::Info("UiGallery: layout button=" + at(*button, {0.5f, 0.5f}) + " toggle=" +
                          at(*toggle, {0.05f, 0.5f}) + " slider=" + at(*slider, {0.02f, 0.5f}) +
                          ".." + at(*slider, {0.98f, 0.5f}) + " pages=" + at(*pages, {0.8f, 0.5f}) +
                          ".." + at(*pages, {0.2f, 0.5f}) + " input=" + at(*input, {0.5f, 0.5f}) +
                          " draw=" + DrawPoint());
    }

    // A free spot for starting a line: level with the leaf at x = 0 and the sample wave, which
    // begins at x = 1, but to the left of both. The y is flipped to count from the top, as in
    // LogLayout.
    std::string DrawPoint() const {
        const engine::Vec3 p = camera->WorldToScreenPoint({-1.5f, -4.2f, 0});
        return std::to_string(static_cast<int>(p.x)) + "," +
               std::to_string(static_cast<int>(device::Screen::height() - p.y));
    }

    // A press that began on a control must not draw, and the flag carries that decision to the
    // updates and the release of the same press. A new line drops the points of the last one.
    void OnFingerDown(const input::Finger& f) {
        m_drawing = !f.startedOverGui;
        if (!m_drawing) return;
        m_points.clear();
        AddPoint(f);
    }
    // A finger held still adds nothing, so the list holds no run of equal points.
    void OnFingerUpdate(const input::Finger& f) {
        if (m_drawing && f.screenDelta() != engine::Vec2{}) AddPoint(f);
    }
    // A press that began on a control logs no line, because its flag was never raised.
    void OnFingerUp(const input::Finger&) {
        if (!m_drawing) return;
        m_drawing = false;
        engine::Log::Info("UiGallery: line " + std::to_string(m_points.size()) + " points");
    }
    // The camera stands at z = -10, so a distance of 10 reaches the plane z = 0; setting z
    // afterwards removes any rounding left over. The renderer gets the whole list again for each
    // point, and the first one replaces the sample wave.
    void AddPoint(const input::Finger& f) {
        engine::Vec3 p = f.GetWorldPosition(10, *camera);
        p.z = 0;
        m_points.push_back(p);
        line->SetPositions(m_points);
    }

    int m_clicks = 0;
    bool m_drawing = false;
    // World points of the current line, kept after the release until the next press clears them.
    std::vector<engine::Vec3> m_points;
    engine::HandlerId m_down = 0, m_update = 0, m_up = 0;
};

// Anchors the centre of a control to the middle of the parent's top edge, so y is negative going
// down. The title, 50 high at y = -36, covers the band from 11 to 61 units below the edge.
ui::RectTransform& Top(ui::RectTransform& rt, float y, float x = 0) {
    rt.anchorMin = rt.anchorMax = {0.5f, 1};
    rt.pivot = {0.5f, 0.5f};
    rt.SetAnchoredPosition({x, y});
    return rt;
}

}  // namespace

void BuildUiGallery(engine::World& world) {
    using ui::RectOf;
    engine::GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<render::Camera>();
    camera.isMainCamera = true;
    camera.backgroundColor = render::Color::FromBytes(246, 241, 231);

    // Created before the objects it refers to. Its references are filled in below and at the end
    // of this function, so Start must not run before the function returns.
    auto& controller = world.CreateObject("UiGallery").AddComponent<UiGalleryController>();
    controller.camera = &camera;

    // The world: a sprite from the atlas and the finger's line, in the band under the controls.
    engine::GameObject& leaf = world.CreateObject("Leaf");
    leaf.transform().SetPosition({0, -4.2f, 0});
    controller.atlasSprite = &leaf.AddComponent<render::SpriteRenderer>();
    auto& line = world.CreateObject("Line").AddComponent<render::LineRenderer>();
    line.SetWidth(LINE_WIDTH);
    line.SetColor(render::Color::FromBytes(40, 40, 40));
    line.sortingOrder = 10;
    // One full sine period in 41 points, so there is a line to see before anyone draws. It runs
    // from x = 1.0 to 2.6 around y = -4.2; at i = 10, t = 0.25 gives the crest at x = 1.4, y =
    // -3.8.
    std::vector<engine::Vec3> wave;
    for (int i = 0; i <= 40; ++i) {
        const float t = static_cast<float>(i) / 40;
        wave.push_back({1.0f + 1.6f * t, -4.2f + 0.4f * std::sin(t * 2 * engine::PI), 0});
    }
    line.SetPositions(wave);
    controller.line = &line;

    ui::Canvas& canvas = ui::CreateCanvas(world, "Canvas");
    canvas.worldCamera = &camera;
    ui::RectTransform& root = *canvas.rectTransform();

    ui::Text& title = ui::CreateText(root, "Title", "UI Gallery", 36, {600, 50});
    title.bold = true;
    title.alignment = ui::TextAnchor::MiddleCenter;
    Top(RectOf(title.gameObject()), -36);

    // Nine rows of 38 units put the label centres at -80 down to -384, which leaves room for the
    // rich text at -430. Another language would need the fixed positions below moved.
    float y = -80;
    for (const LanguageSample& sample : LANGUAGES) {
        ui::Text& label = ui::CreateText(root, "Language", sample.text, 26, {600, 38});
        label.alignment =
            sample.rightToLeft ? ui::TextAnchor::MiddleRight : ui::TextAnchor::MiddleLeft;
        Top(RectOf(label.gameObject()), y);
        y -= 38;
    }
    ui::Text& rich = ui::CreateText(
        root, "RichText",
        "Rich text: <color=#d0021b>red</color>, <color=green>green</color>, plain", 26, {600, 38});
    rich.alignment = ui::TextAnchor::MiddleLeft;
    Top(RectOf(rich.gameObject()), -430);

    ui::Button& button = ui::CreateButton(root, "Button", "Press me", {240, 64});
    Top(RectOf(button.gameObject()), -505, -150);
    ui::Text& clicks = ui::CreateText(root, "Clicks", "Clicks: 0", 28, {240, 64});
    clicks.alignment = ui::TextAnchor::MiddleCenter;
    Top(RectOf(clicks.gameObject()), -505, 150);

    ui::Toggle& toggle = ui::CreateToggle(root, "Toggle", "Sound on", {300, 48});
    Top(RectOf(toggle.gameObject()), -580, -150);

    ui::Slider& slider = ui::CreateSlider(root, "Slider", {400, 44});
    Top(RectOf(slider.gameObject()), -645, -80);
    // Set without notifying, so no handler fills in the label; it is given the same 0.25 below.
    slider.SetValueWithoutNotify(0.25f);
    ui::Text& sliderValue = ui::CreateText(root, "SliderValue", Format(0.25f), 28, {120, 44});
    sliderValue.alignment = ui::TextAnchor::MiddleLeft;
    Top(RectOf(sliderValue.gameObject()), -645, 210);

    ui::InputField& input = ui::CreateInputField(root, "Input", "Type here…", {500, 56});
    Top(RectOf(input.gameObject()), -715);

    ui::PagedScrollView& pages = ui::CreatePagedScrollView(root, "Pages", {600, 140});
    Top(RectOf(pages.gameObject()), -830);
    const render::Color PAGE_COLORS[] = {render::Color::FromBytes(255, 205, 130),
                                         render::Color::FromBytes(160, 215, 170),
                                         render::Color::FromBytes(165, 190, 240)};
    // The count of three also stands in PAGE_COLORS, in the page label's first text and in the "of
    // 3" that Start writes; change them together.
    for (int i = 0; i < 3; ++i) {
        ui::Image& page = ui::CreateImage(*pages.content, "Page " + std::to_string(i + 1),
                                          {600, 140}, PAGE_COLORS[i]);
        ui::Text& label =
            ui::CreateText(RectOf(page.gameObject()), "Label",
                           "Page " + std::to_string(i + 1) + " — swipe me", 32, {600, 140});
        label.alignment = ui::TextAnchor::MiddleCenter;
        RectOf(label.gameObject()).Stretch();
    }
    ui::Text& pageLabel = ui::CreateText(root, "PageLabel", "Page 1 of 3", 24, {600, 32});
    pageLabel.alignment = ui::TextAnchor::MiddleCenter;
    Top(RectOf(pageLabel.gameObject()), -922);

    ui::Image& star = ui::CreateImage(root, "Star", {100, 100});
    star.preserveAspect = true;
    // The picture takes no touches, so a press on it is not held by the interface.
    star.raycastTarget = false;
    ui::RectTransform& starRect = RectOf(star.gameObject());
    // Unlike the controls placed by Top, the star is anchored to the lower left corner and keeps
    // its distance from there when the canvas height changes.
    starRect.anchorMin = starRect.anchorMax = {0, 0};
    starRect.SetAnchoredPosition({80, 90});

    controller.button = &button;
    controller.clicksLabel = &clicks;
    controller.toggle = &toggle;
    controller.slider = &slider;
    controller.sliderLabel = &sliderValue;
    controller.input = &input;
    controller.pages = &pages;
    controller.pageLabel = &pageLabel;
    controller.atlasImage = &star;
}

}  // namespace app
