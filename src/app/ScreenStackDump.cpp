/*
 * Joins the scene names on the manager's stack into one line at quit and hands it to the callback.
 */
#include "app/ScreenStackDump.h"

#include "view/Manager.h"

namespace app {

void ScreenStackDump::OnApplicationQuit() {
    std::string line = "screens:";
    const char* separator = " ";
    for (const std::string& name : Manager::StackSceneNames()) {
        line += separator + name;
        separator = " > ";
    }
    if (out) out(line);
}

}  // namespace app
