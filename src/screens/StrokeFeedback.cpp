/*
 * Redraws a finished stroke on the echo line and animates it away, either as a quiet fade or as a
 * red flash with shake and sound. The cleared stroke and the wrong verdict may come in either
 * order, so each starts a timer that the other looks for. When they meet within MATCH_SECONDS,
 * StartWrong uses up both and switches the look. Update ages the timers and the current look, and
 * Hide ends it.
 */
#include "screens/StrokeFeedback.h"

#include <algorithm>

#include "data/Const.h"
#include "platform/engine/Time.h"
#include "screens/GameSound.h"

namespace {

render::Color Mix(render::Color a, render::Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

}  // namespace

void StrokeFeedback::Watch(GestureLineRenderer& trace) {
    m_trace = &trace;
    // The handler holds a Ref rather than a bare this, so a stroke cleared after this component
    // has gone is ignored.
    engine::Ref<StrokeFeedback> self(this);
    m_clearedHandler = trace.onGestureCleared.Add([self](const std::vector<engine::Vec3>& points) {
        if (self) self->OnStrokeCleared(points);
    });
}

void StrokeFeedback::OnDestroy() {
    if (GestureLineRenderer* trace = m_trace.get())
        trace->onGestureCleared.Remove(m_clearedHandler);
}

// The length adds up every step in x and y only, and one point inside the picture is enough. An
// empty or single-point stroke has length 0 and fails.
bool StrokeFeedback::IsRealStroke(const std::vector<engine::Vec3>& points) const {
    float length = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        length += (points[i] - points[i - 1]).xy().Magnitude();
    const bool touchesPicture = std::any_of(points.begin(), points.end(), [this](engine::Vec3 p) {
        return pictureArea.Contains(p.xy());
    });
    return length >= MIN_STROKE_LENGTH && touchesPicture;
}

void StrokeFeedback::OnStrokeCleared(const std::vector<engine::Vec3>& points) {
    m_stroke = points;
    m_look = Look::Fading;
    m_age = 0;
    m_sinceCleared = 0;
    if (render::LineRenderer* line = echo.get()) {
        line->SetPositions(points);
        line->SetWidth(width);
        line->SetColor(traceColor);
    }
    // The verdict came first and was waiting for this stroke.
    if (m_sinceVerdict >= 0) StartWrong();
}

void StrokeFeedback::OnWrongStroke() {
    // With no fresh stroke to mark, the verdict waits for the next one instead.
    if (m_sinceCleared >= 0 && m_look == Look::Fading)
        StartWrong();
    else
        m_sinceVerdict = 0;
}

void StrokeFeedback::StartWrong() {
    // Both timers are cleared even when the stroke turns out not to be real, so one verdict cannot
    // also mark the next stroke.
    m_sinceVerdict = -1;
    m_sinceCleared = -1;
    if (!IsRealStroke(m_stroke)) return;
    m_look = Look::Wrong;
    m_age = 0;
    if (CameraScreenResolution* fit = cameraFit.get()) fit->ShakeCam({1, 0, 0});
    GameSound::Instance().PlayEffect(Const::SFX_WRONG, 1);
}

void StrokeFeedback::Hide() {
    m_look = Look::None;
    m_stroke.clear();
    if (render::LineRenderer* line = echo.get()) line->SetPositionCount(0);
}

void StrokeFeedback::Update() {
    const float dt = engine::Time::DeltaTime();
    // Timers run before the early return below, since a verdict can wait while nothing is shown. A
    // negative value means off and is not advanced.
    if (m_sinceVerdict >= 0 && (m_sinceVerdict += dt) > MATCH_SECONDS) m_sinceVerdict = -1;
    if (m_sinceCleared >= 0 && (m_sinceCleared += dt) > MATCH_SECONDS) m_sinceCleared = -1;
    if (m_look == Look::None) return;
    m_age += dt;
    render::LineRenderer* line = echo.get();
    // A stroke goes by thinning away rather than turning see-through: a see-through line shows
    // its overlapping caps and joints darker.
    if (m_look == Look::Fading) {
        // Whole for a moment, so a verdict arriving a frame late finds it so.
        const float t = std::clamp((m_age - QUIET_HOLD_SECONDS) / FADE_SECONDS, 0.0f, 1.0f);
        // At age 0.175 t is 0.5, so a line of width 0.3 is drawn at 0.15.
        if (line) line->SetWidth(width * (1 - t));
        if (t >= 1) Hide();
        return;
    }
    // Wrong: to red at once, a swell that settles as the shake dies, then it thins away.
    const float toRed = std::clamp(m_age / FLASH_SECONDS, 0.0f, 1.0f);
    const float fade = std::clamp((m_age - WRONG_HOLD_SECONDS) / WRONG_FADE_SECONDS, 0.0f, 1.0f);
    // The swell grows with the redness and shrinks with the hold. At 0.08 seconds it is 1 + 0.25 *
    // 1 * 0.8 = 1.2, so width 0.3 becomes 0.36; from 0.4 seconds on it is 1.
    const float swell = 1 + WRONG_SWELL * toRed * std::max(0.0f, 1 - m_age / WRONG_HOLD_SECONDS);
    if (line) {
        line->SetColor(Mix(traceColor, wrongColor, toRed));
        line->SetWidth(width * swell * (1 - fade));
    }
    if (m_age >= WRONG_HOLD_SECONDS + WRONG_FADE_SECONDS) Hide();
}
