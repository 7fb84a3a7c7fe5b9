#include "judging/DrawDotStageSetup.h"

#include <algorithm>
#include <cmath>

#include "data/Const.h"
#include "judging/GameScreenLinks.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

constexpr float MARCH_STEP = 0.05f;
constexpr float SQR_SEGMENT_END = 0.01f;  // a march sample this near the next dot ends its segment

engine::Vec3 MoveTowards(engine::Vec3 current, engine::Vec3 target, float maxDelta) {
    const engine::Vec3 d = target - current;
    const float sqr = d.SqrMagnitude();
    if (sqr == 0 || sqr <= maxDelta * maxDelta) return target;
    return current + d / std::sqrt(sqr) * maxDelta;
}

}  // namespace

float DotCheckRadius(const PictureData& data, float fallback) {
    return data.bound_width > 0 ? data.bound_width : fallback;
}

bool NearDotPath(std::span<const engine::Vec3> dots, engine::Vec3 position, float checkRadius) {
    if (dots.empty()) return false;
    const float sqrRadius = checkRadius * checkRadius;
    engine::Vec3 marcher = dots.front();
    for (const engine::Vec3 target : dots) {
        while (true) {
            marcher = MoveTowards(marcher, target, MARCH_STEP);
            if ((position - marcher).SqrMagnitude() < sqrRadius) return true;
            if ((marcher - target).SqrMagnitude() <= SQR_SEGMENT_END) break;
        }
        // The march stops short of each dot; the dot itself is a sample too, or the corridor
        // would end up to 0.1 units before the path's last dot.
        marcher = target;
        if ((position - marcher).SqrMagnitude() < sqrRadius) return true;
    }
    return false;
}

bool WithinDot(engine::Vec3 dot, engine::Vec3 position, float checkRadius) {
    return (dot - position).SqrMagnitude() <= checkRadius * checkRadius;
}

float DotPathScore(bool stayedInCorridor, std::size_t touched, std::size_t dots) {
    return stayedInCorridor && dots > 0 ? static_cast<float>(touched) / static_cast<float>(dots)
                                        : 0.0f;
}

float DotPathScoreOf(std::span<const engine::Vec3> dots, std::span<const engine::Vec3> stroke,
                     float checkRadius) {
    std::vector<engine::Vec2> path;
    for (const engine::Vec3 dot : dots) path.push_back(dot.xy());
    const std::vector<StrokeRules::PathEnd> ends = StrokeRules::EndsOf(path);
    bool stayed = !stroke.empty();
    float travelled = 0, offsets = 0;
    for (std::size_t i = 0; i < stroke.size(); ++i) {
        const engine::Vec3 p = stroke[i];
        if (i > 0) travelled += engine::Vec3::Distance(stroke[i - 1], p);
        offsets += StrokeRules::DistanceToPath(p.xy(), path);
        stayed = stayed && (NearDotPath(dots, p, checkRadius) ||
                            std::any_of(ends.begin(), ends.end(), [&](const auto& end) {
                                return StrokeRules::OnRunOn(p, end, checkRadius);
                            }));
    }
    stayed = stayed && travelled >= StrokeRules::MIN_TRAVEL_SHARE * StrokeRules::PathLength(path) &&
             offsets / static_cast<float>(stroke.size()) <= StrokeRules::MAX_MEAN_OFFSET;
    std::size_t touched = 0;
    for (const engine::Vec3 dot : dots)
        touched += std::any_of(stroke.begin(), stroke.end(),
                               [&](engine::Vec3 p) { return WithinDot(dot, p, checkRadius); });
    return DotPathScore(stayed, touched, dots.size());
}

void DrawDotStageSetup::Start() {
    OnReset(this);
}

void DrawDotStageSetup::Setup(const PictureData& data) {
    checkRadius = DotCheckRadius(data, checkRadius);

    for (auto& dot : dotsInStage)
        if (DrawDot* d = dot.get()) engine::Engine::Current().world().Destroy(d->gameObject());
    dotsInStage.clear();
    m_ends.clear();
    m_path.clear();
    m_pathLength = 0;

    m_library = std::make_unique<DrawDotLibrary>(data.name, true, true);
    if (m_library->Library().empty()) {
        engine::Log::Error(data.name + " has 0 gestures");
        return;
    }

    engine::Resources& resources = engine::Engine::Current().resources();
    for (engine::Vec2 p : m_library->Library().front().Points) {
        engine::GameObject* object = resources.Instantiate(drawDotTemplate);
        DrawDot* dot = object ? object->GetComponent<DrawDot>() : nullptr;
        if (!dot) {
            engine::Log::Error("Dot template \"" + drawDotTemplate + "\" holds no DrawDot");
            if (object) engine::Engine::Current().world().Destroy(*object);
            break;
        }
        // Solutions are recorded against the unlifted picture; the game screen lifts it.
        object->transform().SetPosition({p.x, p.y + Const::ADDITION_PLAY_FIELD_Y_WORLD, 0});
        object->transform().SetRotation(engine::Quat::Identity());
        dot->Setup(checkRadius);
        dotsInStage.emplace_back(dot);
    }
    for (const auto& dot : dotsInStage) m_path.push_back(dot->transform().position().xy());
    m_ends = StrokeRules::EndsOf(m_path);
    m_pathLength = StrokeRules::PathLength(m_path);
    onGestureLibraryLoaded.Raise(this, *m_library);
}

bool DrawDotStageSetup::CheckDrawMarchLine(engine::Vec3 position) {
    // Asked at every finger update: the positions go into a buffer kept from call to call.
    m_marchPath.clear();
    for (const auto& ref : dotsInStage)
        if (DrawDot* dot = ref.get()) m_marchPath.push_back(dot->transform().position());
    if (m_marchPath.empty()) return false;
    if (NearDotPath(m_marchPath, position, checkRadius)) return true;
    for (const StrokeRules::PathEnd& end : m_ends)
        if (StrokeRules::OnRunOn(position, end, checkRadius)) return true;
    SetGameScreenMessage("wrong, draw point has left correct area");
    return false;
}

bool DrawDotStageSetup::CheckDrawCorrectPoint(std::size_t i, engine::Vec3 position) {
    DrawDot* dot = i < dotsInStage.size() ? dotsInStage[i].get() : nullptr;
    if (!dot) return false;
    if (WithinDot(dot->transform().position(), position, checkRadius)) {
        dot->SetCorrect();
        return true;
    }
    return false;
}

void DrawDotStageSetup::Sample(engine::Vec3 position) {
    m_offsetSum += StrokeRules::DistanceToPath(position.xy(), m_path);
    ++m_samples;
}

void DrawDotStageSetup::OnDrawBegin(engine::Object* /*sender*/, engine::Vec3 position) {
    m_strokeBegun = true;
    m_travelled = 0;
    m_offsetSum = 0;
    m_samples = 0;
    m_lastPosition = position;
    Sample(position);
    drawStayInCorrectArea = CheckDrawMarchLine(position);
}

void DrawDotStageSetup::CheckDrawCorrect(engine::Object* /*sender*/, engine::Vec3 position) {
    m_travelled += engine::Vec3::Distance(m_lastPosition, position);
    m_lastPosition = position;
    Sample(position);
    if (drawStayInCorrectArea) drawStayInCorrectArea = CheckDrawMarchLine(position);
    for (std::size_t i = 0; i < dotsInStage.size(); ++i) {
        DrawDot* dot = dotsInStage[i].get();
        if (dot && !dot->isCorrect) CheckDrawCorrectPoint(i, position);
    }
}

void DrawDotStageSetup::JudgeScore(engine::Object* /*sender*/) {
    // The capture also clears after a touch that began on a button; no stroke began there.
    if (!m_strokeBegun) return;
    m_strokeBegun = false;
    std::size_t correct = 0;
    for (const auto& dot : dotsInStage)
        if (dot && dot->isCorrect) ++correct;
    const std::size_t count = dotsInStage.size();
    // A judge without dots has nothing to pass.
    const bool allCorrect = count > 0 && correct == count;
    // A tap reaches the dots of a small part without tracing it.
    const bool traced = m_travelled >= StrokeRules::MIN_TRAVEL_SHARE * m_pathLength;
    if (!traced) SetGameScreenMessage("wrong, draw stroke is too short for the missing part");
    // The right shape drawn beside the part can stay inside a corridor wide enough for a quick
    // hand; on average it lies too far from the path.
    const bool onPath = m_samples > 0 &&
                        m_offsetSum / static_cast<float>(m_samples) <= StrokeRules::MAX_MEAN_OFFSET;
    if (traced && !onPath) SetGameScreenMessage("wrong, draw stroke is beside the missing part");
    const bool counts = drawStayInCorrectArea && traced && onPath;
    engine::Log::Info(counts && allCorrect ? "PASSED" : "FAILED");
    const float score = DotPathScore(counts, correct, count);
    onDrawScore.Raise(score);
    OnReset(this);
}

void DrawDotStageSetup::OnReset(engine::Object* /*sender*/) {
    for (auto& dot : dotsInStage)
        if (DrawDot* d = dot.get()) d->OnReset(this);
}

void DrawDotStageSetup::OnWin() {
    ToggleDebugDrawRadius(false);
}

void DrawDotStageSetup::ToggleDebugDrawRadius(bool value) {
    for (auto& dot : dotsInStage)
        if (DrawDot* d = dot.get()) d->ToggleSpriteRenderer(value);
}

void DrawDotStageSetup::ShowHintDots() {
    auto sqrDistanceXY = [&](std::size_t a, std::size_t b) {
        DrawDot* da = dotsInStage[a].get();
        DrawDot* db = dotsInStage[b].get();
        if (!da || !db) return 0.0f;
        return (da->transform().position().xy() - db->transform().position().xy()).SqrMagnitude();
    };

    // Walk the path with a look-ahead that widens until the candidate is far enough from the
    // reference; after a rejection both move on, so the pick stays sparse on tight curves too.
    const std::size_t n = dotsInStage.size();
    std::vector<std::size_t> hints;
    std::size_t gap = 4;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t j = i + gap;
        if (j >= n) break;
        if (sqrDistanceXY(j, i) > sqrMinDistanceHintDots) {
            hints.push_back(j);
            gap = 4;
            i = j;
        } else {
            ++gap;
        }
    }

    if (hints.size() < 6) {
        // Too short a path for the spacing: every tenth dot.
        for (std::size_t i = 0; i < n; i += 10)
            if (DrawDot* dot = dotsInStage[i].get()) dot->ShowHintDotsMode();
        return;
    }
    // A closed path would show its start twice.
    if (sqrDistanceXY(hints.front(), hints.back()) < sqrMinDistanceHintDots) hints.pop_back();
    for (std::size_t i : hints)
        if (DrawDot* dot = dotsInStage[i].get()) dot->ShowHintDotsMode();
}
