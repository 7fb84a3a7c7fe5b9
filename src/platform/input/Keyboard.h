#pragma once
// Keys and typed text. The backend queues what the platform reports at any time and moves it
// into the current frame at its input step, so a press is seen for exactly one frame. Escape
// is also the phone's back key. Main thread only.
#include <string>

namespace input {

enum class KeyCode { Escape, Return, Backspace, Delete, Tab, Left, Right, Home, End, F12 };

namespace Keyboard {

void QueuePress(KeyCode key);
void QueueText(std::string utf8);
// The backend's input step: what was queued becomes this frame's presses and text.
void NewFrame();

bool GetKeyDown(KeyCode key);
const std::string& textThisFrame();

// Whether a text field has focus, so the backend should deliver typed text (and show the
// on-screen keyboard where there is one).
bool textInputWanted();
void SetTextInputWanted(bool wanted);

// Forgets everything queued and current (tests start clean).
void Reset();

}  // namespace Keyboard
}  // namespace input
