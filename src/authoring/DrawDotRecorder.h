#pragma once
// Records the dot path of a dot-path picture. While the button is held the pointer is sampled
// in screen pixels (a point kept when more than `distanceBetweenPoints` from the last); on
// release the stroke becomes world points of the picture plane. AddGesture resamples them to
// the 60 dots and stores them as the picture's solution. A stroke that begins on the interface
// records nothing, and the previous stroke stays until the next press.
#include <vector>

#include "authoring/SolutionRecorder.h"
#include "judging/DrawDotLibrary.h"
#include "platform/engine/Math.h"
#include "platform/render/Camera.h"

class DrawDotRecorder : public SolutionRecorder {
public:
    static constexpr const char* REPLACE_QUESTION =
        "This picture has a dot path already, and the judge uses only the first one. Replace it "
        "with the stroke you drew?";

    // Shorter strokes (world units) are refused. The level maker sets it to the check
    // diameter: a shorter path lies under one touch, so any tap would cover every dot.
    float minimumPathLength = 1;
    engine::Ref<render::Camera> m_Camera;  // the main camera unless the scene sets one
    engine::Vec3 virtualKeyPosition;
    engine::Vec2 point;
    std::vector<engine::Vec2> points;  // screen pixels
    std::vector<engine::Vec3> pointsInWorldSpace;
    bool isFingerStartedOverGui = false;

    DrawDotLibrary* gl() const { return static_cast<DrawDotLibrary*>(library()); }
    // The main camera's world point at depth 10.
    static engine::Vec3 ScreenToWorldPos(engine::Vec2 point);
    // Length of the released stroke, world units.
    float StrokeLength() const;

    void ClearGesture() override;
    void AddGesture() override;

protected:
    void Awake() override;
    void Update() override;
    bool UsesV4() const override { return true; }
    std::unique_ptr<GestureLibrary> OpenLibrary() override;
    std::unique_ptr<GestureLibrary> NewLibrary(std::string templateText) override;
};
