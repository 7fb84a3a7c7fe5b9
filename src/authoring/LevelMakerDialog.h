#pragma once
// The level maker's message box: a card over a dimmed screen with a text and OK (and, for a
// question, Cancel). While it shows, nothing under it takes a touch. It stands where the game's
// "Popup" screen would, so the authoring tools need no other screen.
#include <functional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

class LevelMakerDialog : public engine::Component {
public:
    enum class PopupType { OK = 0, YES_NO = 1 };

    engine::Ref<ui::Text> message;
    engine::Ref<engine::GameObject> cancelButton;
    ui::RectRef okButton;  // beside Cancel for a question, centred alone
    float okOffset = 115;

    // Replaces a dialog still open (its callback is dropped).
    void Show(PopupType type, const std::string& text, std::function<void()> onOk = {});
    bool isOpen() const;
    const std::string& text() const { return m_text; }
    void OnOk();
    void OnCancel();

private:
    std::function<void()> m_onOk;
    std::string m_text;
};
