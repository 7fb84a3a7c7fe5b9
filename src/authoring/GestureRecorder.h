#pragma once
// Records the recognition templates of a gesture picture. Inside `drawArea` the pointer is
// sampled as the gesture judge samples it ((x, -y) screen pixels, a point kept when more than
// `distanceBetweenPoints` from the last) and drawn as a line; on release a long enough stroke
// is tried against the templates stored so far, so the author sees what the judge would say.
// AddGesture stores the stroke, normalised and named after the picture, as another template.
#include <vector>

#include "authoring/SolutionRecorder.h"
#include "judging/Gesture.h"
#include "judging/Result.h"
#include "platform/ui/RectTransform.h"

class GestureRecorder : public SolutionRecorder {
public:
    bool UseProtractor = false;
    int minimumPointsToRecognize = 10;
    float startThickness = 0.25f;
    float endThickness = 0.05f;
    render::Color startColor{0, 0.67f, 1, 1};
    render::Color endColor{0.48f, 0.83f, 1, 1};
    ui::RectRef drawArea;  // unset: the whole screen
    engine::Vec3 virtualKeyPosition;
    engine::Vec2 point;
    std::vector<engine::Vec2> points;  // (screen x, -screen y)
    int vertexCount = 0;
    Gesture gesture;
    Result result;

    GestureLibrary* gl() const { return library(); }
    bool InDrawArea(engine::Vec2 screenPoint) const;

    void ClearGesture() override;
    void AddGesture() override;

protected:
    void Awake() override;
    void Update() override;
    bool UsesV4() const override { return false; }
    std::unique_ptr<GestureLibrary> OpenLibrary() override;
    std::unique_ptr<GestureLibrary> NewLibrary(std::string templateText) override;

private:
    void TryStroke();
    bool m_overInterface = false;  // the press under way began on the interface
};
