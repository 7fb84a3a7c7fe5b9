#pragma once
// What the drivers do on the game screen as a player would: open a stage and wait until it can
// be played, find the next-stage button on the screen and press it.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

class GameDrawController;

namespace app {

// Frames a screen change may take before a driver gives up on it (fades, loads, atlases).
inline constexpr int SCREEN_WAIT_FRAMES = 600;

// Keeps a handler on the screen's judged-stroke event for as long as it lives (the handler may
// point into a routine's frame).
class StrokeWatch {
public:
    StrokeWatch(GameDrawController& screen, std::function<void(float)> handler);
    ~StrokeWatch();
    StrokeWatch(const StrokeWatch&) = delete;
    StrokeWatch& operator=(const StrokeWatch&) = delete;

private:
    engine::Ref<GameDrawController> m_screen;
    engine::HandlerId m_id = 0;
};

// The game screen of this stage, once shown and with no transition running; else null.
GameDrawController* PlayableGameScreen(int stage);
// Opens the stage on a new game screen and waits until it is playable (or gives up).
engine::Routine OpenStage(int stage, GameDrawController** screen);
// The centre of the next-stage button on the screen, when it is shown.
std::optional<engine::Vec2> NextStageButtonPosition(const GameDrawController& screen);
// Closes the development build's error dialog, which covers the game, as a tester would before
// drawing; the errors stay in the log.
void CloseErrorDialog();
// Waits until the next-stage button takes touches, then clicks it; `pressed` tells whether it
// could be.
engine::Routine PressNextStageButton(GameDrawController& screen, bool* pressed);

// After Next on a rating stage: "Later" on the rating prompt, as a tester going on would.
engine::Routine AnswerRatingPrompt(int nextStage);
// A replay's control ("hint", "skip", "next", "home", "settings", "ok", "cancel"): waits until
// the button of that name on the top screen takes touches, then taps its centre; "back" presses
// the back key. `pressed` tells whether it could be.
engine::Routine PressControl(std::string control, bool* pressed);
// After a control: no transition, no advert on screen or on its way, and either the game screen
// (or the result screen over it) plays on, or another screen waits for the player's answer.
// After "next" the screen it was pressed on must have given way (or a popup come over it).
bool ControlAnswered(const GameDrawController* leaving = nullptr);
// The longest a replay waits for that, in seconds of game time.
inline constexpr double CONTROL_WAIT_SECONDS = 30;

}  // namespace app
