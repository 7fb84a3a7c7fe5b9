/*
 * Words the recorders' messages and delivers them: a text goes to the label, if there is one, and
 * to the log either way.
 */
#include "authoring/RecorderMessages.h"

#include <chrono>

#include "platform/engine/Log.h"
#include "platform/services/LocalTime.h"

namespace RecorderMessages {

std::string AddedToLibrary(const std::string& libraryName) {
    const auto local = services::LocalTime::ToLocal(std::chrono::system_clock::now());
    // Taking the start of the local day away leaves the time since midnight, which hh_mm_ss splits
    // into parts.
    const std::chrono::hh_mm_ss time(local - std::chrono::floor<std::chrono::days>(local));
    return "[" + std::to_string(time.hours().count()) + ":" +
           std::to_string(time.minutes().count()) + ":" + std::to_string(time.seconds().count()) +
           "] " + libraryName + " has been added to the library";
}

void Show(const engine::Ref<ui::Text>& messageArea, const std::string& text) {
    if (ui::Text* label = messageArea.get()) label->text = text;
    engine::Log::Info(text);
}

}  // namespace RecorderMessages
