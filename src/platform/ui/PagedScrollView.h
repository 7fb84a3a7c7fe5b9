#pragma once
// A horizontal scroll view that rests on whole pages. Its object is the viewport (give it a Mask
// to hide the neighbours); `content`'s active children are the pages, each laid out as wide as
// the viewport. Dragging moves the pages with the finger; on release the view settles on the
// nearest page, or on the next one in the swipe's direction when the swipe was quick. A settle
// that ends on another page than before raises onPageChangeEnd with the new index.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace ui {

class PagedScrollView : public engine::Component,
                        public IBeginDragHandler,
                        public IDragHandler,
                        public IEndDragHandler {
public:
    RectRef content;
    int startingScreen = 0;
    float transitionSpeed = 7.5f;  // fraction of the remaining way per second, roughly
    // A swipe at least this fast (canvas units per second) over at least `fastSwipeDistance`
    // turns the page even when the finger moved less than half a page.
    float fastSwipeVelocity = 400;
    float fastSwipeDistance = 30;
    engine::Event<int> onPageChangeEnd;

    int pageCount() const;
    int currentPage() const { return m_target; }
    bool isSettling() const { return m_settling; }
    // Starts a settle onto the page (clamped to the pages there are).
    void GoToScreen(int index);
    void NextScreen() { GoToScreen(m_target + 1); }
    void PreviousScreen() { GoToScreen(m_target - 1); }

    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

protected:
    void Start() override;
    void Update() override;

private:
    float PageWidth() const;
    float ToCanvasUnits(float screenPixels) const;
    void LayoutPages();
    void SetOffset(float x);
    float Offset() const;

    int m_target = 0;
    int m_announced = 0;
    bool m_started = false;
    bool m_dragging = false;
    bool m_settling = false;
    float m_dragStartOffset = 0;
    float m_velocity = 0;  // canvas units per second, smoothed
};

}  // namespace ui
