/*
 * Drives the game's screens as a player would, by taps, key presses and calls to the screen
 * manager. The routines wait frame by frame, up to SCREEN_WAIT_FRAMES for each wait, until the
 * screen is ready, then act. Those with an out pointer clear it first, so an early exit reads as
 * failure. Manager::IsActiveShield is the common gate: while it holds, no stage counts as playable
 * and no button as ready. A screen can go away while a routine is suspended, so it is held in a
 * Ref or looked up again.
 */
#include "app/GameScreenDriving.h"

#include "app/SimulatedFinger.h"
#include "data/GameSceneData.h"
#include "diagnostics/DebugManager.h"
#include "diagnostics/ErrorDialog.h"
#include "platform/input/Keyboard.h"
#include "platform/services/AdNetwork.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInputDispatcher.h"
#include "screens/GameDrawController.h"
#include "screens/RatePopupController.h"
#include "screens/ResultController.h"
#include "screens/StageComingSoonController.h"
#include "view/Manager.h"

namespace app {

// The id that Add returns is kept because the destructor needs it to take off this one handler.
StrokeWatch::StrokeWatch(GameDrawController& screen, std::function<void(float)> handler)
    : m_screen(screen), m_id(screen.onStrokeJudged.Add(std::move(handler))) {}

// The screen may go before the watch does; the Ref then gives null and there is nothing to remove
// the handler from.
StrokeWatch::~StrokeWatch() {
    if (GameDrawController* screen = m_screen.get()) screen->onStrokeJudged.Remove(m_id);
}

// The stage check keeps a screen of another stage, still in instance during a change, from being
// taken for the one asked for.
GameDrawController* PlayableGameScreen(int stage) {
    GameDrawController* screen = GameDrawController::instance.get();
    if (!screen || screen->isDestroyed() || screen->stageId() != stage || !screen->isShown())
        return nullptr;
    // An advert over the new stage (the next one loads while it shows) takes the touches.
    if (const services::AdNetwork* ads = services::AdNetwork::Current(); ads && ads->advert())
        return nullptr;
    return Manager::IsActiveShield() ? nullptr : screen;
}

// A timeout has no report of its own: the last lookup simply leaves null in screen. The pointer is
// raw, so a caller that goes on waiting should put it in a Ref, as ReplayDriver does.
engine::Routine OpenStage(int stage, GameDrawController** screen) {
    *screen = nullptr;
    // A load asked for while a transition runs would be refused.
    co_await WaitFrames([] { return !Manager::IsActiveShield(); }, SCREEN_WAIT_FRAMES);
    Manager::Load(GameDrawController::GAMEDRAW_SCENE_NAME, GameSceneData(stage));
    co_await WaitFrames([stage] { return PlayableGameScreen(stage) != nullptr; },
                        SCREEN_WAIT_FRAMES);
    *screen = PlayableGameScreen(stage);
}

namespace {

const ui::Button* NextStageButton(const GameDrawController& screen) {
    const engine::GameObject* root = screen.nextStageBtn.get();
    if (!root || !root->activeInHierarchy()) return nullptr;
    return root->GetComponentInChildren<ui::Button>();
}

}  // namespace

// Gives none when the button is missing or inactive, has no RectTransform, or has no root canvas
// to convert its local centre to screen pixels.
std::optional<engine::Vec2> NextStageButtonPosition(const GameDrawController& screen) {
    const ui::Button* button = NextStageButton(screen);
    if (!button) return std::nullopt;
    const auto* rect = dynamic_cast<const ui::RectTransform*>(&button->transform());
    const ui::Canvas* canvas = ui::Canvas::RootCanvasOf(button->gameObject());
    if (!rect || !canvas) return std::nullopt;
    return canvas->LocalToScreen(*rect, rect->rect().center());
}

void CloseErrorDialog() {
    if (ErrorDialog* dialog = DebugManager::existDebugDialog.get()) dialog->Close();
}

engine::Routine PressNextStageButton(GameDrawController& screen, bool* pressed) {
    *pressed = false;
    // The parameter is a plain reference, which does not notice the screen being destroyed during
    // the waits below; the Ref does.
    engine::Ref<GameDrawController> ref(screen);
    // The button grows in after the win: wait until a touch at its centre lands on it.
    auto takesTouches = [ref] {
        const GameDrawController* s = ref.get();
        const ui::Button* button = s ? NextStageButton(*s) : nullptr;
        const auto position = s ? NextStageButtonPosition(*s) : std::nullopt;
        const ui::UiInputDispatcher* ui = ui::UiInputDispatcher::Current();
        if (!button || !position || !ui || Manager::IsActiveShield()) return false;
        // The touch lands on the button's face, or on the button itself.
        const engine::GameObject* hit = ui->Raycast(*position);
        return hit && hit->transform().IsChildOf(button->transform());
    };
    bool ready = false;
    co_await WaitFrames(takesTouches, SCREEN_WAIT_FRAMES, &ready);
    if (!ready || !ref) co_return;
    // ready means takesTouches has just found a position, so the optional holds a value; add no
    // wait between that check and this line.
    const engine::Vec2 position = *NextStageButtonPosition(*ref);
    co_await Tap(position);
    *pressed = true;
}

}  // namespace app

namespace app {
namespace {

// The names the screens give the buttons a replay's controls stand for, in order of preference.
std::vector<std::string> ButtonNames(const std::string& control) {
    if (control == "hint") return {"ShowHintButton"};
    if (control == "skip") return {"SkipButton"};
    if (control == "next") return {"NextStageButton"};
    if (control == "home") return {"HomeButton"};
    if (control == "settings") return {"SettingButton"};
    // One control stands for differently named buttons on different popups; the earliest name in
    // the list that is present wins.
    if (control == "ok") return {"OkButton", "YesButton", "RateButton", "RewardButton"};
    if (control == "cancel") return {"NoButton", "LaterButton", "CloseButton"};
    // An unknown control has no names, so ControlButton finds nothing and PressControl gives up
    // after its wait with pressed still false.
    return {};
}

const ui::Button* ControlButton(const std::string& control) {
    // Searching only the top screen keeps a button of the same name on a covered screen from being
    // chosen.
    const Controller* top = Manager::TopController();
    if (!top) return nullptr;
    const auto buttons = top->gameObject().GetComponentsInChildren<ui::Button>();
    // Names form the outer loop so that their order decides, not the order of the buttons: for
    // "cancel", a popup with both CloseButton and NoButton gives NoButton, even if CloseButton is
    // found first.
    for (const std::string& name : ButtonNames(control))
        for (const ui::Button* button : buttons)
            if (button->gameObject().name() == name) return button;
    return nullptr;
}

std::optional<engine::Vec2> Centre(const ui::Button& button) {
    const auto* rect = dynamic_cast<const ui::RectTransform*>(&button.transform());
    const ui::Canvas* canvas = ui::Canvas::RootCanvasOf(button.gameObject());
    if (!rect || !canvas) return std::nullopt;
    return canvas->LocalToScreen(*rect, rect->rect().center());
}

}  // namespace

// The control is taken by value so the routine's frame owns the text while it is suspended.
engine::Routine PressControl(std::string control, bool* pressed) {
    *pressed = false;
    if (control == "back") {
        co_await WaitFrames([] { return !Manager::IsActiveShield(); }, SCREEN_WAIT_FRAMES);
        input::Keyboard::QueuePress(input::KeyCode::Escape);
        // The condition is never true, so this waits exactly two frames after queuing the key.
        // Here pressed says that the key was queued, not that a screen reacted to it.
        co_await WaitFrames([] { return false; }, 2);
        *pressed = true;
        co_return;
    }
    // Buttons grow in and screens fade: wait until a touch at the centre lands on the button.
    auto takesTouches = [control] {
        // The button is looked up anew on each check, because the top screen can change while this
        // waits.
        const ui::Button* button = ControlButton(control);
        const auto position = button ? Centre(*button) : std::nullopt;
        const ui::UiInputDispatcher* ui = ui::UiInputDispatcher::Current();
        if (!position || !ui || Manager::IsActiveShield()) return false;
        // The raycast finds what a touch would really hit, so a button covered by something else
        // does not count as ready.
        const engine::GameObject* hit = ui->Raycast(*position);
        return hit && hit->transform().IsChildOf(button->transform());
    };
    bool ready = false;
    co_await WaitFrames(takesTouches, SCREEN_WAIT_FRAMES, &ready);
    if (!ready) co_return;
    const engine::Vec2 position = *Centre(*ControlButton(control));
    co_await Tap(position);
    *pressed = true;
}

engine::Routine AnswerRatingPrompt(int nextStage) {
    // Three things end the wait: the next stage is playable, or the rating prompt or the
    // coming-soon screen is on top with no transition running.
    auto promptOrNext = [nextStage] {
        const Controller* top = Manager::TopController();
        const std::string name = top ? top->SceneName() : "";
        return PlayableGameScreen(nextStage) != nullptr ||
               (!Manager::IsActiveShield() &&
                (name == RatePopupController::RATEPOPUP_SCENE_NAME ||
                 name == StageComingSoonController::STAGECOMINGSOON_SCENE_NAME));
    };
    co_await WaitFrames(promptOrNext, SCREEN_WAIT_FRAMES);
    if (PlayableGameScreen(nextStage)) co_return;
    const Controller* top = Manager::TopController();
    // Only the rating prompt is answered; the coming-soon screen and a timeout both leave things
    // as they are.
    if (!top || top->SceneName() != RatePopupController::RATEPOPUP_SCENE_NAME) co_return;
    bool pressed = false;
    co_await PressControl("cancel", &pressed);
}

bool ControlAnswered(const GameDrawController* leaving) {
    if (Manager::IsActiveShield()) return false;
    if (const services::AdNetwork* ads = services::AdNetwork::Current(); ads && ads->advert())
        return false;
    const GameDrawController* game = GameDrawController::instance.get();
    // A pending skip counts as unanswered even before its advert shows, so the replay does not
    // draw in between.
    if (!game || game->isDestroyed() || !game->isShown() || game->skipPending()) return false;
    const Controller* top = Manager::TopController();
    // With the game or the result screen on top, a "next" is answered only once instance differs
    // from the screen it was pressed on. For other controls leaving is null, so that comparison
    // always passes and only a paused game holds the answer back.
    if (top == game || (top && top->SceneName() == ResultController::RESULT_SCENE_NAME))
        return game != leaving && game->gameState != GameState::Pause;
    return top != nullptr;  // a popup or dialog waiting for the player
}

}  // namespace app
