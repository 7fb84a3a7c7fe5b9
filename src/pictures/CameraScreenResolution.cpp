/*
 * Init records the camera's placed position and derives the reference half-sizes, and must run
 * first because the fit and the shake both compute from them. After that, UpdateCam either refits
 * on request or advances a running shake. Both place things relative to CameraPos, not the current
 * position, so repeated moves do not add up.
 */
#include "pictures/CameraScreenResolution.h"

#include <cmath>

#include "pictures/ScreenFit.h"
#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

float CameraScreenResolution::ReferenceAspectRatio() const {
    return referenceAspectRatio.y > 0 ? referenceAspectRatio.x / referenceAspectRatio.y : 1;
}

void CameraScreenResolution::Init() {
    if (!m_Camera) m_Camera = GetComponent<render::Camera>();
    if (!m_Camera) m_Camera = render::Camera::main();
    render::Camera* camera = m_Camera.get();
    // Read before UpdatePosAndSize moves the camera; running Init again would take an already
    // shifted position as the base.
    CameraPos = camera ? camera->transform().position() : transform().position();
    defaultWidth = referenceOrthographicSize * ReferenceAspectRatio();
    defaultHeight = referenceOrthographicSize;
    UpdatePosAndSize();
}

float CameraScreenResolution::CameraAspect() const {
    const render::Camera* camera = m_Camera.get();
    return camera ? camera->aspect() : 1;
}

float CameraScreenResolution::FittedOrthographicSize(bool onlyThinner) const {
    const render::Camera* camera = m_Camera.get();
    if (!camera) return referenceOrthographicSize;
    const render::Rect view = camera->pixelRect();
    render::Rect safe = device::Screen::safeArea();
    // Moves the safe area to the viewport's origin, so that it can be measured against the view's
    // own size.
    safe.x -= view.x;
    safe.y -= view.y;
    const engine::Vec2 half = ScreenFit::CentredSafeHalfSize({view.width, view.height}, safe);
    const float pixelsPerUnit =
        ScreenFit::FitScale(half, {2 * defaultWidth, 2 * defaultHeight}, true, onlyThinner);
    // With the default reference, a fully safe 1080 x 2400 view gives 1080 / 7.2 = 150 pixels per
    // unit, so a half-height of 1200 / 150 = 8.
    return pixelsPerUnit > 0 ? view.height / 2 / pixelsPerUnit : referenceOrthographicSize;
}

float CameraScreenResolution::GetOrthographicSize() const {
    return FittedOrthographicSize(false);
}

void CameraScreenResolution::UpdatePosAndSize() {
    render::Camera* camera = m_Camera.get();
    if (!camera) return;
    if (maintainWidth) {
        const float size = FittedOrthographicSize(onlyScaleThinnerScreen);
        camera->orthographicSize = size;
        // With size 8 and adaptPosition 1 the camera drops by 1.6, which leaves its top edge 6.4
        // above CameraPos.
        camera->transform().SetPosition(
            {CameraPos.x, CameraPos.y + (defaultHeight - size) * adaptPosition, CameraPos.z});
    } else {
        const float size = camera->orthographicSize;
        camera->transform().SetPosition(
            {CameraPos.x + (defaultWidth - size * CameraAspect()) * adaptPosition, CameraPos.y,
             CameraPos.z});
    }
}

void CameraScreenResolution::ShakeCam(engine::Vec3 initialDirection) {
    shakeDirection = initialDirection;
    timerShake = 0;
    camState = CamState::shaking;
}

float CameraScreenResolution::GetScaleRatio() const {
    return ReferenceAspectRatio() / CameraAspect();
}

float CameraScreenResolution::GetAdaptDelta() const {
    return (defaultHeight - defaultWidth / CameraAspect()) * adaptPosition;
}

void CameraScreenResolution::UpdateCam() {
    if (camState == CamState::still) {
        if (updatePerFrame) UpdatePosAndSize();
        return;
    }
    timerShake += engine::Time::DeltaTime();
    // The 0.5 starts the sine at its peak: with the default margin and time, a is 1 at 0 s, -0.9
    // at 0.1 s and 0.8 at 0.2 s.
    const float a =
        std::sin((timerShake * 10 + 0.5f) * engine::PI) * shakeMargin * (shakeTime - timerShake);
    const render::Camera* camera = m_Camera.get();
    const float size = camera ? camera->orthographicSize : referenceOrthographicSize;
    transform().SetPosition(
        {CameraPos.x + a * shakeDirection.x,
         CameraPos.y + (defaultHeight - size) * adaptPosition + a * shakeDirection.y,
         CameraPos.z + a * shakeDirection.z});
    if (timerShake >= shakeTime) {
        timerShake = 0;
        camState = CamState::still;
        // Back to rest: the last swing ends off centre.
        UpdatePosAndSize();
    }
}
