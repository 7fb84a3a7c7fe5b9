/*
 * Turns the first failed save of the run into one log entry and one OK popup. The static instance
 * decides which object holds the subscription: Awake subscribes only after winning the claim, and
 * OnDestroy undoes both.
 */
#include "screens/ProgressSaveWarning.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentInstance.h"
#include "screens/PopupController.h"
#include "screens/PopupData.h"

std::string ProgressSaveWarning::Message(const std::string& reason) {
    return "Your progress could not be saved (" + reason +
           "). Free some space for the game's data folder; what you win until then may be "
           "lost.";
}

void ProgressSaveWarning::Awake() {
    if (!engine::ClaimPersistentInstance(instance, *this)) return;
    engine::Ref<ProgressSaveWarning> self(this);
    // The handler holds a Ref, not a bare this, so a call that finds the component gone does
    // nothing.
    m_subscription = engine::Prefs().SaveFailed.Add([self](const std::string& reason) {
        if (ProgressSaveWarning* live = self.get()) live->OnSaveFailed(reason);
    });
}

void ProgressSaveWarning::OnDestroy() {
    // A duplicate that lost the claim never subscribed, and must not clear the survivor's
    // instance.
    if (instance.get() != this) return;
    engine::Prefs().SaveFailed.Remove(m_subscription);
    instance = nullptr;
}

void ProgressSaveWarning::OnSaveFailed(const std::string& reason) {
    // Once: every later save fails for the same reason, and a popup a frame would bury the game.
    if (m_told) return;
    m_told = true;
    engine::Log::Error("Progress could not be saved: " + reason);
    Manager::Add(PopupController::POPUP_SCENE_NAME,
                 PopupData(PopupType::OK, TITLE, Message(reason)));
}
