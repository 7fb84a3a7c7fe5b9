/*
 * Lets a finger draw or rotate the limit rectangle of a picture and stores the result. Finger
 * events are converted to layout units and passed to the view, which holds the working values;
 * lifting the finger copies them into the picture data in memory. Only SaveBound writes to the
 * database and the journal.
 */
#include "authoring/DrawBoundMaker.h"

#include <cmath>

#include "authoring/AuthoringJournal.h"
#include "data/GameDatabase.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "screens/GameDrawLayout.h"

namespace L = GameDrawLayout;

void DrawBoundMaker::Start() {
    input::TouchInput& in = engine::Input();
    engine::Ref<DrawBoundMaker> self(this);
    m_down = in.onFingerDown.Add([self](const input::Finger& f) {
        if (self) self->OnFingerDown(f);
    });
    m_update = in.onFingerUpdate.Add([self](const input::Finger& f) {
        if (self) self->OnFingerUpdate(f);
    });
    m_up = in.onFingerUp.Add([self](const input::Finger& f) {
        if (self) self->OnFingerUp(f);
    });
}

void DrawBoundMaker::OnDestroy() {
    // The engine may already be gone at teardown, and its touch input with it.
    if (!engine::Engine::HasCurrent()) return;
    input::TouchInput& in = engine::Input();
    in.onFingerDown.Remove(m_down);
    in.onFingerUpdate.Remove(m_update);
    in.onFingerUp.Remove(m_up);
}

// With null data the rectangle stays as it was, and later releases and saves store nothing.
void DrawBoundMaker::Setup(std::shared_ptr<PictureData> data) {
    pictureData = std::move(data);
    if (BoundRectView* rect = gestureLimitRectBounds.get(); rect && pictureData)
        SetupGestureBound(*pictureData, *rect);
}

void DrawBoundMaker::SetupGestureBound(const PictureData& data, BoundRectView& rect) {
    rect.Place({data.bound_x, data.bound_y}, {data.bound_width, data.bound_height},
               data.bound_angle_z);
}

// Uses the main camera when none is assigned, and returns the origin when there is neither.
engine::Vec2 DrawBoundMaker::GetMousePosInCanvas(engine::Vec2 fingerPos) const {
    const render::Camera* camera = m_Camera.get();
    if (!camera) camera = render::Camera::main();
    if (!camera) return {};
    const engine::Vec3 world = camera->ScreenToWorldPoint({fingerPos.x, fingerPos.y, 0});
    return {L::WorldToCanvasX(world.x), L::WorldToCanvasY(world.y)};
}

// The handlers dereference the rectangle straight after this test, so it has to include the
// reference.
bool DrawBoundMaker::Takes(const input::Finger& finger) const {
    return isSettingBound && !finger.startedOverGui && gestureLimitRectBounds;
}

void DrawBoundMaker::RotateRectBoundToMouse(engine::Vec2 position) {
    BoundRectView* rect = gestureLimitRectBounds.get();
    if (!rect) return;
    // The signed angle from straight down to the finger, counter-clockwise positive.
    const engine::Vec2 to = position - rect->anchoredPosition;
    // At the centre itself there is no direction, so the angle is left alone.
    if (to.x == 0 && to.y == 0) return;
    const engine::Vec2 down{0, -1};
    // Reduces to atan2(to.x, -to.y): a finger straight below gives 0, to the right 90, to the left
    // -90, straight above 180.
    const float angle = std::atan2(down.x * to.y - down.y * to.x, down.x * to.x + down.y * to.y) *
                        engine::RAD_TO_DEG;
    rect->Place(rect->anchoredPosition, rect->size, angle);
}

void DrawBoundMaker::OnFingerDown(const input::Finger& finger) {
    if (!Takes(finger)) return;
    const engine::Vec2 local = GetMousePosInCanvas(finger.screenPosition);
    if (isRotateBound) {
        RotateRectBoundToMouse(local);
        return;
    }
    m_begin = local;
    fingerBeginPos = finger.screenPosition;
    // Starts again from an empty rectangle under the finger, keeping the rotation already set.
    gestureLimitRectBounds->Place(local, {0, 0}, gestureLimitRectBounds->angleZ);
}

void DrawBoundMaker::OnFingerUpdate(const input::Finger& finger) {
    if (!Takes(finger)) return;
    const engine::Vec2 local = GetMousePosInCanvas(finger.screenPosition);
    if (isRotateBound) {
        RotateRectBoundToMouse(local);
        return;
    }
    // The pressed corner stays put; the rectangle is stored by its centre, as the judge reads it.
    const engine::Vec2 size{local.x - m_begin.x, -(local.y - m_begin.y)};
    // The height is negated so that dragging down is positive: from (0, 0) to (200, -100) the size
    // is (200, 100) and the centre (100, -50). Dragging up or left gives a negative size, which is
    // stored as it is.
    gestureLimitRectBounds->Place((m_begin + local) / 2, size, gestureLimitRectBounds->angleZ);
}

void DrawBoundMaker::OnFingerUp(const input::Finger& finger) {
    if (Takes(finger) && pictureData) SetBoundData();
}

void DrawBoundMaker::SetBoundData() {
    const BoundRectView* rect = gestureLimitRectBounds.get();
    if (!rect || !pictureData) return;
    pictureData->bound_x = rect->anchoredPosition.x;
    pictureData->bound_y = rect->anchoredPosition.y;
    pictureData->bound_width = rect->size.x;
    pictureData->bound_height = rect->size.y;
    pictureData->bound_angle_z = rect->angleZ;
}

bool DrawBoundMaker::SaveBound() {
    if (!pictureData) return false;
    // Takes the view's current values first, so a rectangle changed since the last release is
    // saved too. The journal is written only after the database accepted the row, so a failed
    // update leaves no note of a change.
    SetBoundData();
    if (!GameDatabase::Service().UpdateData(*pictureData)) return false;
    AuthoringJournal::Record(
        pictureData->name, {"bound_x", "bound_y", "bound_width", "bound_height", "bound_angle_z"});
    engine::Log::Info("Bound data saved");
    return true;
}
