#pragma once
// Keys and typed text. The backend queues what the platform reports at any time and moves it
// into the current frame at its input step, so a press is seen for exactly one frame. Escape
// is also the phone's back key. Main thread only.
#include <string>

namespace input {

enum class KeyCode { Escape, Return, Backspace, Delete, Tab, Left, Right, Home, End, F12, Space };

namespace Keyboard {

void QueuePress(KeyCode key);
void QueueText(std::string utf8);
// The backend's input step: what was queued becomes this frame's presses and text.
void NewFrame();

// False while an overlay holds the keys.
bool GetKeyDown(KeyCode key);
const std::string& textThisFrame();

// A full-screen overlay of the platform's own (an advert) takes the keys while it is up, as a
// phone gives the back key to the activity on top: the game sees no presses meanwhile. The
// overlay that took them last reads a press with OverlayKeyDown, which also takes it.
void HoldKeys(const void* overlay);
void ReleaseKeys(const void* overlay);
bool OverlayKeyDown(const void* overlay, KeyCode key);

// Whether a text field has focus, so the backend should deliver typed text (and show the
// on-screen keyboard where there is one).
bool textInputWanted();
void SetTextInputWanted(bool wanted);

// Forgets everything queued and current (tests start clean).
void Reset();

}  // namespace Keyboard
}  // namespace input
