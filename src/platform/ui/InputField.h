#pragma once
// A one-line text field. A click focuses it; while focused it takes typed text and Backspace
// from the keyboard; Return or a click elsewhere ends the edit, raising onEndEdit with the text
// (disabling the field ends it silently). The placeholder shows while the text is empty.
#include <string>

#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace ui {

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    engine::Ref<Text> textComponent;
    engine::Ref<Graphic> placeholder;
    int characterLimit = 0;  // code points; 0: none
    engine::Event<const std::string&> onValueChanged;
    engine::Event<const std::string&> onEndEdit;

    const std::string& text() const { return m_text; }
    void SetText(std::string text);  // cut to the limit; raises onValueChanged when it changes
    bool isFocused() const { return m_focused; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(PointerEventData& event) override;
    void OnSelect() override;
    void OnDeselect() override;

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Show();

    std::string m_text;
    bool m_focused = false;
    float m_caretClock = 0;
};

// Code points in a UTF-8 string, and the string without its last one.
int CodePointCount(const std::string& utf8);
void PopCodePoint(std::string& utf8);

}  // namespace ui
