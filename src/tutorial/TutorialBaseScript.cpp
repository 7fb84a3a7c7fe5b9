/*
 * Fills in an overlay's text and turns its end into a recorded completion or, when it is destroyed
 * first, a release of the lock.
 */
#include "tutorial/TutorialBaseScript.h"

#include "localization/Localizes.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "tutorial/TutorialManager.h"

void TutorialBaseScript::Setup(const TutorialData& data, engine::GameObject* /*initObject*/) {
    m_Data = data;
    if (ui::Text* label = textDialog.get(); label && !data.textDialog.empty())
        label->text = Localizes::GetString(data.textDialog);
}

void TutorialBaseScript::OnDoneTutorial() {
    if (TutorialManager::HasSeenTutorial(m_Data)) return;
    // Cleared before the destroy below, so that OnDestroy does not report a completed overlay as
    // an unexpected end.
    isUnexpectedDestroy = false;
    TutorialManager::CompleteTutorial(m_Data);
    callbackDoneTutorial.Raise();
    if (destroyOnDone) gameObject().world().Destroy(gameObject());
}

void TutorialBaseScript::OnDestroy() {
    if (isUnexpectedDestroy) TutorialManager::OnOverlayDestroyed(*this);
}
