/*
 * Keeps one shared set of links, created on first use.
 */
#include "judging/GameScreenLinks.h"

#include "platform/engine/Log.h"

GameScreenLinks& GameScreen() {
    static GameScreenLinks links;
    return links;
}

void SetGameScreenMessage(const std::string& text) {
    if (const auto& setMessage = GameScreen().setMessage)
        setMessage(text);
    else
        engine::Log::Info(text);
}

bool IsDebugMode() {
    const auto& isDebugMode = GameScreen().isDebugMode;
    // The unset test comes first, since calling an empty std::function throws.
    return isDebugMode && isDebugMode();
}
