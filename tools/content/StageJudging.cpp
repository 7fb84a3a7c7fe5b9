/*
 * Runs the game's own judges without a screen and feeds them simulated strokes, stage by stage, to
 * see what they accept and reject. A small engine with a hand-driven clock hosts the dot-path
 * judge, while gesture pictures go through the gesture library directly. Each stage's picture is
 * loaded first, and every score after that refers to the picture loaded last. Passes are counted
 * in tallies: some are held to limits per stage, and the sums over all stages go out as notes at
 * the end.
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
#include "judging/GestureRecognizerInGame.h"
#include "judging/MissingPartFile.h"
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

std::string Format(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

LimitRect LimitOf(const PictureData& p) {
    return {p.bound_x, p.bound_y, p.bound_width, p.bound_height};
}

// Drives the game's judges with simulated fingers.
class Judges {
public:
    // The data paths are set before the engine is built, and the DrawDot template is registered
    // before any picture is loaded, since loading a dot-path picture makes the judge set up its
    // dots. The judge reports its score through an event, which the callback stores in m_lastScore
    // for Score to read.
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
        // The engine goes first, so nothing in it can still be using the scratch folder when that
        // is deleted. The error code keeps a failed removal from throwing out of the destructor.
        m_engine.reset();
        engine::Log::SetEchoToStderr(true);
        std::error_code ec;
        fs::remove_all(m_persistent, ec);
    }

    // Loads a picture's judge; false when it has nothing to judge with.
    bool Load(const PictureData& picture) {
        m_picture = picture;
        // Drops the previous picture's library, so a dot-path picture leaves none behind. Score
        // chooses its branch by the same use_v4 flag and therefore never touches the empty
        // pointer.
        m_gestures.reset();
        if (picture.use_v4) {
            m_dotJudge->Setup(picture);
            Step();
            return !m_dotJudge->dotsInStage.empty();
        }
        m_gestures = std::make_unique<GestureLibrary>(picture.name, true);
        // As the game's gesture judge reads it: lifted like the picture.
        m_part = MissingPartFile::Load(picture.name);
        // The missing part is optional: without its file the gesture judge gets a null part in
        // Score. The lift matches the one Score adds to the finger's points, so both are in the
        // same space.
        if (m_part)
            for (engine::Vec2& p : *m_part) p.y += L::PICTURE_LIFT_Y;
        return !m_gestures->Library().empty();
    }

    // The score the loaded judge gives a finger moving through these unlifted world points;
    // nullopt when the judge raises no result (a gesture of too few points).
    std::optional<double> Score(const Polyline& finger) {
        if (finger.empty()) return std::nullopt;
        if (m_picture.use_v4) {
            auto lifted = [](P2 p) {
                return engine::Vec3{static_cast<float>(p.x),
                                    static_cast<float>(p.y + L::PICTURE_LIFT_Y), 0};
            };
            // Plays one whole stroke as touch events: begin at the first point, then every point,
            // the first included, then the verdict. No frame runs in between, so the score has to
            // arrive through the event during JudgeScore itself.
            m_dotJudge->OnDrawBegin(nullptr, lifted(finger.front()));
            for (P2 p : finger) m_dotJudge->CheckDrawCorrect(nullptr, lifted(p));
            // Cleared just before judging, so a stroke for which no score is raised reads as -1
            // and not as the score of the stroke before it.
            m_lastScore = -1;
            m_dotJudge->JudgeScore(nullptr);
            return m_lastScore;
        }
        Polyline lifted;
        for (P2 p : finger) lifted.push_back({p.x, p.y + L::PICTURE_LIFT_Y});
        const Polyline kept = GesturePointsOf(lifted, LimitOf(m_picture));
        // Counted after the points were filtered, so a long finger path can still fall short: 10
        // kept points give no result, 11 are judged.
        if (kept.size() <= 10) return std::nullopt;  // the judge's minimumPointsToRecognize
        std::vector<engine::Vec2> points, world;
        for (P2 p : kept) {
            points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
            // The world points are made from the kept points, not from the raw finger path, so
            // both lists have the same length and order. This has to happen before the points are
            // moved into the gesture below.
            const P2 w = GesturePointToWorld(p);
            world.push_back({static_cast<float>(w.x), static_cast<float>(w.y)});
        }
        const Gesture stroke(std::move(points), std::string());
        const Gesture* recognized = nullptr;
        return JudgeGesture(stroke, m_gestures->Library(), false, m_part ? &*m_part : nullptr,
                            world, recognized)
            .Score;
    }

private:
    static fs::path MakeScratch() {
        // mkdtemp fills in the X's inside this string and creates the folder, so the pattern
        // itself holds the final path afterwards.
        std::string pattern = (fs::temp_directory_path() / "quillora-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return fs::temp_directory_path() / "quillora-content";
        return pattern;
    }
    void Step() {
        // Time moves only here, by a sixtieth of a second per frame, so results do not depend on
        // how fast the machine runs.
        m_clock.AdvanceSeconds(1.0 / 60);
        m_engine->Frame();
    }

    fs::path m_persistent;
    // Declared before the engine, which holds a pointer to it, so that the clock is destroyed
    // after the engine.
    engine::ManualClock m_clock;
    std::unique_ptr<engine::Engine> m_engine;
    // Owned by the engine's world and valid only as long as m_engine lives.
    DrawDotStageSetup* m_dotJudge = nullptr;
    std::unique_ptr<GestureLibrary> m_gestures;
    std::optional<std::vector<engine::Vec2>> m_part;
    PictureData m_picture;
    double m_lastScore = -1;
};

// A problem when a kind of wrong stroke passes more often than it may.
void ReportPasses(CheckReport& report, const std::string& stage, const char* what,
                  const Tally& tally, int most, int id) {
    if (tally.passed > most)
        report.Problem(stage + ": " + what + " " + std::to_string(tally.passed) + " times in " +
                           std::to_string(tally.tried),
                       id);
}

}  // namespace

void JudgeAllStages(const fs::path& assets, const std::map<int, std::string>& stageById,
                    const std::map<std::string, PictureData>& pictureByName,
                    const std::map<std::string, SolutionFile>& solutions,
                    const std::map<std::string, PictureSource>& sources, CheckReport& report) {
    // Each stage's solution as a finger would draw it, in unlifted world units: the missing
    // stroke where the picture lacks it.
    std::map<int, Polyline> drawn;
    // A stage gets an entry only if its picture, its solution file and its source are all known.
    // The loops below skip stages without an entry, which is why their lookups with at() cannot
    // throw.
    for (const auto& [id, name] : stageById) {
        auto source = sources.find(name);
        if (pictureByName.contains(name) && solutions.contains(name) && source != sources.end())
            drawn[id] = source->second.missing;
    }

    Judges judges(assets);
    int judged = 0;
    // [0] gesture, [1] dot-path pictures
    Tally careful[2], ordinary[2], quick[2], traces, scribbles, beside, lines, others, taps;
    // Both start at 1 and are replaced only by a strictly lower rate, so the first of several
    // equally bad stages is the one named, and no stage is named while every rate is 1.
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
        // Bound to the shared judges, so it scores against the picture loaded just above and is
        // only meaningful until the next Load.
        const StrokeScore score = [&](const Polyline& finger) { return judges.Score(finger); };
        for (const auto& [what, path] :
             {std::pair{"its solution", own},
              std::pair{"its solution drawn backwards", Reversed(own)}}) {
            const auto s = judges.Score(FingerAlong(path, FINGER_STEP, 0));
            // No result counts as a failure here, while a score equal to the threshold passes:
            // with 0.8 required, 0.8 is accepted and 0.799 is reported. The wrong-stroke checks
            // below read it the other way round, so there no result is a correct rejection.
            if (!s || *s < threshold)
                report.Problem(stage + ": " + what + " scores " +
                                   (s ? Format(*s) : std::string("nothing")) + " of " +
                                   Format(threshold),
                               id);
        }
        const Tally c =
            TryStrokes(source.emoji, TrialKind::Careful, own, CAREFUL_TRIALS, score, threshold);
        const Tally o =
            TryStrokes(source.emoji, TrialKind::Ordinary, own, ORDINARY_TRIALS, score, threshold);
        const Tally q =
            TryStrokes(source.emoji, TrialKind::Quick, own, QUICK_TRIALS, score, threshold);
        // The use_v4 flag serves as the index: false adds to slot 0, gesture, and true to slot 1,
        // dot path.
        careful[picture.use_v4] += c, ordinary[picture.use_v4] += o, quick[picture.use_v4] += q;
        if (o.Rate() < worstOrdinary) worstOrdinary = o.Rate(), worstOrdinaryStage = stage;
        if (q.Rate() < worstQuick) worstQuick = q.Rate(), worstQuickStage = stage;

        // These exact lines get no tolerance: one that reaches the threshold is a problem, unlike
        // the random lines further down.
        for (const Polyline& line : StraightStrokesAcross()) {
            const auto s = judges.Score(FingerAlong(line, FINGER_STEP, 0));
            if (s && *s >= threshold)
                report.Problem(
                    stage + ": a straight stroke across the picture passes with " + Format(*s), id);
        }
        // The window shrinks towards the end of the game: two stages before the last only two are
        // tried, and the last stage tries none. Two stages this close that share a missing line
        // are reported as well, if that line passes.
        for (int next = id + 1; next <= std::min(id + NEXT_STAGES_CHECKED, Const::MAX_STAGE);
             ++next) {
            if (!drawn.contains(next)) continue;
            const auto s = judges.Score(FingerAlong(drawn[next], FINGER_STEP, 0));
            if (s && *s >= threshold)
                report.Problem(stage + ": the solution of stage " + std::to_string(next) +
                                   " passes with " + Format(*s),
                               id);
        }
        // Careful strokes are held to the same minimum as ordinary ones; only quick strokes have
        // their own. One problem lists all three rates, whichever of them fell short.
        if (c.Rate() < MIN_ORDINARY_ACCEPTANCE || o.Rate() < MIN_ORDINARY_ACCEPTANCE ||
            q.Rate() < MIN_QUICK_ACCEPTANCE)
            report.Problem(stage + ": simulated players' strokes pass " + c.Percent() +
                               " (careful), " + o.Percent() + " (ordinary) and " + q.Percent() +
                               " (quick)",
                           id);
        // Scribbles and taps may not pass even once, whereas the part drawn beside its place and
        // other stages' parts are allowed a few passes before they count as a problem.
        const Tally scribbled = TryScribbles(source.emoji, SCRIBBLE_TRIALS, score, threshold);
        if (scribbled.passed > 0) report.Problem(stage + ": a scribble passes", id);
        scribbles += scribbled;
        const Tally tapped = TryTaps(own, score, threshold);
        if (tapped.passed > 0) report.Problem(stage + ": a tap passes", id);
        taps += tapped;
        const Tally besides = TryBeside(source.emoji, own, BESIDE_TRIALS, score, threshold);
        ReportPasses(report, stage, "its part drawn beside it passes", besides, MAX_WRONG_PASSES,
                     id);
        beside += besides;
        // Only counted for the closing note; no stage is reported for a random line that passes.
        lines += TryRandomLines(source.emoji, RANDOM_LINE_TRIALS, score, threshold);
        // Other stages' parts, drawn where they belong, chosen by the picture's own seed.
        FingerRandom pick(SeedOf(source.emoji, static_cast<std::uint64_t>(TrialKind::OtherStage)));
        Tally other;
        for (int k = 0; k < OTHER_STAGE_TRIALS; ++k) {
            // Truncation plus one turns a draw below 1 into a stage number from 1 up to the last:
            // with 100 stages, 0.257 gives 25 and then stage 26.
            const int from = 1 + static_cast<int>(pick.Uniform() * Const::MAX_STAGE);
            // A draw that hits the stage itself or one without a solution is skipped and not drawn
            // again, so fewer strokes than OTHER_STAGE_TRIALS may be tried.
            if (from != id && drawn.contains(from))
                other += TryStrokes(source.emoji, TrialKind::OtherStage, drawn[from], 1, score,
                                    threshold, static_cast<std::uint64_t>(from));
        }
        ReportPasses(report, stage, "other stages' parts pass", other, MAX_WRONG_PASSES, id);
        others += other;
        // Gesture pictures judge shape alone, so a look-alike line elsewhere may pass them.
        if (!picture.use_v4) continue;
        // Reached by dot-path pictures only, because the continue above ends the stage for gesture
        // pictures. A check meant for both kinds has to come before it.
        for (std::size_t k = 0; k < source.drawn.size(); ++k) {
            const Polyline& line = source.drawn[k];
            // The exact line must fail in both directions, without exception; the simulated traces
            // after it may pass up to MAX_TRACE_PASSES times for each drawn line.
            for (const Polyline& path : {line, Reversed(line)}) {
                const auto s = judges.Score(FingerAlong(path, FINGER_STEP, 0));
                if (s && *s >= threshold)
                    report.Problem(
                        stage + ": tracing a line already drawn passes with " + Format(*s), id);
            }
            const Tally traced =
                TryStrokes(source.emoji, TrialKind::Trace, line, TRACE_TRIALS, score, threshold, k);
            ReportPasses(report, stage, "tracing a line already drawn passes", traced,
                         MAX_TRACE_PASSES, id);
            traces += traced;
        }
    }
    // Counts only stages whose judge loaded a solution, so a number below the stage count shows
    // that some were left out.
    report.Note("judged " + std::to_string(judged) + " stages with the game's judges");
    const auto split = [](const char* what, const Tally(&t)[2]) {
        // Adds into a copy, which leaves the gesture tally unchanged for its own percentage in the
        // same text.
        const Tally all = Tally(t[0]) += t[1];
        return std::string(what) + " " + all.Percent() + " of " + std::to_string(all.tried) +
               " (dot path " + t[1].Percent() + ", gesture " + t[0].Percent() + ")";
    };
    report.Note("simulated strokes accepted: " + split("careful", careful) + ", " +
                split("ordinary", ordinary) + ", " + split("quick", quick) + "; worst ordinary " +
                Format(worstOrdinary) + " on " + worstOrdinaryStage + ", worst quick " +
                Format(worstQuick) + " on " + worstQuickStage);
    const auto counted = [](const char* what, const Tally& t) {
        return std::string(what) + " " + t.Percent() + " of " + std::to_string(t.tried);
    };
    report.Note("wrong strokes accepted: " + counted("traces of drawn lines", traces) + ", " +
                counted("scribbles", scribbles) + ", " + counted("random lines", lines) + ", " +
                counted("other stages' parts", others) + ", " +
                counted("the part drawn beside it", beside) + ", " + counted("taps", taps));
}

}  // namespace content
