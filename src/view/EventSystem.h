#pragma once
// Holds a UI input dispatcher for a run that has none yet (the app makes its own; tests and
// tools may not), so the screens' buttons always receive touches.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/ui/UiInputDispatcher.h"

class EventSystem : public engine::Component {
public:
    ui::UiInputDispatcher* dispatcher() const { return m_dispatcher.get(); }

protected:
    void Awake() override;
    void OnDestroy() override { m_dispatcher.reset(); }

private:
    std::unique_ptr<ui::UiInputDispatcher> m_dispatcher;
};
