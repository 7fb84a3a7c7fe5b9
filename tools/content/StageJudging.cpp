#include "StageJudging.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "ContentPlan.h"
#include "JudgeModel.h"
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
        m_engine.reset();
        engine::Log::SetEchoToStderr(true);
        std::error_code ec;
        fs::remove_all(m_persistent, ec);
    }

    // Loads a picture's judge; false when it has nothing to judge with.
    bool Load(const PictureData& picture) {
        m_picture = picture;
        m_gestures.reset();
        if (picture.use_v4) {
            m_dotJudge->Setup(picture);
            Step();
            return !m_dotJudge->dotsInStage.empty();
        }
        m_gestures = std::make_unique<GestureLibrary>(picture.name, true);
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
            m_dotJudge->OnDrawBegin(nullptr, lifted(finger.front()));
            for (P2 p : finger) m_dotJudge->CheckDrawCorrect(nullptr, lifted(p));
            m_lastScore = -1;
            m_dotJudge->JudgeScore(nullptr);
            return m_lastScore;
        }
        Polyline lifted;
        for (P2 p : finger) lifted.push_back({p.x, p.y + L::PICTURE_LIFT_Y});
        const Polyline kept = GesturePointsOf(lifted, LimitOf(m_picture));
        if (kept.size() <= 10) return std::nullopt;  // the judge's minimumPointsToRecognize
        std::vector<engine::Vec2> points;
        for (P2 p : kept) points.push_back({static_cast<float>(p.x), static_cast<float>(p.y)});
        const Gesture stroke(std::move(points), std::string());
        return stroke.Recognize(*m_gestures, false).Score;
    }

private:
    static fs::path MakeScratch() {
        std::string pattern = (fs::temp_directory_path() / "quillora-content-XXXXXX").string();
        if (!mkdtemp(pattern.data())) return fs::temp_directory_path() / "quillora-content";
        return pattern;
    }
    void Step() {
        m_clock.AdvanceSeconds(1.0 / 60);
        m_engine->Frame();
    }

    fs::path m_persistent;
    engine::ManualClock m_clock;
    std::unique_ptr<engine::Engine> m_engine;
    DrawDotStageSetup* m_dotJudge = nullptr;
    std::unique_ptr<GestureLibrary> m_gestures;
    PictureData m_picture;
    double m_lastScore = -1;
};

Polyline Reversed(Polyline line) {
    std::reverse(line.begin(), line.end());
    return line;
}

}  // namespace

void JudgeAllStages(const fs::path& assets, const std::map<int, std::string>& stageById,
                    const std::map<std::string, PictureData>& pictureByName,
                    const std::map<std::string, SolutionFile>& solutions, CheckReport& report) {
    // Each stage's solution as a finger would draw it, in unlifted world units.
    std::map<int, Polyline> drawn;
    for (const auto& [id, name] : stageById) {
        auto picture = pictureByName.find(name);
        auto solution = solutions.find(name);
        if (picture == pictureByName.end() || solution == solutions.end() ||
            solution->second.gestures.empty())
            continue;
        const Polyline& first = solution->second.gestures.front();
        drawn[id] =
            picture->second.use_v4 ? first : TemplateInLimit(first, LimitOf(picture->second));
    }

    Judges judges(assets);
    int judged = 0;
    for (const auto& [id, name] : stageById) {
        if (!drawn.contains(id)) continue;
        const PictureData& picture = pictureByName.at(name);
        const std::string stage = "stage " + std::to_string(id) + " (" + name + ")";
        if (!judges.Load(picture)) {
            report.Problem(stage + ": its judge loaded no solution", id);
            continue;
        }
        ++judged;
        const double threshold = picture.ScoreRequired();
        const Polyline& own = drawn[id];
        const double wobble = picture.use_v4 ? 0.3 * picture.bound_width : 0.08;
        struct Try {
            const char* what;
            Polyline finger;
        };
        for (const Try& t :
             {Try{"its solution", FingerAlong(own, FINGER_STEP, 0)},
              Try{"its solution drawn backwards", FingerAlong(Reversed(own), FINGER_STEP, 0)},
              Try{"its solution drawn by an unsteady hand",
                  FingerAlong(own, FINGER_STEP, wobble)}}) {
            const auto score = judges.Score(t.finger);
            if (!score || *score < threshold)
                report.Problem(stage + ": " + t.what + " scores " +
                                   (score ? Format(*score) : std::string("nothing")) + " of " +
                                   Format(threshold),
                               id);
        }
        for (const Polyline& line : StraightStrokesAcross()) {
            const auto score = judges.Score(FingerAlong(line, FINGER_STEP, 0));
            if (score && *score >= threshold)
                report.Problem(
                    stage + ": a straight stroke across the picture passes with " + Format(*score),
                    id);
        }
        for (int next = id + 1; next <= std::min(id + NEXT_STAGES_CHECKED, Const::MAX_STAGE);
             ++next) {
            if (!drawn.contains(next)) continue;
            const auto score = judges.Score(FingerAlong(drawn[next], FINGER_STEP, 0));
            if (score && *score >= threshold)
                report.Problem(stage + ": the solution of stage " + std::to_string(next) +
                                   " passes with " + Format(*score),
                               id);
        }
    }
    report.Note("judged " + std::to_string(judged) + " stages with the game's judges");
}

}  // namespace content
