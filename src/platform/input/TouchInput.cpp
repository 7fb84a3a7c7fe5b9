/*
 * Raw finger reports collect in m_raw between frames, and BeginFrame compares them with the
 * previous frame's m_fingers to find which fingers are new, still touching or lifted. It finishes
 * the new state before raising events, so handlers that query this object see the current frame.
 * The primary button and pointer queries are derived from the same finger list.
 */
#include "platform/input/TouchInput.h"

#include <algorithm>

namespace input {

void TouchInput::SetFinger(int index, engine::Vec2 screenPosition) {
    m_pointer = screenPosition;
    for (Raw& r : m_raw) {
        if (r.index == index) {
            r.position = screenPosition;
            // A finger set down again before the next frame cancels its pending release and simply
            // stays down.
            r.released = false;
            return;
        }
    }
    m_raw.push_back({index, screenPosition, false});
    // BeginFrame copies this order into m_fingers, which makes touch 0 the lowest index and not
    // the earliest finger.
    std::sort(m_raw.begin(), m_raw.end(),
              [](const Raw& a, const Raw& b) { return a.index < b.index; });
}

void TouchInput::ReleaseFinger(int index) {
    // A tap that went down and up between two frames still gets its down frame.
    if (!GetFinger(index)) {
        // Not in m_fingers means no frame has reported it. Touched and released between frames 4
        // and 5, it goes down in frame 5 and up in frame 6.
        for (Raw& r : m_raw)
            if (r.index == index) r.released = true;
        return;
    }
    std::erase_if(m_raw, [&](const Raw& r) { return r.index == index; });
}

void TouchInput::ReleaseAll() {
    // Fingers already seen lift at the next BeginFrame; one that no frame has seen vanishes
    // without events.
    m_raw.clear();
}

void TouchInput::BeginFrame(int frame) {
    const bool wasHeld = !m_fingers.empty();
    std::vector<Finger> previous = std::move(m_fingers);
    m_fingers.clear();
    std::vector<Finger> lifted;

    for (const Raw& r : m_raw) {
        auto old = std::find_if(previous.begin(), previous.end(),
                                [&](const Finger& f) { return f.index == r.index; });
        Finger f;
        if (old != previous.end()) {
            // Copying the old record carries the start position, startedOverGui and downFrame
            // through the whole touch.
            f = *old;
            f.lastScreenPosition = f.screenPosition;
            f.wentDown = false;
        } else {
            f.index = r.index;
            f.startScreenPosition = r.position;
            f.lastScreenPosition = r.position;
            f.startedOverGui = m_overGui && m_overGui(r.position);
            f.wentDown = true;
            f.downFrame = frame;
        }
        f.screenPosition = r.position;
        f.isTouching = true;
        m_fingers.push_back(f);
    }
    for (const Finger& old : previous) {
        bool still = std::any_of(m_raw.begin(), m_raw.end(),
                                 [&](const Raw& r) { return r.index == old.index; });
        if (still) continue;
        Finger f = old;
        // The lift keeps the last seen position, so its screenDelta is zero.
        f.lastScreenPosition = f.screenPosition;
        f.isTouching = false;
        f.wentDown = false;
        f.wentUp = true;
        lifted.push_back(f);
    }

    // Must follow the loops above: the quick tap is in m_fingers by now, and its missing raw entry
    // makes the next frame lift it.
    std::erase_if(m_raw, [](const Raw& r) { return r.released; });

    // A second finger joining a held touch sets neither flag, nor does one finger replacing
    // another within a single frame.
    m_primaryDown = !wasHeld && !m_fingers.empty();
    m_primaryUp = wasHeld && m_fingers.empty();

    // Copies: a handler may feed new raw state for the next frame.
    const std::vector<Finger> touching = m_fingers;
    for (const Finger& f : touching) {
        if (f.wentDown) onFingerDown.Raise(f);
        onFingerUpdate.Raise(f);
    }
    // Lifted fingers have already left m_fingers, so GetFinger returns null for them inside these
    // handlers.
    for (const Finger& f : lifted) onFingerUp.Raise(f);
}

const Finger* TouchInput::GetFinger(int index) const {
    for (const Finger& f : m_fingers)
        if (f.index == index) return &f;
    return nullptr;
}

const Finger* TouchInput::GetTouch(int i) const {
    if (i < 0 || i >= touchCount()) return nullptr;
    return &m_fingers[static_cast<std::size_t>(i)];
}

engine::Vec3 TouchInput::SamplePrimary(engine::Vec3 last) const {
    if (m_touchDevice) return touchCount() > 0 ? engine::Vec3(GetTouch(0)->screenPosition) : last;
    return PrimaryHeld() ? engine::Vec3(pointerPosition()) : last;
}

engine::Vec2 TouchInput::pointerPosition() const {
    return m_fingers.empty() ? m_pointer : m_fingers.front().screenPosition;
}

}  // namespace input
