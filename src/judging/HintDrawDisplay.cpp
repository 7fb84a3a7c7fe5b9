#include "judging/HintDrawDisplay.h"

#include "judging/GameScreenLinks.h"
#include "judging/GestureRecognizerInGame.h"
#include "judging/SolutionNumber.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

void HintDrawDisplay::ShowHint() {
    GestureRecognizerInGame* judge = GameScreen().gestureRecognizer.get();
    const GestureLibrary* library = judge ? judge->LoadedGestureLibrary() : nullptr;
    if (!library || library->Library().empty()) return;
    engine::GameObject* canvas = GameScreen().pictureCanvas.get();

    engine::Resources& resources = engine::Engine::Current().resources();
    for (engine::Vec2 p : library->Library().front().Points) {
        engine::Log::Info("(" + FormatSolutionNumber(p.x) + ", " + FormatSolutionNumber(p.y) + ")");
        engine::GameObject* marker =
            resources.Instantiate(drawDot, canvas ? &canvas->transform() : nullptr);
        if (!marker) return;
        // The canvas's anchored position, in its units.
        marker->transform().SetLocalPosition({p.x, p.y, 0});
    }
}
