/*
 * Builds the local test adverts out of UI objects and runs them on screen. For a full-screen
 * advert, Create lays out the card and starts the clock, Start holds the keys and logs where to
 * click, and Update counts down in real time, raises onWatched and may close the advert. The close
 * button, Escape and the automatic end share Close, which tells onClosed whether the countdown had
 * run out. A banner has no clock: Create builds its parts without a size, so Place must follow,
 * and must run again when the screen's size or density changes.
 */
#include "platform/services/TestAdvert.h"

#include <algorithm>
#include <cmath>

#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace services {
namespace {

using ui::RectOf;

constexpr render::Color BACKDROP = {0.05f, 0.06f, 0.09f, 0.94f};
constexpr render::Color CARD = render::Color::FromBytes(252, 250, 246);
constexpr render::Color HEADER = render::Color::FromBytes(255, 138, 61);
constexpr render::Color INK = render::Color::FromBytes(38, 40, 48);
constexpr render::Color MUTED = render::Color::FromBytes(120, 124, 134);
constexpr render::Color DIAL = render::Color::FromBytes(255, 228, 204);
constexpr render::Color EARNED = render::Color::FromBytes(52, 168, 83);
constexpr render::Color CLOSE = render::Color::FromBytes(60, 42, 30, 150);
constexpr render::Color STRIP = render::Color::FromBytes(250, 250, 247);
constexpr render::Color STRIP_EDGE = render::Color::FromBytes(205, 205, 200);
constexpr render::Color BADGE = render::Color::FromBytes(255, 204, 0);
// A rewarded advert stays up this long after its reward, so the player sees it was earned.
constexpr double EARNED_LINGER_SECONDS = 0.5;

const char* KindTitle(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded video";
        case AdKind::RewardedInterstitial:
            return "Rewarded interstitial";
        case AdKind::AppOpen:
            return "App open";
    }
    // Reached only by a value outside the cases above; with no default label, a compiler can warn
    // when a new AdKind is left out.
    return "";
}

// Adds centred text hung from the middle of the parent's top edge, so a negative y in `position`
// moves it down: the kind's title at -150 lands below the 120-high header.
ui::Text& Label(ui::RectTransform& parent, const std::string& text, int size, engine::Vec2 box,
                engine::Vec2 position, render::Color color) {
    ui::Text& label = ui::CreateText(parent, "Label", text, size, box, color);
    label.alignment = ui::TextAnchor::MiddleCenter;
    RectOf(label.gameObject()).Place({0.5f, 1}, box, position);
    return label;
}

// A density-independent pixel is one pixel at 160 dpi, so a 320 dpi screen gives 2 and a 50 dp
// banner becomes 100 pixels high.
float PixelsPerDp() {
    return device::Screen::dpi() / 160.0f;
}

}  // namespace

// The clock starts in here, before the caller has the advert back, so onWatched and onClosed
// should be set on the returned reference straight away. Both are checked before use and may stay
// empty.
TestAdvert& TestAdvert::Create(engine::World& world, AdKind kind, const std::string& unitId,
                               double seconds, bool closeByItself) {
    ui::Canvas& canvas = ui::CreateCanvas(world, "Test advert", ADVERT_SORTING_ORDER);
    engine::Engine::Current().scenes().DontDestroyOnLoad(canvas.gameObject());
    TestAdvert& advert = canvas.gameObject().AddComponent<TestAdvert>();
    advert.kind = kind;
    advert.seconds = seconds;
    advert.closeByItself = closeByItself;
    advert.canvas = &canvas;
    // Real time rather than game time, so pausing or slowing the game does not hold the countdown.
    advert.m_start = engine::Time::RealtimeSinceStartup();
    ui::RectTransform& root = *canvas.rectTransform();

    // The backdrop takes every touch: nothing under an advert can be played.
    RectOf(ui::CreateImage(root, "Backdrop", {0, 0}, BACKDROP).gameObject()).Stretch();
    ui::RectTransform& card = RectOf(ui::CreateImage(root, "Card", {560, 740}, CARD).gameObject());
    ui::RectTransform& header =
        RectOf(ui::CreateImage(card, "Header", {560, 120}, HEADER).gameObject());
    header.Place({0.5f, 1}, {560, 120});
    ui::Text& title =
        ui::CreateText(header, "Title", "Test advert", 44, {330, 80}, render::Color::White());
    title.alignment = ui::TextAnchor::MiddleLeft;
    title.bold = true;
    RectOf(title.gameObject()).Place({0, 0.5f}, {330, 80}, {32, 0});

    ui::Button& close = ui::CreateButton(header, "Close", "Close", {150, 64});
    close.targetGraphic->color = CLOSE;
    RectOf(close.gameObject()).Place({1, 0.5f}, {150, 64}, {-90, 0});
    // The handler keeps a checked reference, not a plain one, so a click that comes after the
    // advert is gone does nothing.
    engine::Ref<TestAdvert> self(&advert);
    close.onClick.Add([self] {
        if (self) self->Close();
    });
    advert.closeButton = &close;

    Label(card, KindTitle(kind), 34, {520, 50}, {0, -150}, INK).bold = true;
    Label(card, unitId, 20, {520, 30}, {0, -196}, MUTED);
    ui::RectTransform& dial = RectOf(ui::CreateImage(card, "Dial", {210, 210}, DIAL).gameObject());
    dial.Place({0.5f, 1}, {210, 210}, {0, -340});
    ui::Text& number = ui::CreateText(dial, "Countdown", "", 110, {210, 210}, INK);
    number.alignment = ui::TextAnchor::MiddleCenter;
    number.bold = true;
    RectOf(number.gameObject()).Stretch();
    advert.countdown = &number;
    ui::Text& message = Label(card, "", 28, {500, 110}, {0, -530}, INK);
    advert.message = &message;
    Label(card, "Quillora's local ad network: nothing is sent anywhere", 18, {520, 30}, {0, -700},
          MUTED);
    // The countdown and message were created empty; this fills them now instead of waiting for the
    // first Update.
    advert.ShowRemaining();
    return advert;
}

// Seconds left, held at zero once time is up: a 3 s advert gives 1.8 after 1.2 s and 0 after 5 s.
// Code that needs the time past the end has to work from m_start instead.
double TestAdvert::remaining() const {
    return std::max(0.0, seconds - (engine::Time::RealtimeSinceStartup() - m_start));
}

// The two kinds that promise a reward; they get the reward messages and stay a little longer
// before closing by themselves.
bool TestAdvert::rewarded() const {
    return kind == AdKind::Rewarded || kind == AdKind::RewardedInterstitial;
}

void TestAdvert::Close() {
    if (m_closed) return;
    // Set before anything else, so a second call, even one made from inside onClosed, returns at
    // once and the callback runs only once.
    m_closed = true;
    input::Keyboard::ReleaseKeys(this);
    engine::Log::Info(std::string("Test advert: ") + ToString(kind) +
                      (m_watched ? " closed" : " closed before its end"));
    // The members onClosed and m_watched are still read after this call, so it relies on the
    // object outliving the request to destroy it.
    gameObject().world().Destroy(gameObject());
    if (onClosed) onClosed(m_watched);
}

// Gives {0, 0} when the canvas or the button is gone. The layout is brought up to date first
// because the conversion reads the root's rectangle, which UpdateLayout sizes.
engine::Vec2 TestAdvert::CloseButtonPixel() const {
    if (!canvas || !closeButton) return {};
    canvas->UpdateLayout();
    const auto& rect = RectOf(closeButton->gameObject());
    const engine::Vec2 screen = canvas->LocalToScreen(rect, rect.rect().center());
    // Canvas positions count up from the bottom, mouse positions down from the top: with a height
    // of 720, y 600 becomes 120.
    return {screen.x, static_cast<float>(device::Screen::height()) - screen.y};
}

// Covers an advert destroyed without Close, which would otherwise leave the keys held. After a
// normal Close the release simply runs a second time.
void TestAdvert::OnDestroy() {
    input::Keyboard::ReleaseKeys(this);
}

// Holds the keys for this advert, which is what Update's OverlayKeyDown asks about; Close and
// OnDestroy give them back. The logged position is rounded to whole pixels.
void TestAdvert::Start() {
    input::Keyboard::HoldKeys(this);
    const engine::Vec2 at = CloseButtonPixel();
    engine::Log::Info(std::string("Test advert: ") + ToString(kind) +
                      " on screen, close button at (" + std::to_string(std::lround(at.x)) + ", " +
                      std::to_string(std::lround(at.y)) + ")");
}

// The order matters: Escape, the end of the countdown, the texts, then the automatic close.
// m_watched changes only here, so a close counts as watched only after an Update has seen the time
// run out.
void TestAdvert::Update() {
    if (m_closed) return;
    // The back key closes the advert as its close button does (early: no reward).
    if (input::Keyboard::OverlayKeyDown(this, input::KeyCode::Escape)) {
        Close();
        return;
    }
    const double left = remaining();
    if (!m_watched && left <= 0) {
        // Set before the callback so that onWatched is raised once. The callback may call Close
        // itself, as the Close further down then returns at once.
        m_watched = true;
        if (onWatched) onWatched();
    }
    ShowRemaining();
    const double linger = rewarded() ? EARNED_LINGER_SECONDS : 0;
    // Compares the full elapsed time because remaining() stops at zero. With 3 seconds, a rewarded
    // advert closes at 3.5 s and the others at 3 s.
    if (closeByItself && m_watched &&
        engine::Time::RealtimeSinceStartup() - m_start >= seconds + linger)
        Close();
}

void TestAdvert::ShowRemaining() {
    const double left = remaining();
    // Rounded up, so 2.1 s left reads 3 and 0 appears only when the time is really over.
    const int whole = static_cast<int>(std::ceil(left));
    if (countdown) countdown->text = std::to_string(whole);
    if (!message) return;
    if (!rewarded()) {
        message->text = left > 0 ? "The advert ends in " + std::to_string(whole) + " s"
                                 : "The advert has ended: close it to go back to the game";
        return;
    }
    if (left > 0) {
        message->text = "Watch to the end for your reward: " + std::to_string(whole) +
                        " s. Closing it now gives no reward.";
    } else {
        message->text = "Reward earned! Close the advert to collect it.";
        message->color = EARNED;
    }
}

// The strip and its parts have zero size until Place runs. The object is created with a
// RectTransform because the canvas's rectTransform() is dereferenced below and would be null for a
// plain transform.
BannerStrip& BannerStrip::Create(engine::World& world, AdSize size) {
    // Canvas units are window pixels here: the strip's height comes from the screen's density.
    engine::GameObject& object = world.CreateObject<ui::RectTransform>("Test banner");
    engine::Engine::Current().scenes().DontDestroyOnLoad(object);
    ui::Canvas& canvas = object.AddComponent<ui::Canvas>();
    canvas.sortingOrder = BANNER_SORTING_ORDER;
    BannerStrip& banner = object.AddComponent<BannerStrip>();
    banner.size = size;
    banner.canvas = &canvas;
    ui::Image& strip = ui::CreateImage(*canvas.rectTransform(), "Strip", {0, 0}, STRIP);
    banner.strip = &strip;
    ui::RectTransform& area = RectOf(strip.gameObject());
    // The edge fills the strip and the face covers it except for 2 pixels at the top and bottom,
    // which leaves two thin lines visible.
    RectOf(ui::CreateImage(area, "Edge", {0, 0}, STRIP_EDGE).gameObject()).Stretch({0, 0}, {0, 0});
    ui::RectTransform& face = RectOf(ui::CreateImage(area, "Face", {0, 0}, STRIP).gameObject());
    face.Stretch({0, 2}, {0, 2});
    ui::Image& badge = ui::CreateImage(face, "Badge", {0, 0}, BADGE);
    ui::RectTransform& badgeRect = RectOf(badge.gameObject());
    // The badge takes the middle 60% of the face's height through its anchors; Place sets only its
    // horizontal extent.
    badgeRect.anchorMin = {0, 0.2f};
    badgeRect.anchorMax = {0, 0.8f};
    banner.badge = &badge;
    ui::Text& ad = ui::CreateText(badgeRect, "Text", "Ad", 14, {0, 0}, INK);
    ad.alignment = ui::TextAnchor::MiddleCenter;
    ad.bold = true;
    RectOf(ad.gameObject()).Stretch();
    banner.badgeText = &ad;
    ui::Text& text = ui::CreateText(
        face, "Label", "Test banner   <color=#787C86>Quillora's local ad network</color>", 16,
        {0, 0}, INK);
    text.alignment = ui::TextAnchor::MiddleLeft;
    text.wrap = false;
    banner.label = &text;
    return banner;
}

// Does nothing, and keeps the old position, when the strip is gone.
void BannerStrip::Place(AdScreenPosition position) {
    if (!strip) return;
    const float dp = PixelsPerDp();
    const float height = std::round(static_cast<float>(size.height) * dp);
    const float screenWidth = static_cast<float>(device::Screen::width());
    // Never wider than the screen: a 320 dp banner at density 3 would be 960 pixels, and is cut to
    // 720 on a 720-pixel screen.
    const float width = std::min(screenWidth, std::round(static_cast<float>(size.width) * dp));
    // Anchor x runs from 0 at the left to 1 at the right, y from 0 at the bottom to 1 at the top.
    // The starting value, bottom centre, stays for a position no case matches.
    engine::Vec2 anchor{0.5f, 0};
    switch (position) {
        case AdScreenPosition::Top:
            anchor = {0.5f, 1};
            break;
        case AdScreenPosition::Bottom:
            anchor = {0.5f, 0};
            break;
        case AdScreenPosition::TopLeft:
            anchor = {0, 1};
            break;
        case AdScreenPosition::TopRight:
            anchor = {1, 1};
            break;
        case AdScreenPosition::BottomLeft:
            anchor = {0, 0};
            break;
        case AdScreenPosition::BottomRight:
            anchor = {1, 0};
            break;
        case AdScreenPosition::Center:
            anchor = {0.5f, 0.5f};
            break;
    }
    ui::RectTransform& rect = RectOf(strip->gameObject());
    rect.Place(anchor, {width, height});
    // The badge and the label scale with the strip.
    const float inner = height - 4;
    if (badge) {
        RectOf(badge->gameObject()).SetOffsets({inner * 0.3f, 0}, {inner * 1.3f, 0});
        if (badgeText) badgeText->fontSize = std::max(8, static_cast<int>(inner * 0.3f));
    }
    if (label) {
        RectOf(label->gameObject()).Stretch({inner * 1.6f, 0}, {inner * 0.3f, 0});
        label->fontSize = std::max(9, static_cast<int>(inner * 0.34f));
    }
    m_position = position;
}

// Converts two opposite corners and subtracts, so the canvas's scale is included in the size.
// Gives an empty rectangle when the strip or canvas is gone.
render::Rect BannerStrip::pixelRect() const {
    if (!strip || !canvas) return {};
    canvas->UpdateLayout();
    const auto& rect = RectOf(strip->gameObject());
    const render::Rect local = rect.rect();
    const engine::Vec2 min = canvas->LocalToScreen(rect, {local.x, local.y});
    const engine::Vec2 max =
        canvas->LocalToScreen(rect, {local.x + local.width, local.y + local.height});
    return {min.x, min.y, max.x - min.x, max.y - min.y};
}

}  // namespace services
