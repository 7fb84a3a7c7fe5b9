#pragma once
// The judge of v4 pictures. The picture's solution path becomes a row of dots; a stroke passes
// when every position it sampled stayed inside a corridor around the path (which runs on a
// little past an open path's ends), lay on average near the path, travelled a good share of
// the path's length and touched enough dots. One score is raised per finished stroke; the game
// screen decides the win.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "data/PictureData.h"
#include "judging/DrawDot.h"
#include "judging/DrawDotLibrary.h"
#include "judging/StrokeRules.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"

// The judge's rules on dot positions alone, which the component applies to its dots as the
// stroke goes. The check radius: the picture's `bound_width` when above 0, else `fallback`.
float DotCheckRadius(const PictureData& data, float fallback);
// The corridor test: a point marching from dot to dot in steps of 0.05 comes strictly nearer
// than `checkRadius` to `position` at some step (or at a dot).
bool NearDotPath(std::span<const engine::Vec3> dots, engine::Vec3 position, float checkRadius);
// The dot test: `position` is at most `checkRadius` from the dot.
bool WithinDot(engine::Vec3 dot, engine::Vec3 position, float checkRadius);
// A finished stroke's score: the share of dots touched, 0 when it left the corridor or there
// is no dot.
float DotPathScore(bool stayedInCorridor, std::size_t touched, std::size_t dots);
// The score of a whole stroke, as the component would raise it for these positions.
float DotPathScoreOf(std::span<const engine::Vec3> dots, std::span<const engine::Vec3> stroke,
                     float checkRadius);

class DrawDotStageSetup : public engine::Component {
public:
    using OnDrawScoreDelegate = void(float score);

    // Resource path of the dot template (registered by the scene) cloned for every dot.
    std::string drawDotTemplate = "DrawDot";
    std::vector<engine::Ref<DrawDot>> dotsInStage;
    static constexpr float DEFAULT_CHECK_RADIUS = 2;
    float checkRadius = DEFAULT_CHECK_RADIUS;  // dot radius and corridor half-width, world units
    float sqrMinDistanceHintDots = 0.25f;      // squared spacing of hint dots
    bool drawStayInCorrectArea = false;

    engine::Event<engine::Object*, const DrawDotLibrary&> onGestureLibraryLoaded;
    engine::Event<float> onDrawScore;

    void Setup(const PictureData& data);
    // Stroke handlers, for the finger stroke capture's begin, update and clear events. A clear
    // with no begin before it (a touch that began on the interface) is not judged.
    void OnDrawBegin(engine::Object* sender, engine::Vec3 position);
    void CheckDrawCorrect(engine::Object* sender, engine::Vec3 position);
    void JudgeScore(engine::Object* sender);

    void OnWin();
    void ToggleDebugDrawRadius(bool value);
    void ShowHintDots();
    void OnReset(engine::Object* sender);

    // The corridor test: a point marching along the path in steps of 0.05 is strictly nearer
    // than `checkRadius` to the position at some step, or the position runs on past an end of
    // an open path (StrokeRules::OnRunOn).
    bool CheckDrawMarchLine(engine::Vec3 position);
    // The dot test: the position is at most `checkRadius` from dot i, which is then marked.
    bool CheckDrawCorrectPoint(std::size_t i, engine::Vec3 position);

    const DrawDotLibrary* library() const { return m_library.get(); }

protected:
    void Start() override;

private:
    std::unique_ptr<DrawDotLibrary> m_library;
    std::vector<engine::Vec2> m_path;          // the dots' positions, in order
    std::vector<engine::Vec3> m_marchPath;     // the corridor test's buffer
    std::vector<StrokeRules::PathEnd> m_ends;  // of the dot path; none for a loop
    float m_pathLength = 0;                    // of the dot path
    bool m_strokeBegun = false;
    // The stroke under way: how far it travelled, and its positions' summed distance from the
    // path over how many.
    float m_travelled = 0;
    float m_offsetSum = 0;
    int m_samples = 0;
    engine::Vec3 m_lastPosition;

    void Sample(engine::Vec3 position);
};
