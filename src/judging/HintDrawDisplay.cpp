/*
 * Logs each point of the judge's first loaded template and places a marker there; without a judge,
 * a library or a template in it, it does nothing.
 */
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
        std::string text = "(";
        text.append(FormatSolutionNumber(p.x)).append(", ").append(FormatSolutionNumber(p.y));
        engine::Log::Info(text.append(")"));
        engine::GameObject* marker =
            resources.Instantiate(drawDot, canvas ? &canvas->transform() : nullptr);
        // A null marker ends the hint here: this point has already been logged, but the points
        // after it get neither a log line nor a marker.
        if (!marker) return;
        // The canvas's anchored position, in its units.
        marker->transform().SetLocalPosition({p.x, p.y, 0});
    }
}
