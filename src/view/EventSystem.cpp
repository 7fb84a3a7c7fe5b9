/*
 * Binds the dispatcher to the engine that is current on waking.
 */
#include "view/EventSystem.h"

#include "platform/engine/Engine.h"

void EventSystem::Awake() {
    m_dispatcher = std::make_unique<ui::UiInputDispatcher>(engine::Engine::Current());
}
