/*
 * Gathers one touch into a stroke, judges it on release and raises the result. Setup loads the
 * templates, the missing part and the limit rectangle, so it has to come before a stroke can be
 * matched. Update samples the touch, applies the limit and passes the position to RegisterPoint
 * through virtualKeyPosition. On release it hands the gathered points to Judge, then empties them.
 */
#include "judging/GestureRecognizerInGame.h"

#include <algorithm>
#include <cmath>

#include "data/Const.h"
#include "judging/GameScreenLinks.h"
#include "judging/MissingPartFile.h"
#include "judging/StrokeRules.h"
#include "platform/engine/Engine.h"

// Shape is matched first and place checked after, so a misplaced stroke scores 0 while
// `recognized` still holds whatever Recognize left there.
Result JudgeGesture(const Gesture& stroke, std::span<const Gesture> templates, bool useProtractor,
                    const std::vector<engine::Vec2>* part,
                    const std::vector<engine::Vec2>& strokeWorld, const Gesture*& recognized) {
    Result result = stroke.Recognize(templates, recognized, useProtractor);
    if (part && !StrokeRules::AtPlaceAndSize(strokeWorld, *part)) result = {NOT_AT_THE_PART, 0};
    return result;
}

void GestureRecognizerInGame::Setup(const PictureData& data) {
    libraryToLoad = data.name;
    gl = std::make_unique<GestureLibrary>(libraryToLoad, forceCopy);
    missingPart = MissingPartFile::Load(data.name);
    // Recorded against the unlifted picture, like the solutions.
    if (missingPart)
        for (engine::Vec2& p : *missingPart) p.y += Const::ADDITION_PLAY_FIELD_Y_WORLD;

    if (gestureLimitRectBounds) {
        gestureLimitRectBounds->Place({data.bound_x, data.bound_y},
                                      {data.bound_width, data.bound_height}, data.bound_angle_z,
                                      Const::ADDITION_PLAY_FIELD_Y_WORLD);
        // Read after Place, so that the box is that of the rectangle where this picture puts it.
        // gestureLimitType must be set before Setup.
        if (gestureLimitType == GestureLimitType::RectBoundsClamp)
            gestureLimitRect = gestureLimitRectBounds->ClampRect();
    }
    canvasCamera = GameScreen().interfaceCamera;
}

void GestureRecognizerInGame::Update() {
    if (!isEnabled) return;
    const input::TouchInput& in = engine::Input();
    virtualKeyPosition = in.SamplePrimary(virtualKeyPosition);
    // A touch that begins on the interface (a tap on a button) is no stroke, wherever it goes.
    if (in.PrimaryDown()) {
        const input::Finger* touch = in.GetTouch(0);
        m_overInterface = touch && touch->startedOverGui;
    }

    if (in.PrimaryHeld() && !m_overInterface) {
        const GestureLimitType limit =
            gestureLimitRectBounds ? gestureLimitType : GestureLimitType::None;
        switch (limit) {
            case GestureLimitType::RectBoundsClamp: {
                // A rectangle dragged up or left has a negative size: its edges either way.
                const render::Rect& r = gestureLimitRect;
                // std::clamp needs its low bound first: x 300 with width -200 gives the range 100
                // to 300.
                virtualKeyPosition.x =
                    std::clamp(virtualKeyPosition.x, std::min(r.x, r.x + r.width),
                               std::max(r.x, r.x + r.width));
                virtualKeyPosition.y =
                    std::clamp(virtualKeyPosition.y, std::min(r.y, r.y + r.height),
                               std::max(r.y, r.y + r.height));
                RegisterPoint();
                break;
            }
            case GestureLimitType::RectBoundsIgnore:
                // Positions outside are dropped without ending the stroke, so the points on either
                // side of the gap become neighbours.
                if (gestureLimitRectBounds->ContainsScreenPoint(virtualKeyPosition.xy(),
                                                                canvasCamera.get()))
                    RegisterPoint();
                break;
            case GestureLimitType::None:
                RegisterPoint();
                break;
        }
    }

    if (in.PrimaryUp()) {
        // The count must exceed the minimum: with 10, it takes 11 points to be judged. A negative
        // minimum is raised to 0 first, as the unsigned cast would turn it into a huge number that
        // no stroke reaches.
        if (!m_overInterface &&
            points.size() > static_cast<std::size_t>(std::max(minimumPointsToRecognize, 0)))
            Judge();
        // Runs for unjudged strokes too, so their points do not join the next one, and after
        // Judge, which still reads them.
        ClearGesture();
        m_overInterface = false;
    }
}

void GestureRecognizerInGame::Judge() {
    gesture = Gesture(points, "");
    const Gesture* recognized = nullptr;
    static const std::vector<Gesture> noTemplates;
    // Without a camera to place the stroke, the judge goes by shape alone.
    const std::vector<engine::Vec2> world = PointsInWorld();
    // An empty world stroke would fail the place check and score 0, so without a camera the part
    // is left out as well.
    const bool placed = missingPart && !world.empty();
    result = JudgeGesture(gesture, gl ? gl->Library() : noTemplates, useProtractor,
                          placed ? &*missingPart : nullptr, world, recognized);
    OnRecognition.Raise(result);
    onUserDrawGesture.Raise(this, gesture);
    onGestureRecognized.Raise(this, recognized);
}

std::vector<engine::Vec2> GestureRecognizerInGame::PointsInWorld() const {
    const render::Camera* camera = GameScreen().camera.get();
    if (!camera) camera = render::Camera::main();
    std::vector<engine::Vec2> world;
    if (!camera) return world;
    // The picture plane, as the stroke capture converts touches.
    const float depth = std::fabs(camera->transform().position().z);
    for (engine::Vec2 p : points)
        world.push_back(camera->ScreenToWorldPoint({p.x, -p.y, depth}).xy());
    return world;
}

void GestureRecognizerInGame::RegisterPoint() {
    point = {virtualKeyPosition.x, -virtualKeyPosition.y};
    // The first point is kept at once. After (100, -200), a move to (106, -208) is exactly 10 away
    // and not yet kept at the default spacing. A full stroke stops growing but is still judged.
    if (points.empty() || (engine::Vec2::Distance(point, points.back()) > distanceBetweenPoints &&
                           points.size() < MAX_POINTS))
        points.push_back(point);
}

void GestureRecognizerInGame::ClearGesture() {
    points.clear();
}
