#include "app/GameScreenDriving.h"

#include "app/SimulatedFinger.h"
#include "data/GameSceneData.h"
#include "diagnostics/DebugManager.h"
#include "diagnostics/ErrorDialog.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiInputDispatcher.h"
#include "screens/GameDrawController.h"
#include "view/Manager.h"

namespace app {

StrokeWatch::StrokeWatch(GameDrawController& screen, std::function<void(float)> handler)
    : m_screen(screen), m_id(screen.onStrokeJudged.Add(std::move(handler))) {}

StrokeWatch::~StrokeWatch() {
    if (GameDrawController* screen = m_screen.get()) screen->onStrokeJudged.Remove(m_id);
}

GameDrawController* PlayableGameScreen(int stage) {
    GameDrawController* screen = GameDrawController::instance.get();
    if (!screen || screen->isDestroyed() || screen->stageId() != stage || !screen->isShown())
        return nullptr;
    return Manager::IsActiveShield() ? nullptr : screen;
}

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
    const engine::Vec2 position = *NextStageButtonPosition(*ref);
    co_await Tap(position);
    *pressed = true;
}

}  // namespace app
