/*
 * Mirrors the stored hint count on screen. OnEnable subscribes to changes and catches up, and
 * OnDisable unsubscribes, so the count is followed only while the board is enabled.
 */
#include "screens/HintCounterBoard.h"

#include <string>

#include "data/User.h"
#include "platform/engine/GameObject.h"

void HintCounterBoard::Awake() {
    instance = this;
    SetCounterText(User::data().hintAcquired);
}

void HintCounterBoard::OnEnable() {
    // A non-zero id means a handler is already registered; adding another would overwrite the id
    // needed to remove the first.
    if (m_listener) return;
    engine::Ref<HintCounterBoard> self(this);
    m_listener = User::callbackOnHintAcquire.Add([self](int count) {
        if (self) self->SetCounterText(count);
    });
    // Changes made while it was hidden show at once.
    SetCounterText(User::data().hintAcquired);
}

void HintCounterBoard::OnDisable() {
    User::callbackOnHintAcquire.Remove(m_listener);
    m_listener = 0;
}

void HintCounterBoard::OnDestroy() {
    OnDisable();
    // A newer board may have replaced this one in Awake, and its reference must survive.
    if (instance.get() == this) instance = nullptr;
}

void HintCounterBoard::SetCounterText(int gem) {
    if (ui::Text* text = counterText.get()) text->text = std::to_string(gem);
    const bool none = User::data().hintAcquired <= 0;
    if (engine::GameObject* plus = plusBtn.get()) plus->SetActive(none);
    if (engine::GameObject* board = counterBoard.get()) board->SetActive(!none);
}

void HintCounterBoard::ActiveHandAnim() {
    if (engine::GameObject* hand = handAnim.get()) hand->SetActive(true);
}
