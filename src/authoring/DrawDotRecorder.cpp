/*
 * Samples a pointer stroke while the button is held, draws it as it grows, and on request stores
 * it as the picture's dot path. A press empties both point lists, holding fills `points` with
 * screen pixels, and release converts them into `pointsInWorldSpace`, which StrokeLength measures
 * and AddGesture stores. AddGesture therefore works on a finished stroke: during a press the world
 * list is still empty.
 */
#include "authoring/DrawDotRecorder.h"

#include "judging/SolutionNumber.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {
const render::Color STROKE_COLOR = render::Color::FromBytes(229, 57, 53);
constexpr float STROKE_WIDTH = 0.12f;
}  // namespace

void DrawDotRecorder::Awake() {
    if (!m_Camera) m_Camera = render::Camera::main();
    CreateStrokeLine(STROKE_COLOR, STROKE_COLOR, STROKE_WIDTH, STROKE_WIDTH);
}

std::unique_ptr<GestureLibrary> DrawDotRecorder::OpenLibrary() {
    return std::make_unique<DrawDotLibrary>(libraryToLoad, forceCopy);
}

std::unique_ptr<GestureLibrary> DrawDotRecorder::NewLibrary(std::string templateText) {
    return std::make_unique<DrawDotLibrary>(libraryToLoad,
                                            GestureLibrary::FromTemplate{std::move(templateText)});
}

engine::Vec3 DrawDotRecorder::ScreenToWorldPos(engine::Vec2 screen) {
    const render::Camera* camera = render::Camera::main();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 10}) : engine::Vec3{};
}

void DrawDotRecorder::Update() {
    if (!isEnabled) return;
    const input::TouchInput& in = engine::Input();
    virtualKeyPosition = in.SamplePrimary(virtualKeyPosition);
    if (in.PrimaryDown()) {
        const input::Finger* touch = in.GetTouch(0);
        // The flag outlives this frame, so the held and release frames of the same press return
        // early too. Otherwise the release would append the kept stroke to `pointsInWorldSpace` a
        // second time.
        if (touch && touch->startedOverGui) {
            isFingerStartedOverGui = true;
            return;
        }
        ClearGesture();
        isFingerStartedOverGui = false;
    } else if (isFingerStartedOverGui) {
        return;
    }
    if (in.PrimaryHeld()) {
        point = virtualKeyPosition.xy();
        engine::Log::Info(std::string("156 draw dot record point ") +
                          (isFingerStartedOverGui ? "True" : "False"));
        // The empty test must come first, as back() needs an element. It also keeps the first
        // point of every stroke.
        if (points.empty() ||
            engine::Vec2::Distance(point, points.back()) > distanceBetweenPoints) {
            points.push_back(point);
            AddStrokeVertex(point);
        }
    }
    if (in.PrimaryUp()) {
        const render::Camera* camera = m_Camera.get();
        if (!camera) camera = render::Camera::main();
        if (!camera) return;
        for (engine::Vec2 p : points) {
            const engine::Vec3 world = camera->ScreenToWorldPoint({p.x, p.y, 0});
            pointsInWorldSpace.push_back({world.x, world.y, 0});
        }
    }
}

void DrawDotRecorder::ClearGesture() {
    points.clear();
    pointsInWorldSpace.clear();
    ClearStrokeLine();
}

float DrawDotRecorder::StrokeLength() const {
    float length = 0;
    // Starting at 1 makes an empty or one-point stroke 0 long. World points (0,0), (3,4), (3,5)
    // give 5 + 1 = 6.
    for (std::size_t i = 1; i < pointsInWorldSpace.size(); ++i)
        length +=
            engine::Vec2::Distance(pointsInWorldSpace[i].xy(), pointsInWorldSpace[i - 1].xy());
    return length;
}

void DrawDotRecorder::AddGesture() {
    engine::Log::Info("205 add gesture");
    if (!CanStore()) return;
    const float length = StrokeLength();
    // With a minimum of 4, a stroke of 3.9 is refused and one of exactly 4 passes. The count test
    // still matters when the minimum is 0.
    if (pointsInWorldSpace.size() < 2 || length < minimumPathLength) {
        SetMessage("Too short to judge: draw the whole missing part (" +
                   FormatSolutionNumber(length) + " of at least " +
                   FormatSolutionNumber(minimumPathLength) + " world units), then add it");
        return;
    }
    std::vector<engine::Vec2> path;
    for (engine::Vec3 p : pointsInWorldSpace) path.push_back(p.xy());
    const Gesture gesture(std::move(path), true);
    if (gl()->Library().empty()) {
        Store(gesture, std::nullopt);
        return;
    }
    // Only the first dot path is judged: a second one would change nothing.
    if (!confirm) {
        SetMessage(libraryToLoad + " has a dot path already; press Start over to record anew");
        return;
    }
    // The answer may come after the recorder is gone, hence the checked Ref. The gesture is
    // captured by value, so drawing on meanwhile does not change what gets stored.
    engine::Ref<DrawDotRecorder> self(this);
    confirm(REPLACE_QUESTION, [self, gesture] {
        if (self) self->Store(gesture, 0);
    });
}
