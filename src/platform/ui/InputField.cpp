/*
 * Keeps the edited text in m_text and mirrors it into the text component, with a caret while
 * focused. Each focused frame, Update builds a candidate from the typed text and Backspace and
 * passes it to SetText, which filters, cuts, stores and announces it. Focus and the keyboard's
 * text input request are switched together, so a new way of losing focus must clear both.
 */
#include "platform/ui/InputField.h"

#include <cmath>

#include "platform/engine/Time.h"
#include "platform/input/Keyboard.h"

namespace ui {
namespace {
constexpr float CARET_BLINK_SECONDS = 0.5f;
}

int CodePointCount(const std::string& utf8) {
    int n = 0;
    // Bytes of the form 10xxxxxx continue a code point and are not counted, so the two bytes of
    // "é" count as one.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void PopCodePoint(std::string& utf8) {
    while (!utf8.empty()) {
        const auto c = static_cast<unsigned char>(utf8.back());
        utf8.pop_back();
        // Continuation bytes go first and the lead byte last, so a character is never left half
        // removed.
        if ((c & 0xC0) != 0x80) return;
    }
}

void InputField::SetText(std::string text) {
    // Control characters (a pasted line break, say) have no place in a one-line field.
    std::erase_if(text, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
    if (characterLimit > 0)
        while (CodePointCount(text) > characterLimit) PopCodePoint(text);
    // Update calls this each focused frame, so unchanged text must not raise the event.
    if (text == m_text) return;
    m_text = std::move(text);
    Show();
    onValueChanged.Raise(m_text);
}

void InputField::ActivateInputField() {
    if (m_focused || !IsInteractable()) return;
    m_focused = true;
    m_caretClock = 0;
    input::Keyboard::SetTextInputWanted(true);
    Show();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the event, so a second call, from a handler or from the deselection after
    // Return, stops at the check above and onEndEdit is not raised twice.
    m_focused = false;
    input::Keyboard::SetTextInputWanted(false);
    Show();
    onEndEdit.Raise(m_text);
}

void InputField::OnPointerClick(PointerEventData&) {
    ActivateInputField();
}

void InputField::OnSelect() {}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::Update() {
    if (m_focused) {
        if (!IsInteractable()) {
            DeactivateInputField();
            return;
        }
        std::string edited = m_text;
        edited += input::Keyboard::textThisFrame();
        if (input::Keyboard::GetKeyDown(input::KeyCode::Backspace)) PopCodePoint(edited);
        // Stored before Return is looked at, so onEndEdit carries what was typed in the same
        // frame.
        SetText(std::move(edited));
        if (input::Keyboard::GetKeyDown(input::KeyCode::Return)) {
            DeactivateInputField();
            return;
        }
        m_caretClock += engine::Time::UnscaledDeltaTime();
    }
    Show();
}

void InputField::OnDisable() {
    // A field that goes away did not finish an edit: focus ends without onEndEdit, so no
    // handler runs against a screen that is being torn down.
    if (!m_focused) return;
    m_focused = false;
    input::Keyboard::SetTextInputWanted(false);
}

void InputField::Show() {
    // The caret shows for the first half of each one-second cycle: on at 0.3, off at 0.7, on again
    // at 1.2. Focusing zeroes the clock, so it appears at once.
    const bool caretOn =
        m_focused && std::fmod(m_caretClock, 2 * CARET_BLINK_SECONDS) < CARET_BLINK_SECONDS;
    if (Text* t = textComponent.get()) {
        t->text = m_text + (caretOn ? "|" : "");
        t->richText = false;  // typed "<" is text, never markup
    }
    if (Graphic* p = placeholder.get()) p->SetEnabled(m_text.empty() && !m_focused);
}

}  // namespace ui
