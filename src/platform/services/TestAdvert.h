#pragma once
// What the local ad network puts on screen. A full-screen advert is a "Test advert" card over
// everything (its own canvas above every screen) with a countdown and a close button; it takes
// every touch while it is up. A banner is a strip across the screen at its position, as high as
// its size says in density-independent pixels.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Sprite.h"
#include "platform/services/MobileAds.h"

namespace engine {
class World;
}
namespace ui {
class Button;
class Canvas;
class Image;
class RectTransform;
class Text;
}  // namespace ui

namespace services {

// Adverts draw above every screen, banners just below them.
inline constexpr int ADVERT_SORTING_ORDER = 32000;
inline constexpr int BANNER_SORTING_ORDER = 31000;

class TestAdvert : public engine::Component {
public:
    // A new advert on its own persistent object; the countdown starts at once.
    static TestAdvert& Create(engine::World& world, AdKind kind, const std::string& unitId,
                              double seconds, bool closeByItself);

    AdKind kind = AdKind::Interstitial;
    double seconds = 3;
    bool closeByItself = true;
    // Main thread: the countdown has run out; the advert has been closed (watched: it ran out
    // first).
    std::function<void()> onWatched;
    std::function<void(bool watched)> onClosed;

    bool watched() const { return m_watched; }
    double remaining() const;
    // As the close button does; once.
    void Close();
    // The close button's centre in window pixels from the top left, as a mouse would click it.
    engine::Vec2 CloseButtonPixel() const;

    engine::Ref<ui::Canvas> canvas;
    engine::Ref<ui::Button> closeButton;
    engine::Ref<ui::Text> countdown;
    engine::Ref<ui::Text> message;

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    bool rewarded() const;
    void ShowRemaining();

    double m_start = 0;
    bool m_watched = false;
    bool m_closed = false;
};

class BannerStrip : public engine::Component {
public:
    static BannerStrip& Create(engine::World& world, AdSize size);

    // Places the strip for the screen's current size and density.
    void Place(AdScreenPosition position);
    // The strip's rectangle in window pixels, origin bottom left.
    render::Rect pixelRect() const;
    AdScreenPosition position() const { return m_position; }

    AdSize size;
    engine::Ref<ui::Canvas> canvas;
    engine::Ref<ui::Image> strip;
    engine::Ref<ui::Image> badge;
    engine::Ref<ui::Text> badgeText;
    engine::Ref<ui::Text> label;

private:
    AdScreenPosition m_position = AdScreenPosition::Bottom;
};

}  // namespace services
