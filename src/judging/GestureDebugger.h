#pragma once
// Debug mode only: draws the last judged stroke and the template it matched.
#include "judging/Gesture.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/render/LineRenderer.h"

class GestureRecognizerInGame;

class GestureDebugger : public engine::Component {
public:
    // One vertex per point at a hundredth of its coordinates; null draws nothing, a gesture with
    // a NaN coordinate logs "NaN point" and leaves the line as it was.
    static void DrawGesture(render::LineRenderer& line, const Gesture* gesture);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<GestureRecognizerInGame> m_judge;
    engine::HandlerId m_strokeHandler = 0;
    engine::HandlerId m_templateHandler = 0;
};
