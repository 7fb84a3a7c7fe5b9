#pragma once
// What a finished stroke leaves on the game screen. The trace lingers a moment and fades. When
// the judge found it wrong it first flashes soft red and shakes with the picture (the camera's
// shake, so trace and picture move as one), with a soft bonk; a stroke that did not register
// (a tap, a scribble too short to mean anything, a stroke beside the picture) only fades,
// quietly, whatever the judge made of it.
#include <vector>

#include "judging/GestureLineRenderer.h"
#include "pictures/CameraScreenResolution.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/render/Color.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"

class StrokeFeedback : public engine::Component {
public:
    enum class Look { None, Fading, Wrong };

    static constexpr float QUIET_HOLD_SECONDS = 0.05f;  // a stroke that is merely over stays,
    static constexpr float FADE_SECONDS = 0.25f;        // then goes
    static constexpr float FLASH_SECONDS = 0.08f;       // the turn to red
    static constexpr float WRONG_HOLD_SECONDS = 0.4f;   // red while the picture shakes
    static constexpr float WRONG_FADE_SECONDS = 0.35f;  // then it goes
    static constexpr float WRONG_SWELL = 0.25f;         // the red line is this much wider at most
    // The gesture judge decides on the lift, the dot judge when the trace clears a frame
    // later: a verdict and a cleared stroke this close together belong to each other.
    static constexpr float MATCH_SECONDS = 0.2f;
    // Shorter than this (world units; the picture is 6 across) is a tap or a twitch.
    static constexpr float MIN_STROKE_LENGTH = 0.5f;

    engine::Ref<render::LineRenderer> echo;  // draws the finished stroke
    engine::Ref<CameraScreenResolution> cameraFit;
    render::Rect pictureArea;  // world rectangle of the picture
    render::Color traceColor;
    render::Color wrongColor;
    float width = 0.3f;

    // Follows this trace's finished strokes.
    void Watch(GestureLineRenderer& trace);
    // The judge found the last stroke wrong.
    void OnWrongStroke();
    // A stroke of these world points, once finished, is a real attempt at the picture.
    bool IsRealStroke(const std::vector<engine::Vec3>& points) const;

    Look look() const { return m_look; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void OnStrokeCleared(const std::vector<engine::Vec3>& points);
    void StartWrong();
    void Hide();

    engine::Ref<GestureLineRenderer> m_trace;
    engine::HandlerId m_clearedHandler = 0;
    std::vector<engine::Vec3> m_stroke;
    Look m_look = Look::None;
    float m_age = 0;            // of the current look
    float m_sinceCleared = -1;  // since the last stroke finished; -1: none waits
    float m_sinceVerdict = -1;  // since a wrong verdict that met no stroke yet; -1: none
};
