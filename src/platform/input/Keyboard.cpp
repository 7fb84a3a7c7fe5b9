/*
 * Input arrives in one key set and one string, and NewFrame moves both over the pair that readers
 * see. A list of overlay pointers, used as a stack, decides who may read presses: the game while
 * it is empty, otherwise the overlay at its end. Typed text does not pass through that gate.
 */
#include "platform/input/Keyboard.h"

#include <algorithm>
#include <set>
#include <vector>

namespace input::Keyboard {
namespace {
std::set<KeyCode> g_queued, g_down;
std::string g_queuedText, g_text;
bool g_textWanted = false;
std::vector<const void*> g_holders;
}  // namespace

void QueuePress(KeyCode key) {
    g_queued.insert(key);
}

void QueueText(std::string utf8) {
    g_queuedText += utf8;
}

void NewFrame() {
    // Replaces instead of merging, so a press nobody read is dropped here.
    g_down = std::move(g_queued);
    g_queued.clear();
    g_text = std::move(g_queuedText);
    g_queuedText.clear();
}

bool GetKeyDown(KeyCode key) {
    return g_holders.empty() && g_down.contains(key);
}

void HoldKeys(const void* overlay) {
    // Removing any earlier entry first keeps an overlay in the list once and moves it to the top,
    // so one release is enough.
    ReleaseKeys(overlay);
    g_holders.push_back(overlay);
}

void ReleaseKeys(const void* overlay) {
    g_holders.erase(std::remove(g_holders.begin(), g_holders.end(), overlay), g_holders.end());
}

bool OverlayKeyDown(const void* overlay, KeyCode key) {
    if (g_holders.empty() || g_holders.back() != overlay) return false;
    // Taken: the game must not see it once the overlay has closed on it this frame.
    return g_down.erase(key) > 0;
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
    g_holders.clear();
}

}  // namespace input::Keyboard
