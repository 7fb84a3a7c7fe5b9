/*
 * Collects a pointer stroke inside the draw area, tries it against the stored templates on
 * release, and stores it as a further template on request. Update fills `points` and passes the
 * finished stroke to TryStroke, which only reports a result. The stroke stays in `points` until
 * the next press inside the area, so AddGesture can still store it after the trial.
 */
#include "authoring/GestureRecorder.h"

#include "judging/SolutionNumber.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"

void GestureRecorder::Awake() {
    CreateStrokeLine(startColor, endColor, startThickness, endThickness);
}

std::unique_ptr<GestureLibrary> GestureRecorder::OpenLibrary() {
    return std::make_unique<GestureLibrary>(libraryToLoad, forceCopy);
}

std::unique_ptr<GestureLibrary> GestureRecorder::NewLibrary(std::string templateText) {
    return std::make_unique<GestureLibrary>(libraryToLoad,
                                            GestureLibrary::FromTemplate{std::move(templateText)});
}

// No area set means every point counts as inside, but an area without a root canvas accepts none.
bool GestureRecorder::InDrawArea(engine::Vec2 screenPoint) const {
    ui::RectTransform* area = drawArea.get();
    if (!area) return true;
    const ui::Canvas* canvas = ui::Canvas::RootCanvasOf(area->gameObject());
    return canvas && area->ContainsLocal(canvas->ScreenToLocal(*area, screenPoint));
}

void GestureRecorder::Update() {
    if (!isEnabled) return;
    const input::TouchInput& in = engine::Input();
    virtualKeyPosition = in.SamplePrimary(virtualKeyPosition);
    const bool inside = InDrawArea(virtualKeyPosition.xy());
    if (in.PrimaryDown()) {
        // A press on a button (the Add button, say) is no stroke and keeps the last one.
        const input::Finger* touch = in.GetTouch(0);
        m_overInterface = touch && touch->startedOverGui;
        if (!m_overInterface && inside) ClearGesture();
    }
    if (in.PrimaryHeld() && inside && !m_overInterface) {
        // Only the judged point has its y negated: a pointer at (100, 200) is kept as (100, -200),
        // while the drawn line takes the screen position as it is.
        point = {virtualKeyPosition.x, -virtualKeyPosition.y};
        if (points.empty() ||
            engine::Vec2::Distance(point, points.back()) > distanceBetweenPoints) {
            points.push_back(point);
            ++vertexCount;
            AddStrokeVertex(virtualKeyPosition.xy());
        }
    }
    // Judged wherever the release happens: a stroke may end past the area's edge.
    if (in.PrimaryUp()) {
        // Clamping at 0 comes before the cast because a negative minimum would turn into a huge
        // unsigned number. With the default 10, a stroke needs 11 points. The interface test stops
        // a button release from judging the kept stroke again.
        if (!m_overInterface &&
            points.size() > static_cast<std::size_t>(std::max(minimumPointsToRecognize, 0)))
            TryStroke();
        m_overInterface = false;
    }
}

void GestureRecorder::TryStroke() {
    gesture = Gesture(points, "");
    static const std::vector<Gesture> noTemplates;
    const Gesture* recognized = nullptr;
    // Without a library the stroke is matched against an empty list, so a result is still shown.
    result = gl() ? gesture.Recognize(*gl(), UseProtractor)
                  : gesture.Recognize(noTemplates, recognized, UseProtractor);
    SetMessage("Gesture is recognized as <color=#ff0000>'" + result.Name +
               "'</color> with a score of " + FormatSolutionNumber(result.Score));
}

void GestureRecorder::ClearGesture() {
    points.clear();
    vertexCount = 0;
    ClearStrokeLine();
}

void GestureRecorder::AddGesture() {
    if (!CanStore()) return;
    if (points.size() <= static_cast<std::size_t>(std::max(minimumPointsToRecognize, 0))) {
        SetMessage("Too short to judge: a template needs more than " +
                   std::to_string(minimumPointsToRecognize) + " points (this stroke has " +
                   std::to_string(points.size()) + "); draw it larger or slower, then add it");
        return;
    }
    // Unlike the dot path, this asks no question: a picture may hold several templates.
    Store(Gesture(points, libraryToLoad), std::nullopt);
}
