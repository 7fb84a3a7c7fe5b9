/*
 * Turns finger events from the touch input into press, click, drag and selection calls on
 * interface components. OnDown finds the handlers under the finger and stores them in a Press
 * keyed by finger index; OnUpdate and OnUp work from that entry, so a finger keeps its handlers
 * wherever it moves. Handlers are held as Refs and looked up again through As before each call,
 * since one call may destroy the target of the next.
 */
#include "platform/ui/UiInputDispatcher.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/input/TouchInput.h"
#include "platform/ui/CanvasPass.h"
#include "platform/ui/Graphic.h"

namespace ui {
namespace {

UiInputDispatcher* g_current = nullptr;

// Climbs from the start object to the root and returns the first active and enabled component that
// implements Handler, or null. It returns the Component and not the interface, so the result can
// be kept in a Ref and compared by identity.
template <class Handler>
engine::Component* FindHandler(engine::GameObject* start) {
    for (engine::Transform* t = start ? &start->transform() : nullptr; t; t = t->parent())
        for (const auto& c : t->gameObject().components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

// Yields null for a reference that is empty or whose component is destroyed. Being enabled is not
// checked again, so a component disabled during a press still gets its release.
template <class Handler>
Handler* As(const engine::Ref<engine::Component>& ref) {
    engine::Component* c = ref.get();
    return c && !c->isDestroyed() ? dynamic_cast<Handler*>(c) : nullptr;
}

}  // namespace

UiInputDispatcher::UiInputDispatcher(engine::Engine& engine) : m_engine(engine) {
    auto& input = engine.input();
    m_down = input.onFingerDown.Add([this](const input::Finger& f) { OnDown(f); });
    m_update = input.onFingerUpdate.Add([this](const input::Finger& f) { OnUpdate(f); });
    m_up = input.onFingerUp.Add([this](const input::Finger& f) { OnUp(f); });
    input.SetOverGuiTest([this](engine::Vec2 p) { return IsPointerOverInterface(p); });
    if (!g_current) g_current = this;
}

UiInputDispatcher* UiInputDispatcher::Current() {
    return g_current;
}

UiInputDispatcher::~UiInputDispatcher() {
    auto& input = m_engine.input();
    // The input callbacks capture this, so they must be gone before the dispatcher is.
    input.onFingerDown.Remove(m_down);
    input.onFingerUpdate.Remove(m_update);
    input.onFingerUp.Remove(m_up);
    input.SetOverGuiTest(nullptr);
    if (g_current == this) g_current = nullptr;
}

engine::GameObject* UiInputDispatcher::Raycast(engine::Vec2 screenPoint) const {
    Graphic* hit = RaycastTopmost(m_engine.world(), screenPoint);
    return hit ? &hit->gameObject() : nullptr;
}

void UiInputDispatcher::SetSelected(engine::Component* selectable) {
    if (m_selected.get() == selectable) return;
    engine::Ref<engine::Component> previous = m_selected;
    // Changed before the callbacks, so a handler that asks for the selection already sees the new
    // one. Passing null only deselects.
    m_selected = selectable;
    if (auto* d = As<IDeselectHandler>(previous)) d->OnDeselect();
    if (auto* s = As<ISelectHandler>(m_selected)) s->OnSelect();
}

void UiInputDispatcher::OnDown(const input::Finger& finger) {
    Press press;
    press.data.pointerId = finger.index;
    press.data.position = press.data.pressPosition = finger.screenPosition;
    engine::GameObject* hit = Raycast(finger.screenPosition);

    // A press on something that cannot be selected passes null here and so clears the selection,
    // which ends a text field's edit.
    SetSelected(FindHandler<ISelectHandler>(hit));

    press.clickHandler = FindHandler<IPointerClickHandler>(hit);
    engine::Component* down = FindHandler<IPointerDownHandler>(hit);
    // An object that takes clicks but no presses still counts as the pressed one.
    press.pressHandler = down ? down : press.clickHandler.get();
    press.data.pointerPress = press.pressHandler ? &press.pressHandler->gameObject() : nullptr;
    press.dragHandler = FindHandler<IDragHandler>(hit);
    if (auto* init = As<IInitializePotentialDragHandler>(press.dragHandler))
        init->OnInitializePotentialDrag(press.data);
    m_presses[finger.index] = press;
    // The handler may destroy things or start other presses; the entry is looked up again.
    if (auto* h = As<IPointerDownHandler>(m_presses[finger.index].pressHandler))
        h->OnPointerDown(m_presses[finger.index].data);
}

void UiInputDispatcher::OnUpdate(const input::Finger& finger) {
    auto it = m_presses.find(finger.index);
    if (it == m_presses.end() || finger.wentDown) return;
    Press& press = it->second;
    press.data.delta = finger.screenPosition - press.data.position;
    press.data.position = finger.screenPosition;
    if (press.data.delta == engine::Vec2{}) return;

    if (!press.data.dragging && press.dragHandler) {
        // Measured in a straight line from where the finger went down, not summed over steps. With
        // a threshold of 10, going from (100, 100) to (106, 108) is exactly 10 and starts the
        // drag, and OnDrag follows in the same update.
        const float moved = (finger.screenPosition - press.data.pressPosition).Magnitude();
        if (!press.data.useDragThreshold || moved >= dragThreshold) {
            press.data.dragging = true;
            // A drag of another object than the pressed one takes the press away from it: the
            // button under a swiped page must not click.
            if (press.pressHandler.get() != press.dragHandler.get()) {
                if (auto* up = As<IPointerUpHandler>(press.pressHandler))
                    up->OnPointerUp(press.data);
                press.pressHandler = nullptr;
                press.clickHandler = nullptr;
                press.data.pointerPress = nullptr;
            }
            if (auto* begin = As<IBeginDragHandler>(press.dragHandler))
                begin->OnBeginDrag(press.data);
        }
    }
    if (press.data.dragging)
        if (auto* drag = As<IDragHandler>(press.dragHandler)) drag->OnDrag(press.data);
}

void UiInputDispatcher::OnUp(const input::Finger& finger) {
    auto it = m_presses.find(finger.index);
    if (it == m_presses.end()) return;
    // Copied and erased before any handler runs, so a handler that changes m_presses cannot
    // disturb this release.
    Press press = it->second;
    m_presses.erase(it);
    press.data.delta = finger.screenPosition - press.data.position;
    press.data.position = finger.screenPosition;

    if (auto* up = As<IPointerUpHandler>(press.pressHandler)) up->OnPointerUp(press.data);
    if (!press.data.dragging && press.clickHandler) {
        engine::Component* under =
            FindHandler<IPointerClickHandler>(Raycast(finger.screenPosition));
        // Handlers are compared, not the objects hit: pressing a button's label and releasing on
        // its background still clicks.
        if (under == press.clickHandler.get())
            if (auto* click = As<IPointerClickHandler>(press.clickHandler))
                click->OnPointerClick(press.data);
    }
    if (press.data.dragging)
        if (auto* end = As<IEndDragHandler>(press.dragHandler)) end->OnEndDrag(press.data);
}

}  // namespace ui
