/*
 * Ties a marker to its overlay: Start settles whether the tutorial is already seen, Init gets the
 * overlay from the manager and subscribes to its end, and DoneTutorial completes it, which comes
 * back through the event to HandleOnDoneTutorial.
 */
#include "tutorial/TutorialItem.h"

#include "platform/engine/GameObject.h"
#include "tutorial/TutorialBaseScript.h"
#include "tutorial/TutorialManager.h"

void TutorialItem::Start() {
    if (!isDone && TutorialManager::HasSeenTutorial(m_Data)) {
        isDone = true;
        if (deactivateOnDone) gameObject().SetActive(false);
    } else if (checkOnStart) {
        Init();
    }
}

void TutorialItem::Init() {
    if (isDone || !TutorialManager::CanShowTutorial(m_Data)) return;
    TutorialBaseScript* overlay = TutorialManager::ShowTutorial(*this);
    m_Tut = overlay;
    if (!overlay) return;
    // The manager makes a new overlay under the marker itself; here it becomes the marker's
    // sibling.
    overlay->transform().SetParent(transform().parent());
    overlay->Setup(m_Data, &gameObject());
    // Once: a second Init on the same overlay must not report its end twice.
    if (TutorialBaseScript* previous = m_subscribedTo.get())
        previous->callbackDoneTutorial.Remove(m_doneHandler);
    // The handler tests a reference instead of using a bare this, since the overlay may outlive
    // the marker.
    engine::Ref<TutorialItem> self(this);
    m_doneHandler = overlay->callbackDoneTutorial.Add([self] {
        if (self) self->HandleOnDoneTutorial();
    });
    m_subscribedTo = overlay;
    ToggleNeighborImagesRaycast(false);
}

void TutorialItem::DoneTutorial() {
    TutorialBaseScript* overlay = m_Tut.get();
    if (isDone || !overlay) return;
    // Without isRepeatTutorial one completion ends this marker, even when repeatTimes asks for
    // more before the tutorial counts as seen.
    if (!isRepeatTutorial) isDone = true;
    overlay->OnDoneTutorial();
}

void TutorialItem::HandleOnDoneTutorial() {
    ToggleNeighborImagesRaycast(true);
    onDoneThisTutorial.Raise();
    if (deactivateOnDone) gameObject().SetActive(false);
}

void TutorialItem::ToggleNeighborImagesRaycast(bool enable) {
    for (const auto& ref : imagesToDisable)
        if (ui::Image* image = ref.get()) image->raycastTarget = enable;
}
