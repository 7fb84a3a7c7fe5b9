/*
 * Clones the toast template, marks the clone to outlive scene loads, fills in its text, fits its
 * panel and starts a timed removal.
 */
#include "diagnostics/ToastMessage.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/ui/Text.h"

namespace {

// The coroutine holds a reference across the wait, not a copy, so the object must still exist when
// it resumes.
engine::Routine DestroyAfter(engine::GameObject& object, float seconds) {
    co_await engine::WaitForSeconds(seconds);
    object.world().Destroy(object);
}

}  // namespace

void ToastMessage::ShowMessage(const std::string& msg, float destroyAfterSec) {
    engine::Engine& engine = engine::Engine::Current();
    if (!engine.resources().HasTemplate(TEMPLATE_PATH)) {
        engine::Log::Error(std::string("No message template found at ") + TEMPLATE_PATH + ": " +
                           msg);
        return;
    }
    engine::GameObject* toast = engine.resources().Instantiate(TEMPLATE_PATH);
    if (!toast) return;
    engine.scenes().DontDestroyOnLoad(*toast);
    ToastMessage* component = toast->GetComponent<ToastMessage>();
    if (!component) return;
    if (component->messageText) component->messageText->text = msg;
    // Has to follow the text assignment, because the panel is sized to the text as it reads at
    // this moment.
    MessagePanel::Layout(component->parts);
    component->StartRoutine(DestroyAfter(*toast, destroyAfterSec));
}
