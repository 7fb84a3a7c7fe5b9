#pragma once
// What the recorders tell the author, shared by the dot-path and the template recorder.
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"

namespace RecorderMessages {

// "[14:5:9] PET_01 has been added to the library", the time of day without leading zeros.
std::string AddedToLibrary(const std::string& libraryName);
// The text on the recorder's message line (when it has one) and in the log.
void Show(const engine::Ref<ui::Text>& messageArea, const std::string& text);

// How a recorder asks the author before it replaces something: the question, and what to do
// on yes. The level maker shows it as a popup; unset, the answer is no.
using Confirm = std::function<void(const std::string& question, std::function<void()> onYes)>;

}  // namespace RecorderMessages
