#pragma once
// Fingers. A backend (or a test) reports which fingers touch and where; once per frame the input
// step turns that into per-finger events:
//   onFingerDown    the frame a finger first touches
//   onFingerUpdate  every frame while it touches, the first frame included
//   onFingerUp      the frame it lifts (no update that frame)
// The mouse is finger 0. Screen positions are pixels with the origin at the bottom left.
#include <functional>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Math.h"

namespace input {

// Implemented by cameras: a screen point (x, y in pixels, z = distance in front of the camera)
// to a world point.
class ScreenToWorld {
public:
    virtual ~ScreenToWorld() = default;
    virtual engine::Vec3 ScreenToWorldPoint(engine::Vec3 screenPoint) const = 0;
};

struct Finger {
    int index = 0;
    engine::Vec2 screenPosition;
    engine::Vec2 lastScreenPosition;   // at the previous frame
    engine::Vec2 startScreenPosition;  // where it went down
    bool startedOverGui = false;
    bool isTouching = false;
    bool wentDown = false;  // this frame
    bool wentUp = false;    // this frame
    int downFrame = 0;

    engine::Vec2 screenDelta() const { return screenPosition - lastScreenPosition; }
    engine::Vec3 GetWorldPosition(float distance, const ScreenToWorld& camera) const {
        return camera.ScreenToWorldPoint({screenPosition.x, screenPosition.y, distance});
    }
};

class TouchInput {
public:
    // Raw state, read at the next input step.
    void SetFinger(int index, engine::Vec2 screenPosition);
    void ReleaseFinger(int index);
    void ReleaseAll();
    void SetPointerPosition(engine::Vec2 screenPosition) { m_pointer = screenPosition; }

    // Asked on each finger down: does this screen point lie on an interface element?
    void SetOverGuiTest(std::function<bool(engine::Vec2)> test) { m_overGui = std::move(test); }
    void SetTouchDevice(bool touchDevice) { m_touchDevice = touchDevice; }
    bool isTouchDevice() const { return m_touchDevice; }

    // The frame's input step.
    void BeginFrame(int frame);

    engine::Event<const Finger&> onFingerDown;
    engine::Event<const Finger&> onFingerUpdate;
    engine::Event<const Finger&> onFingerUp;

    // Fingers touching in this frame, ordered by index.
    const std::vector<Finger>& fingers() const { return m_fingers; }
    const Finger* GetFinger(int index) const;
    int touchCount() const { return static_cast<int>(m_fingers.size()); }
    const Finger* GetTouch(int i) const;

    // The primary button is held while any finger touches; it went down when the first finger of
    // a touch went down.
    bool PrimaryHeld() const { return !m_fingers.empty(); }
    bool PrimaryDown() const { return m_primaryDown; }
    bool PrimaryUp() const { return m_primaryUp; }
    // The first touching finger's position, else the last pointer position.
    engine::Vec2 pointerPosition() const;
    // Where the primary pointer is this frame, z = 0: touch 0 on a touch device, else the mouse
    // while its button is held; `last` when neither.
    engine::Vec3 SamplePrimary(engine::Vec3 last) const;

private:
    struct Raw {
        int index;
        engine::Vec2 position;
        bool released = false;  // lifted before any frame saw it: kept for one frame
    };
    std::vector<Raw> m_raw;
    std::vector<Finger> m_fingers;
    engine::Vec2 m_pointer;
    std::function<bool(engine::Vec2)> m_overGui;
    bool m_touchDevice = false;
    bool m_primaryDown = false;
    bool m_primaryUp = false;
};

}  // namespace input
