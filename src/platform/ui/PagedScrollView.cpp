/*
 * Moves `content` sideways under the viewport, where page i rests at offset -i times the page
 * width. A drag writes the offset directly; its release or GoToScreen picks m_target, and Update
 * then eases the offset towards it. While a drag is on, Update does nothing, so the two do not
 * fight over the offset. m_target changes as soon as a page is chosen, while m_announced follows
 * when the view arrives, and their difference decides whether the event is raised.
 */
#include "platform/ui/PagedScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"

namespace ui {
namespace {
constexpr float SNAP_EPSILON = 0.5f;  // canvas units: close enough to rest exactly
}

int PagedScrollView::pageCount() const {
    const RectTransform* c = content.get();
    if (!c) return 0;
    int n = 0;
    for (const engine::Transform* child : c->children())
        if (child->gameObject().activeSelf()) ++n;
    return n;
}

float PagedScrollView::PageWidth() const {
    const auto* viewport = dynamic_cast<const RectTransform*>(&transform());
    return viewport ? viewport->rect().width : 0;
}

float PagedScrollView::ToCanvasUnits(float screenPixels) const {
    const Canvas* canvas = Canvas::RootCanvasOf(gameObject());
    const float scale = canvas ? canvas->scaleFactor() : 1;
    // Drag deltas come in screen pixels: 30 pixels at scale 2 move the pages by 15 units.
    return scale > 0 ? screenPixels / scale : screenPixels;
}

void PagedScrollView::LayoutPages() {
    RectTransform* c = content.get();
    if (!c) return;
    const float w = PageWidth();
    int i = 0;
    for (engine::Transform* child : c->children()) {
        auto* page = dynamic_cast<RectTransform*>(child);
        if (!page || !child->gameObject().activeSelf()) continue;
        page->anchorMin = {0, 0};
        page->anchorMax = {0, 1};
        page->pivot = {0, 0.5f};
        page->sizeDelta = {w, 0};
        // Anchors and pivot sit on the content's left edge, so x is simply the page's left side:
        // at width 300 the third page starts at 600. Skipped children do not advance i and leave
        // no gap.
        page->SetAnchoredPosition({w * static_cast<float>(i++), 0});
    }
    c->anchorMin = {0, 0};
    c->anchorMax = {0, 1};
    c->pivot = {0, 0.5f};
    c->sizeDelta = {w * static_cast<float>(i), 0};
}

float PagedScrollView::Offset() const {
    const RectTransform* c = content.get();
    return c ? c->anchoredPosition().x : 0;
}

void PagedScrollView::SetOffset(float x) {
    if (RectTransform* c = content.get()) c->SetAnchoredPosition({x, c->anchoredPosition().y});
}

void PagedScrollView::Start() {
    m_started = true;
    LayoutPages();
    // With no pages the upper bound is held at 0, which keeps the clamp range valid.
    m_target = std::clamp(startingScreen, 0, std::max(0, pageCount() - 1));
    // The starting page counts as announced, so opening the view raises no event.
    m_announced = m_target;
    SetOffset(-PageWidth() * static_cast<float>(m_target));
}

void PagedScrollView::GoToScreen(int index) {
    const int pages = pageCount();
    if (pages == 0) return;
    m_target = std::clamp(index, 0, pages - 1);
    // Before Start the choice is stored as the starting page, which Start then shows without a
    // transition.
    if (!m_started) {
        startingScreen = m_target;
        return;
    }
    m_settling = !m_dragging;
}

void PagedScrollView::OnBeginDrag(PointerEventData&) {
    m_dragging = true;
    m_settling = false;
    m_velocity = 0;
    m_dragStartOffset = Offset();
}

void PagedScrollView::OnDrag(PointerEventData& event) {
    if (!m_dragging) return;
    const float dx = ToCanvasUnits(event.delta.x);
    const float w = PageWidth();
    // Three pages of width 300 allow offsets from 0 down to -600.
    const float minOffset = -w * static_cast<float>(std::max(0, pageCount() - 1));
    float next = Offset() + dx;
    // Past the first and last page the view follows at half speed.
    if (next > 0 || next < minOffset) next = Offset() + dx * 0.5f;
    SetOffset(next);
    const float dt = engine::Time::UnscaledDeltaTime();
    // Averages with the earlier speed to even out jumps between events; a zero frame time would
    // divide by zero.
    if (dt > 0) m_velocity = m_velocity * 0.5f + (dx / dt) * 0.5f;
}

void PagedScrollView::OnEndDrag(PointerEventData&) {
    if (!m_dragging) return;
    m_dragging = false;
    const float w = PageWidth();
    const int pages = pageCount();
    if (w <= 0 || pages == 0) return;
    const float moved = Offset() - m_dragStartOffset;
    const int startPage = static_cast<int>(std::lround(-m_dragStartOffset / w));
    int page = static_cast<int>(std::lround(-Offset() / w));
    // At width 300, a drag from page 1 (-300) released at -340 still rounds to page 1. It moved
    // 40, past the default 30, so at a speed of 400 or more it goes on to page 2.
    if (page == startPage && std::fabs(moved) >= fastSwipeDistance &&
        std::fabs(m_velocity) >= fastSwipeVelocity)
        page = startPage + (moved < 0 ? 1 : -1);
    m_target = std::clamp(page, 0, pages - 1);
    m_settling = true;
}

void PagedScrollView::Update() {
    if (m_dragging) return;
    LayoutPages();
    const float goal = -PageWidth() * static_cast<float>(m_target);
    if (!m_settling) {
        SetOffset(goal);  // at rest, also through viewport resizes
        return;
    }
    const float now = Offset();
    // At 60 frames a second and speed 7.5 this is 0.125, so 300 units away the first step is 37.5.
    // The cap at 1 stops a long frame from overshooting.
    const float step = std::min(1.0f, transitionSpeed * engine::Time::UnscaledDeltaTime());
    float next = now + (goal - now) * step;
    // Shrinking steps would only creep towards the goal; assigning it exactly also makes the
    // equality test below dependable.
    if (std::fabs(goal - next) < SNAP_EPSILON) next = goal;
    SetOffset(next);
    if (next != goal) return;
    m_settling = false;
    if (m_target != m_announced) {
        // Updated before the event, with settling already off, so a handler can call GoToScreen
        // and start a new settle.
        m_announced = m_target;
        onPageChangeEnd.Raise(m_target);
    }
}

}  // namespace ui
