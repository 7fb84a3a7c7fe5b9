/*
 * Plays recorded entries one after another on the real game screen, then quits the engine. Start
 * launches Run, which awaits PlayEntry for each entry; that opens the stage and, item by item,
 * either presses a control or draws a stroke. Run keeps the tally and copies it to result after
 * each entry, so a run that ends early leaves the counts so far, with finished still false.
 */
#include "app/ReplayDriver.h"

#include <algorithm>
#include <cstdio>

#include "app/GameScreenDriving.h"
#include "app/SimulatedFinger.h"
#include "app/StartupLoader.h"
#include "platform/device/Screen.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "screens/GameDrawController.h"

namespace app {

void ReplayDriver::Start() {
    StartRoutine(Run());
}

void ReplayDriver::Say(const std::string& line) const {
    if (out) out(line);
}

engine::Routine ReplayDriver::Run() {
    co_await WaitForAnalytics();
    ReplayResult counts;
    for (const ReplayEntry& entry : entries) {
        bool won = false;
        co_await PlayEntry(entry, &won);
        ++(won ? counts.won : counts.notWon);
        if (result) *result = counts;
    }
    Say("replay: " + std::to_string(counts.won) + " won, " + std::to_string(counts.notWon) +
        " not won");
    counts.finished = true;
    if (result) *result = counts;
    engine::Engine::Current().Quit();
}

engine::Routine ReplayDriver::PressEntryControl(std::string control, GameDrawController* screen) {
    bool pressed = false;
    co_await PressControl(control, &pressed);
    if (!pressed) {
        Say("control \"" + control + "\" could not be pressed");
        co_return;
    }
    // Only "next" has to bring a different game screen. The Ref turns null if the old one is
    // destroyed, so no stale address is compared.
    engine::Ref<GameDrawController> leaving(control == "next" ? screen : nullptr);
    // Game time, unscaled: a paused game still counts.
    double waited = 0;
    while (!ControlAnswered(leaving.get()) && waited < CONTROL_WAIT_SECONDS) {
        co_await engine::NextFrame();
        waited += engine::Time::UnscaledDeltaTime();
    }
    if (waited >= CONTROL_WAIT_SECONDS)
        Say("control \"" + control + "\": the game did not play on within 30 s");
}

engine::Routine ReplayDriver::PlayEntry(const ReplayEntry& entry, bool* won) {
    const std::string name = "stage " + std::to_string(entry.stage);
    GameDrawController* opened = nullptr;
    co_await OpenStage(entry.stage, &opened);
    engine::Ref<GameDrawController> screen(opened);
    if (!screen) {
        Say(name + ": not won (the game screen did not open)");
        co_return;
    }
    float best = 0;
    // The handler writes to best in this routine's frame; watch is declared after best, so it is
    // destroyed first and unsubscribes while best still exists.
    const StrokeWatch watch(*screen, [&best](float score) { best = std::max(best, score); });
    // A "next" leaves the screen: what counts is whether it was won before.
    bool wasWon = false;
    // Once the opened screen is gone the loop ends, and strokes left in the entry are not played
    // on its successor.
    for (std::size_t i = 0; i < entry.strokes.size() && screen; ++i) {
        CloseErrorDialog();
        if (i < entry.controls.size() && !entry.controls[i].empty()) {
            // The win is read both before and after the press, because the screen may no longer
            // exist afterwards.
            wasWon = wasWon || screen->gameState == GameState::Won;
            co_await PressEntryControl(entry.controls[i], screen.get());
            wasWon = wasWon || (screen && screen->gameState == GameState::Won);
            continue;
        }
        // The stroke is fitted to the screen size of this moment, so a resize between strokes is
        // taken into account.
        co_await PlayStroke(entry.StrokeOn(i, device::Screen::width(), device::Screen::height()));
        // The condition is never true, so this is a fixed pause that lets the judgement arrive
        // before the next stroke or the final check.
        co_await WaitFrames([] { return false; }, JUDGE_WAIT_FRAMES);
    }
    *won = wasWon || (screen && screen->gameState == GameState::Won);
    if (*won) {
        Say(name + ": won");
        co_return;
    }
    char score[16];
    std::snprintf(score, sizeof score, "%.3f", static_cast<double>(best));
    Say(name + ": not won (best score " + score + ")");
}

}  // namespace app
