#include "platform/input/Keyboard.h"

#include <set>

namespace input::Keyboard {
namespace {
std::set<KeyCode> g_queued, g_down;
std::string g_queuedText, g_text;
bool g_textWanted = false;
}  // namespace

void QueuePress(KeyCode key) {
    g_queued.insert(key);
}

void QueueText(std::string utf8) {
    g_queuedText += utf8;
}

void NewFrame() {
    g_down = std::move(g_queued);
    g_queued.clear();
    g_text = std::move(g_queuedText);
    g_queuedText.clear();
}

bool GetKeyDown(KeyCode key) {
    return g_down.contains(key);
}

const std::string& textThisFrame() {
    return g_text;
}

bool textInputWanted() {
    return g_textWanted;
}

void SetTextInputWanted(bool wanted) {
    g_textWanted = wanted;
}

void Reset() {
    g_queued.clear();
    g_down.clear();
    g_queuedText.clear();
    g_text.clear();
    g_textWanted = false;
}

}  // namespace input::Keyboard
