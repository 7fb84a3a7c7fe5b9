#pragma once
// Routes fingers to the interface. A finger down goes to the topmost raycast target (canvases
// by sorting order) and from there to the nearest handlers up its parents. Moving past
// `dragThreshold` pixels starts a drag on the nearest drag handler and cancels the click; a
// release on the pressed object without a drag clicks it. Each finger is tracked on its own.
// It also answers the touch model's question whether a finger went down over the interface.
#include <map>

#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/EventHandlers.h"

namespace engine {
class Engine;
class Component;
class GameObject;
}  // namespace engine
namespace input {
struct Finger;
}

namespace ui {

class UiInputDispatcher {
public:
    static constexpr float DEFAULT_DRAG_THRESHOLD = 10;  // pixels

    explicit UiInputDispatcher(engine::Engine& engine);
    ~UiInputDispatcher();
    UiInputDispatcher(const UiInputDispatcher&) = delete;
    UiInputDispatcher& operator=(const UiInputDispatcher&) = delete;

    float dragThreshold = DEFAULT_DRAG_THRESHOLD;

    // The dispatcher made first and still alive, or null.
    static UiInputDispatcher* Current();

    // The object of the topmost raycast target at the point, or null.
    engine::GameObject* Raycast(engine::Vec2 screenPoint) const;
    bool IsPointerOverInterface(engine::Vec2 screenPoint) const {
        return Raycast(screenPoint) != nullptr;
    }

    engine::Component* selected() const { return m_selected.get(); }
    // Deselects what was selected (a text field ends its edit), then selects.
    void SetSelected(engine::Component* selectable);

private:
    struct Press {
        PointerEventData data;
        engine::Ref<engine::Component> pressHandler;  // takes up (and click when eligible)
        engine::Ref<engine::Component> clickHandler;
        engine::Ref<engine::Component> dragHandler;
    };
    void OnDown(const input::Finger& finger);
    void OnUpdate(const input::Finger& finger);
    void OnUp(const input::Finger& finger);

    engine::Engine& m_engine;
    engine::HandlerId m_down = 0, m_update = 0, m_up = 0;
    std::map<int, Press> m_presses;
    engine::Ref<engine::Component> m_selected;
};

}  // namespace ui
