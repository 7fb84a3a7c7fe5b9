/*
 * Plays a range of stages unattended, drawing each stage's solution stroke and following the
 * game's own buttons from one stage to the next. One routine walks the range and waits for a
 * second routine to play each stage, which reports back through two flags: whether the stage
 * passed, and whether its next-stage button is already opening the following one. Scores arrive
 * through a watch on the game screen while the stroke is played, but the screen's own won state
 * and a stored win decide the outcome. Tallies go to the result the caller supplied, and the
 * engine is told to quit at the end.
 */
#include "app/AutoplayDriver.h"

#include <chrono>
#include <cstdio>

#include "app/GameScreenDriving.h"
#include "app/SimulatedFinger.h"
#include "app/SolutionStroke.h"
#include "app/StartupLoader.h"
#include "data/Const.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "screens/GameDrawController.h"
#include "screens/StageComingSoonController.h"
#include "view/Manager.h"

namespace app {
namespace {

std::string Score(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", static_cast<double>(value));
    return text;
}

bool ComingSoonShown() {
    const Controller* top = Manager::TopController();
    return top && top->SceneName() == StageComingSoonController::STAGECOMINGSOON_SCENE_NAME &&
           !Manager::IsActiveShield();
}

}  // namespace

void AutoplayDriver::Start() {
    StartRoutine(Run());
}

void AutoplayDriver::Say(const std::string& line) const {
    if (out) out(line);
}

engine::Routine AutoplayDriver::Run() {
    // Real time, because autoplay runs the engine on a manual clock that does not show how long
    // the run took.
    const auto started = std::chrono::steady_clock::now();
    co_await WaitForAnalytics();
    AutoplayResult counts;
    bool nextOpened = false;  // the previous stage's button is already opening this one
    for (int stage = range.from; stage <= range.to; ++stage) {
        bool passed = false;
        co_await PlayStage(stage, &passed, &nextOpened);
        ++(passed ? counts.passed : counts.failed);
        // Copied after each stage, so a run stopped early still leaves its tallies: stopped during
        // stage 5 of 3-5, it shows two stages counted and finished still false.
        if (result) *result = counts;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    engine::Log::Info("Autoplay of stages " + std::to_string(range.from) + "-" +
                      std::to_string(range.to) + " took " + Score(static_cast<float>(seconds)) +
                      " s");
    Say("autoplay: " + std::to_string(counts.passed) + " passed, " + std::to_string(counts.failed) +
        " failed");
    // Set only after the whole range, even when stages failed; the exit code needs both this and
    // zero failures.
    counts.finished = true;
    if (result) *result = counts;
    engine::Engine::Current().Quit();
}

engine::Routine AutoplayDriver::PlayStage(int stage, bool* passed, bool* nextOpened) {
    const std::string name = "stage " + std::to_string(stage);
    GameDrawController* found = nullptr;
    if (*nextOpened) {
        co_await WaitFrames([stage] { return PlayableGameScreen(stage) != nullptr; },
                            SCREEN_WAIT_FRAMES);
        found = PlayableGameScreen(stage);
    }
    *nextOpened = false;
    // Also the fallback when the awaited next screen never became playable: found is still null
    // then, so the stage is opened directly.
    if (!found) co_await OpenStage(stage, &found);
    engine::Ref<GameDrawController> screen(found);
    if (!screen) {
        Say(name + ": FAILED (the game screen did not open)");
        co_return;
    }
    const std::string picture = screen->pictureName();
    // Used only in the messages; a missing picture shows as 0.000 and does not affect the verdict.
    const float required =
        screen->currentPictureData ? screen->currentPictureData->ScoreRequired() : 0;
    float best = 0;
    bool judged = false;
    // The first score replaces the initial 0 and later ones only raise it: 0.41, 0.87, 0.60 leaves
    // 0.87. The judged flag tells a real score of 0 from no score at all.
    const StrokeWatch watch(*screen, [&best, &judged](float score) {
        best = judged ? std::max(best, score) : score;
        judged = true;
    });

    const std::vector<engine::Vec2> stroke = SolutionStroke(*screen);
    if (stroke.empty()) {
        Say(name + " (" + picture + "): FAILED (no solution to draw)");
        co_return;
    }
    CloseErrorDialog();
    co_await PlayStroke(stroke);
    // The screen is tested on every poll because it may go away while frames pass.
    auto won = [screen] { return screen && screen->gameState == GameState::Won; };
    co_await WaitFrames(won, JUDGE_WAIT_FRAMES);
    if (!won()) {
        Say(name + " (" + picture + "): FAILED (" +
            (judged ? "best score " + Score(best) : std::string("no score")) + " of " +
            Score(required) + ")");
        co_return;
    }
    // Passed means kept: a win the player would lose at the next start does not count, and
    // nothing after it would be kept either.
    if (!screen->winStored()) {
        Say(name + " (" + picture +
            "): FAILED (the win could not be saved: " + engine::Prefs().saveError() + ")");
        engine::Engine::Current().Quit();
        co_return;
    }
    bool pressed = false;
    co_await PressNextStageButton(*screen, &pressed);
    if (!pressed) {
        Say(name + " (" + picture + "): FAILED (the next-stage button could not be pressed)");
        co_return;
    }
    co_await AnswerRatingPrompt(stage + 1);
    // No stage follows the last one, so the coming-soon screen must appear instead, and nextOpened
    // stays false.
    if (stage >= Const::MAX_STAGE) {
        bool shown = false;
        co_await WaitFrames(ComingSoonShown, SCREEN_WAIT_FRAMES, &shown);
        if (!shown) {
            Say(name + " (" + picture + "): FAILED (no coming-soon screen after the last stage)");
            co_return;
        }
    } else {
        *nextOpened = true;
    }
    *passed = true;
    Say(name + " (" + picture + "): passed, score " + Score(best) + " of " + Score(required) +
        " in " + std::to_string(stroke.size()) + " frames");
}

}  // namespace app
