#include "judging/PlayerFingerDraw.h"

#include <cmath>

#include "judging/GameScreenLinks.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"

namespace {
// Squared screen movement (pixels) in a frame below which a resting finger does not start
// the sound.
constexpr float SQR_MOVE_FOR_SOUND = 0.1f;
}  // namespace

void PlayerFingerDraw::Start() {
    auto& in = engine::Input();
    m_downHandler = in.onFingerDown.Add([this](const input::Finger& f) { OnFingerDown(f); });
    m_updateHandler = in.onFingerUpdate.Add([this](const input::Finger& f) { OnFingerUpdate(f); });
    m_upHandler = in.onFingerUp.Add([this](const input::Finger& f) { OnFingerUp(f); });
    if (PaintHitScreen* painter = paintHitScreen.get())
        m_hitHandler = painter->onFingerHitUpdate.Add(
            [this](engine::Object* sender, engine::Vec3 p) { DetectDraw(sender, p); });
    // The trace is emptied whenever a stroke ends.
    engine::Ref<GestureLineRenderer> trace = paintDrawRenderer;
    onClearDraw.Add([trace](engine::Object* sender) {
        if (GestureLineRenderer* t = trace.get()) t->ClearGesture(sender);
    });
}

void PlayerFingerDraw::OnDestroy() {
    if (engine::Engine::HasCurrent()) {
        auto& in = engine::Input();
        in.onFingerDown.Remove(m_downHandler);
        in.onFingerUpdate.Remove(m_updateHandler);
        in.onFingerUp.Remove(m_upHandler);
    }
    // The painter may outlive this component; its handler must not call into a freed one.
    if (PaintHitScreen* painter = paintHitScreen.get())
        painter->onFingerHitUpdate.Remove(m_hitHandler);
}

engine::Vec3 PlayerFingerDraw::GetTouchWorldPosition(const input::Finger& finger) const {
    const render::Camera* camera = GameScreen().camera.get();
    if (!camera) camera = render::Camera::main();
    if (!camera) return {finger.screenPosition.x, finger.screenPosition.y, 0};
    const float depth = std::fabs(camera->transform().position().z);
    return finger.GetWorldPosition(depth, *camera);
}

void PlayerFingerDraw::OnFingerDown(const input::Finger& finger) {
    if (finger.startedOverGui) return;
    if (audio::AudioSource* sound = drawAudioSource.get()) {
        // Paused by the previous stroke: carry on where it stopped.
        if (sound->time() != 0)
            sound->UnPause();
        else
            sound->Play();
    }
    onBeginDraw.Raise(this, GetTouchWorldPosition(finger));
}

void PlayerFingerDraw::OnFingerUpdate(const input::Finger& finger) {
    if (finger.startedOverGui) return;
    if (audio::AudioSource* sound = drawAudioSource.get();
        sound && finger.screenDelta().SqrMagnitude() > SQR_MOVE_FOR_SOUND && !sound->isPlaying())
        sound->Play();
    onUpdateDraw.Raise(this, GetTouchWorldPosition(finger));
}

void PlayerFingerDraw::OnFingerUp(const input::Finger& /*finger*/) {
    // Also for touches that began on the interface: a judge then judges an empty stroke.
    StartRoutine(CoClearAll());
    if (audio::AudioSource* sound = drawAudioSource.get()) sound->Pause();
}

engine::Routine PlayerFingerDraw::CoClearAll() {
    // Judged in the frame after the lift, after the stroke's last update.
    co_await engine::NextFrame();
    onClearDraw.Raise(this);
}

void PlayerFingerDraw::DetectDraw(engine::Object* /*sender*/, engine::Vec3 position) {
    if (engine::GameObject* marker = drawDetectCollider.get())
        marker->transform().SetPosition(position);
}
