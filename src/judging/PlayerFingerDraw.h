#pragma once
// Turns touches into strokes for the judges: a begin event at the touch, an update event every
// frame while the finger is down, and, one frame after the lift, the clear event on which a
// stroke is judged. Also plays the drawing sound and owns the visible trace.
#include "judging/GestureLineRenderer.h"
#include "judging/PaintHitScreen.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/input/TouchInput.h"

class PlayerFingerDraw : public engine::Component {
public:
    engine::Ref<PaintHitScreen> paintHitScreen;
    engine::Ref<GestureLineRenderer> paintDrawRenderer;
    engine::Ref<engine::GameObject> drawDetectCollider;  // follows the painted hit point
    engine::Ref<audio::AudioSource> drawAudioSource;     // the looping drawing sound

    // Every event passes this component as its sender; positions are world positions in the
    // picture plane.
    engine::Event<engine::Object*> onClearDraw;
    engine::Event<engine::Object*, engine::Vec3> onBeginDraw;
    engine::Event<engine::Object*, engine::Vec3> onUpdateDraw;

    // The finger's screen position at the depth of the game camera's distance from the plane.
    engine::Vec3 GetTouchWorldPosition(const input::Finger& finger) const;

    void OnFingerDown(const input::Finger& finger);
    void OnFingerUpdate(const input::Finger& finger);
    void OnFingerUp(const input::Finger& finger);
    engine::Routine CoClearAll();
    void DetectDraw(engine::Object* sender, engine::Vec3 position);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::HandlerId m_downHandler = 0;
    engine::HandlerId m_updateHandler = 0;
    engine::HandlerId m_upHandler = 0;
    engine::HandlerId m_hitHandler = 0;
};
