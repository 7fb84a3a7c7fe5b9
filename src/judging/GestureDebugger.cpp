/*
 * Shows a judged stroke and its template by turning their points into line vertices. Start
 * subscribes to two events of the judge and keeps the handler ids, which OnDestroy hands back.
 * Outside debug mode Start switches the object off before it looks up the judge, so OnDestroy
 * finds none to leave.
 */
#include "judging/GestureDebugger.h"

#include <cmath>

#include "judging/GameScreenLinks.h"
#include "judging/GestureRecognizerInGame.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void GestureDebugger::DrawGesture(render::LineRenderer& line, const Gesture* gesture) {
    if (!gesture) return;
    std::vector<engine::Vec3> vertices;
    vertices.reserve(gesture->Points.size());
    for (engine::Vec2 p : gesture->Points) {
        if (std::isnan(p.x) || std::isnan(p.y)) {
            engine::Log::Error("NaN point");
            return;
        }
        // A template normalised into the 250-unit square spans 2.5 units here.
        vertices.push_back({p.x * 0.01f, p.y * 0.01f, 0});
    }
    line.SetPositions(std::move(vertices));
}

void GestureDebugger::Start() {
    if (!IsDebugMode()) {
        gameObject().SetActive(false);
        return;
    }
    m_judge = GameScreen().gestureRecognizer;
    GestureRecognizerInGame* judge = m_judge.get();
    if (!judge) return;
    auto lines = gameObject().GetComponentsInChildren<render::LineRenderer>(true);
    engine::Ref<render::LineRenderer> strokeLine = lines.size() > 0 ? lines[0] : nullptr;
    engine::Ref<render::LineRenderer> templateLine = lines.size() > 1 ? lines[1] : nullptr;
    // The handler holds a reference and resolves it at each event, so a line that is missing or
    // already gone is skipped.
    m_strokeHandler = judge->onUserDrawGesture.Add([strokeLine](engine::Object*, const Gesture& g) {
        if (auto* line = strokeLine.get()) DrawGesture(*line, &g);
    });
    m_templateHandler =
        judge->onGestureRecognized.Add([templateLine](engine::Object*, const Gesture* g) {
            if (auto* line = templateLine.get()) DrawGesture(*line, g);
        });
}

void GestureDebugger::OnDestroy() {
    if (GestureRecognizerInGame* judge = m_judge.get()) {
        judge->onUserDrawGesture.Remove(m_strokeHandler);
        judge->onGestureRecognized.Remove(m_templateHandler);
    }
}
