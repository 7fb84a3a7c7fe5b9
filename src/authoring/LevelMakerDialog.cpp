/*
 * Switches its own object on and off, so the object's active flag is also the open state; Show
 * stores the callback, OnOk takes it out and runs it, and OnCancel drops it.
 */
#include "authoring/LevelMakerDialog.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void LevelMakerDialog::Show(PopupType type, const std::string& text, std::function<void()> onOk) {
    m_text = text;
    m_onOk = std::move(onOk);
    if (ui::Text* label = message.get()) label->text = text;
    const bool question = type == PopupType::YES_NO;
    if (engine::GameObject* cancel = cancelButton.get()) cancel->SetActive(question);
    // Only x changes: a question puts OK at okOffset, 115 by default, a plain message at 0.
    if (ui::RectTransform* ok = okButton.get())
        ok->SetAnchoredPosition({question ? okOffset : 0, ok->anchoredPosition().y});
    engine::Log::Info("Popup: " + text);
    gameObject().SetActive(true);
}

bool LevelMakerDialog::isOpen() const {
    return gameObject().activeSelf();
}

void LevelMakerDialog::OnOk() {
    if (!isOpen()) return;
    // Closed first: the answer may open the next question.
    std::function<void()> answer = std::move(m_onOk);
    m_onOk = nullptr;
    gameObject().SetActive(false);
    if (answer) answer();
}

void LevelMakerDialog::OnCancel() {
    m_onOk = nullptr;
    gameObject().SetActive(false);
}
