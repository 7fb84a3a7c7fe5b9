/*
 * Plays simulated strokes through the game's judges and reports the stages whose judge refuses
 * right strokes or takes wrong ones. Judges runs a private engine on a hand-driven clock; a
 * picture is loaded first, then strokes are scored against it until the next load. JudgeAllStages
 * walks the stages in id order, compares the scores with the picture's threshold, and adds up
 * tallies that end as notes in the report. Dot-path pictures go through an engine component,
 * gesture pictures through a gesture library, and one Score call hides the difference.
 */
#include "StageJudging.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "ContentPlan.h"
#include "JudgeModel.h"
#include "PictureGeometry.h"
#include "StrokeTrials.h"
#include "data/Const.h"
#include "judging/DrawDot.h"
#include "judging/DrawDotStageSetup.h"
#include "judging/GameScreenLinks.h"
#include "judging/Gesture.h"
#include "judging/GestureLibrary.h"
#include "platform/engine/Application.h"
#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "screens/GameDrawLayout.h"

namespace content {

namespace {

namespace fs = std::filesystem;
namespace L = GameDrawLayout;

constexpr double FINGER_STEP = 0.05;  // world units a steady finger moves between frames

// Three decimals for report texts; a value too long for the buffer is cut off, not written past
// its end.
std::string Format(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// Meaningful for gesture pictures alone: a dot-path picture keeps its radius in bound_width.
LimitRect LimitOf(const PictureData& p) {
    return {p.bound_x, p.bound_y, p.bound_width, p.bound_height};
}

// Drives the game's judges with simulated fingers.
class Judges {
public:
    // Log and data paths are set before the engine is built, and the DrawDot template is
    // registered before Load can set up a stage. The score listener captures this, so the object
    // must stay where it was constructed.
    explicit Judges(const fs::path& assets) : m_persistent(MakeScratch()) {
        engine::Log::SetEchoToStderr(false);
        engine::Application::SetDataPath(assets);
        engine::Application::SetPersistentDataPath(m_persistent);
        engine::EngineConfig config;
        config.assetsRoot = assets;
        config.clock = &m_clock;
        config.targetFrameRate = 0;
        m_engine = std::make_unique<engine::Engine>(config);
        m_engine->resources().RegisterTemplate(
            "DrawDot", [](engine::GameObject& root) { DrawDot::BuildTemplate(root); });
        GameScreen() = {};
        m_dotJudge = &m_engine->world().CreateObject("judge").AddComponent<DrawDotStageSetup>();
        m_dotJudge->onDrawScore.Add([this](float s) { m_lastScore = s; });
        Step();
    }
    ~Judges() {
        // The engine goes first, while the clock it points to and its scratch folder still exist.
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        m_engine.reset();
        engine::Log::SetEchoToStderr(true);
        std::error_code ec;
        fs::remove_all(m_persistent, ec);
    }

    // Loads a picture's judge; false when it has nothing to judge with.
    bool Load(const PictureData& picture) {
        // Score reads m_picture to choose the judge, so it is stored even when the load then
        // fails. The old gesture library is dropped at once, so a dot-path picture does not keep
        // the last picture's gestures.
        m_picture = picture;
        m_gestures.reset();
        if (picture.use_v4) {
            m_dotJudge->Setup(picture);
            // The dots are counted after a frame has run, not straight after Setup.
            Step();
            return !m_dotJudge->dotsInStage.empty();
        }
        m_gestures = std::make_unique<GestureLibrary>(picture.name, true);
        return !m_gestures->Library().empty();
    }

    // The score the loaded judge gives a finger moving through these unlifted world points;
    // nullopt when the judge raises no result (a gesture of too few points).
    std::optional<double> Score(const Polyline& finger) {
        // An empty stroke has no front() to begin from.
        if (finger.empty()) return std::nullopt;
        if (m_picture.use_v4) {
            auto lifted = [](P2 p) {
                return engine::Vec3{static_cast<float>(p.x),
                                    static_cast<float>(p.y + L::PICTURE_LIFT_Y), 0};
            };
            m_dotJudge->OnDrawBegin(nullptr, lifted(finger.front()));
            // The first point is sent twice, once to begin the stroke and once to be checked like
            // the rest.
            for (P2 p : finger) m_dotJudge->CheckDrawCorrect(nullptr, lifted(p));
            // JudgeScore answers through the listener. Resetting first means that a judge raising
            // no score yields -1 here, not the score of the stroke before.
            m_lastScore = -1;
            m_dotJudge->JudgeScore(nullptr);
            return m_lastScore;
        }
        Polyline lifted;
        for (P2 p : finger) lifted.push_back({p.x, p.y + L::PICTURE_LIFT_Y});
        // The points are lifted first because the limit rectangle is applied to lifted positions.
        // Points lost here count against the minimum below: 11 kept points are judged, 10 give no
        // result.
        const Polyline kept = GesturePointsOf(lifted, LimitOf(m_picture));
        if (kept.size() <= 10) return std::nullopt;  // the judge's minimumPointsToRecognize
        std::vector<engine::Vec2> points;
        for (P2 p : kept) points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
        const Gesture stroke(std::move(points), std::string());
        return stroke.Recognize(*m_gestures, false).Score;
    }

private:
    static fs::path MakeScratch() {
        // mkdtemp overwrites the six X's in place and creates the folder, which is why the pattern
        // is a writable string.
        std::string pattern = (fs::temp_directory_path() / "quillora-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return fs::temp_directory_path() / "quillora-content";
        return pattern;
    }
    void Step() {
        // Time moves by a fixed sixtieth of a second per frame, so the clock does not depend on
        // how fast the machine runs.
        m_clock.AdvanceSeconds(1.0 / 60);
        m_engine->Frame();
    }

    fs::path m_persistent;
    // Declared before m_engine, which holds its address, so it is also destroyed after it.
    engine::ManualClock m_clock;
    std::unique_ptr<engine::Engine> m_engine;
    DrawDotStageSetup* m_dotJudge = nullptr;
    std::unique_ptr<GestureLibrary> m_gestures;
    PictureData m_picture;
    // Carries the score from the onDrawScore listener back to Score; -1 means none was raised.
    double m_lastScore = -1;
};

}  // namespace

// For each stage the judge is loaded once, then given the right strokes, straight lines, later
// solutions, scribbles and, for dot-path pictures, traces of the lines already drawn. Problems are
// collected and do not stop the run.
void JudgeAllStages(const fs::path& assets, const std::map<int, std::string>& stageById,
                    const std::map<std::string, PictureData>& pictureByName,
                    const std::map<std::string, SolutionFile>& solutions,
                    const std::map<std::string, PictureSource>& sources, CheckReport& report) {
    // Each stage's solution as a finger would draw it, in unlifted world units: the missing
    // stroke where the picture lacks it.
    std::map<int, Polyline> drawn;
    // A stage without a picture, a solution file or a source gets no entry, and the loops below
    // pass over it. The points come from the source; the solution file is asked for its presence
    // alone.
    for (const auto& [id, name] : stageById) {
        auto source = sources.find(name);
        if (pictureByName.contains(name) && solutions.contains(name) && source != sources.end())
            drawn[id] = source->second.missing;
    }

    Judges judges(assets);
    int judged = 0;
    Tally ordinary[2], quick[2], traces, scribbles;  // [0] gesture, [1] dot-path pictures
    // Rates start from 1, so a stage takes the place of the worst one only by missing at least one
    // stroke. If none misses, the stage name stays empty in the note.
    double worstOrdinary = 1, worstQuick = 1;
    std::string worstOrdinaryStage, worstQuickStage;
    for (const auto& [id, name] : stageById) {
        if (!drawn.contains(id)) continue;
        const PictureData& picture = pictureByName.at(name);
        const PictureSource& source = sources.at(name);
        const std::string stage = "stage " + std::to_string(id) + " (" + name + ")";
        if (!judges.Load(picture)) {
            report.Problem(stage + ": its judge loaded no solution", id);
            continue;
        }
        ++judged;
        const double threshold = picture.ScoreRequired();
        const Polyline& own = drawn[id];
        // Scores against whichever picture judges holds, so it is good for this stage only, until
        // the next Load.
        const StrokeScore score = [&](const Polyline& finger) { return judges.Score(finger); };
        for (const auto& [what, path] :
             {std::pair{"its solution", own},
              std::pair{"its solution drawn backwards", Reversed(own)}}) {
            // No result counts as a failure for a right stroke; for the wrong strokes below it
            // counts as a refusal.
            const auto s = judges.Score(FingerAlong(path, FINGER_STEP, 0));
            if (!s || *s < threshold)
                report.Problem(stage + ": " + what + " scores " +
                                   (s ? Format(*s) : std::string("nothing")) + " of " +
                                   Format(threshold),
                               id);
        }
        const Tally o =
            TryStrokes(source.icon, TrialKind::Ordinary, own, ORDINARY_TRIALS, score, threshold);
        const Tally q =
            TryStrokes(source.icon, TrialKind::Quick, own, QUICK_TRIALS, score, threshold);
        // The bool use_v4 is the index: 0 for gesture pictures, 1 for dot paths.
        ordinary[picture.use_v4] += o, quick[picture.use_v4] += q;
        if (o.Rate() < worstOrdinary) worstOrdinary = o.Rate(), worstOrdinaryStage = stage;
        if (q.Rate() < worstQuick) worstQuick = q.Rate(), worstQuickStage = stage;

        for (const Polyline& line : StraightStrokesAcross()) {
            const auto s = judges.Score(FingerAlong(line, FINGER_STEP, 0));
            if (s && *s >= threshold)
                report.Problem(
                    stage + ": a straight stroke across the picture passes with " + Format(*s), id);
        }
        for (int next = id + 1; next <= std::min(id + NEXT_STAGES_CHECKED, Const::MAX_STAGE);
             ++next) {
            // Asked before drawn[next], which would otherwise insert an empty stroke for a stage
            // that is not judged.
            if (!drawn.contains(next)) continue;
            const auto s = judges.Score(FingerAlong(drawn[next], FINGER_STEP, 0));
            if (s && *s >= threshold)
                report.Problem(stage + ": the solution of stage " + std::to_string(next) +
                                   " passes with " + Format(*s),
                               id);
        }
        // Of 60 ordinary strokes 59 must pass, as 58 give 0.967, below 0.98. Of 60 quick ones 54
        // are enough, exactly 0.9.
        if (o.Rate() < MIN_ORDINARY_ACCEPTANCE || q.Rate() < MIN_QUICK_ACCEPTANCE)
            report.Problem(stage + ": simulated players' strokes pass " + o.Percent() +
                               " (ordinary) and " + q.Percent() + " (quick)",
                           id);
        // Scribbles have no allowance: one pass in the 12 is a problem.
        const Tally scribbled = TryScribbles(source.icon, SCRIBBLE_TRIALS, score, threshold);
        if (scribbled.passed > 0) report.Problem(stage + ": a scribble passes", id);
        scribbles += scribbled;
        // Gesture pictures judge shape alone, so a look-alike line elsewhere may pass them.
        if (!picture.use_v4) continue;
        for (std::size_t k = 0; k < source.drawn.size(); ++k) {
            const Polyline& line = source.drawn[k];
            // Both directions are tried because a finger may follow the line from either end.
            for (const Polyline& path : {line, Reversed(line)}) {
                const auto s = judges.Score(FingerAlong(path, FINGER_STEP, 0));
                if (s && *s >= threshold)
                    report.Problem(
                        stage + ": tracing a line already drawn passes with " + Format(*s), id);
            }
            // The line's index k is the salt, so different lines get different random strokes. Of
            // the four traces of a line one may pass; two are a problem.
            const Tally traced =
                TryStrokes(source.icon, TrialKind::Trace, line, TRACE_TRIALS, score, threshold, k);
            if (traced.passed > MAX_TRACE_PASSES)
                report.Problem(stage + ": tracing a line already drawn passes " +
                                   std::to_string(traced.passed) + " times in " +
                                   std::to_string(traced.tried),
                               id);
            traces += traced;
        }
    }
    report.Note("judged " + std::to_string(judged) + " stages with the game's judges");
    // Adds to a copy, since ordinary[0] is still printed by itself below. The total weighs
    // strokes, not stages: it is passes over tries of both kinds.
    const Tally allOrdinary = Tally(ordinary[0]) += ordinary[1];
    const Tally allQuick = Tally(quick[0]) += quick[1];
    report.Note("simulated strokes accepted: ordinary " + allOrdinary.Percent() + " of " +
                std::to_string(allOrdinary.tried) + " (dot path " + ordinary[1].Percent() +
                ", gesture " + ordinary[0].Percent() + "; worst " + Format(worstOrdinary) + " on " +
                worstOrdinaryStage + "), quick " + allQuick.Percent() + " of " +
                std::to_string(allQuick.tried) + " (dot path " + quick[1].Percent() + ", gesture " +
                quick[0].Percent() + "; worst " + Format(worstQuick) + " on " + worstQuickStage +
                ")");
    report.Note("wrong strokes accepted: traces of drawn lines " + traces.Percent() + " of " +
                std::to_string(traces.tried) + ", scribbles " + scribbles.Percent() + " of " +
                std::to_string(scribbles.tried));
}

}  // namespace content
