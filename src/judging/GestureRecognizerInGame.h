#pragma once
// The judge of v3 pictures: samples the touch itself, and on release matches the stroke
// against the picture's recorded templates and reports one result. The templates keep only the
// shape, so a stroke must also lie at the missing part's place and be about its size.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/PictureData.h"
#include "judging/Gesture.h"
#include "judging/GestureLibrary.h"
#include "judging/GestureLimitRectBounds.h"
#include "judging/Result.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/render/Camera.h"

enum class GestureLimitType { None = 0, RectBoundsIgnore = 1, RectBoundsClamp = 2 };

// The answer for a normalised stroke: the best template's, or a zero score when `part` is given
// and the stroke (`strokeWorld`, the same frame as `part`) is not at its place and size.
Result JudgeGesture(const Gesture& stroke, std::span<const Gesture> templates, bool useProtractor,
                    const std::vector<engine::Vec2>* part,
                    const std::vector<engine::Vec2>& strokeWorld, const Gesture*& recognized);
inline constexpr const char* NOT_AT_THE_PART = "Not at the missing part";

class GestureRecognizerInGame : public engine::Component {
public:
    // Longest stroke kept, in points.
    static constexpr std::size_t MAX_POINTS = 9999;
    // A stroke of no more points than this is not judged.
    static constexpr int MINIMUM_POINTS_TO_RECOGNIZE = 10;

    bool isEnabled = true;
    bool forceCopy = false;
    bool useProtractor = false;
    std::string libraryToLoad = "shapes";
    float distanceBetweenPoints = 10;  // screen pixels
    int minimumPointsToRecognize = MINIMUM_POINTS_TO_RECOGNIZE;
    GestureLimitType gestureLimitType = GestureLimitType::None;
    // From the scene; without one every touch point counts, whatever the limit type.
    GestureLimitRectBounds* gestureLimitRectBounds = nullptr;
    render::Rect gestureLimitRect;  // clamp mode, screen pixels
    engine::Ref<render::Camera> canvasCamera;

    engine::Vec3 virtualKeyPosition;
    engine::Vec2 point;
    std::vector<engine::Vec2> points;  // (screen x, -screen y)
    std::unique_ptr<GestureLibrary> gl;
    // The missing part's line as on the game screen (lifted like the picture); none: the judge
    // goes by shape alone.
    std::optional<std::vector<engine::Vec2>> missingPart;
    Gesture gesture;
    Result result;

    // One result per judged stroke. Static: the game screen removes its handler when it goes.
    static inline engine::Event<const Result&> OnRecognition;
    engine::Event<engine::Object*, const Gesture&> onUserDrawGesture;
    engine::Event<engine::Object*, const Gesture*> onGestureRecognized;  // null: no template

    void Setup(const PictureData& data);
    const GestureLibrary* LoadedGestureLibrary() const { return gl.get(); }
    void RegisterPoint();
    void ClearGesture();

protected:
    void Update() override;

private:
    void Judge();
    // The stroke's points in the world, through the game screen's camera.
    std::vector<engine::Vec2> PointsInWorld() const;

    bool m_overInterface = false;  // the touch under way began on the interface
};
