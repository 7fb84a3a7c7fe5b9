// The judges' per-frame and per-stroke costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>

#include "judging/DrawDotStageSetup.h"
#include "judging/GameScreenLinks.h"
#include "judging/Gesture.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

using engine::Vec2;
using engine::Vec3;

// An engine over a scratch asset folder holding one v4 solution, with a dot judge set up on it.
class DotJudgeRig {
public:
    // Builds the judge's input from the outside in: the path is written as a gesture file, the
    // engine is pointed at the folder, and Setup then finds the solution by the name "bench".
    explicit DotJudgeRig(const std::vector<Vec2>& path) {
        engine::Log::SetEchoToStderr(false);
        m_root = std::filesystem::temp_directory_path() /
                 ("quillora-bench-" + std::to_string(std::random_device{}()));
        std::filesystem::create_directories(m_root / "assets/Resources/Gestures_V4");
        engine::Application::SetPersistentDataPath(m_root / "persistent");
        std::ofstream xml(m_root / "assets/Resources/Gestures_V4/bench.xml");
        xml << "<lib><gesture name=\"\">";
        for (Vec2 p : path) xml << "<point x=\"" << p.x << "\" y=\"" << p.y << "\"/>";
        xml << "</gesture></lib>";
        // Closing flushes the stream; without it Setup could read a file that is still cut short.
        xml.close();

        engine::EngineConfig config;
        config.assetsRoot = m_root / "assets";
        config.clock = &m_clock;
        config.targetFrameRate = 0;
        m_engine = std::make_unique<engine::Engine>(config);
        // The scratch folder holds nothing but the solution, so the "DrawDot" template is built in
        // code, and registered before Setup runs.
        m_engine->resources().RegisterTemplate(
            "DrawDot", [](engine::GameObject& root) { DrawDot::BuildTemplate(root); });
        judge = &m_engine->world().CreateObject("judge").AddComponent<DrawDotStageSetup>();
        judge->Setup({.name = "bench", .use_v4 = true});
        // The message line is the game screen's business; measure the test itself.
        GameScreen().setMessage = [](const std::string&) {};
    }
    // The screen links are global and would outlive the rig, so they are reset. The engine goes
    // before its asset folder, and the error_code overload keeps a failed removal from throwing
    // out of a destructor.
    ~DotJudgeRig() {
        GameScreen() = {};
        m_engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
        engine::Log::SetEchoToStderr(true);
    }

    // Owned by the engine's world, so it is valid only while m_engine lives.
    DrawDotStageSetup* judge = nullptr;

private:
    std::filesystem::path m_root;
    // Declared before the engine, which is given its address: members are destroyed in reverse
    // order, so the clock outlives its user.
    engine::ManualClock m_clock;
    std::unique_ptr<engine::Engine> m_engine;
};

// Spaces the points evenly in x and centres them, while y is the sine of the x before centring.
// Wave(8, 60) steps by 8/59, about 0.136, from (-4, 0) to about (4, 0.99). The division by points
// - 1 needs at least two points.
std::vector<Vec2> Wave(float length, int points) {
    std::vector<Vec2> path;
    for (int i = 0; i < points; ++i) {
        float x = length * static_cast<float>(i) / static_cast<float>(points - 1);
        path.push_back({x - length / 2, std::sin(x)});
    }
    return path;
}

// The probe lies about 0.36 units from the first dot: the length of (0.3, 0.2).
void BM_CorridorNearStartOf60DotPath(benchmark::State& state) {
    DotJudgeRig rig(Wave(8, 60));
    const Vec3 nearStart =
        rig.judge->dotsInStage.front()->transform().position() + Vec3{0.3f, 0.2f, 0};
    for (auto _ : state) benchmark::DoNotOptimize(rig.judge->CheckDrawMarchLine(nearStart));
}
BENCHMARK(BM_CorridorNearStartOf60DotPath);

// The nearest end of the path, (5, 0), is about 138 units from the probe.
void BM_CorridorFarOutside10UnitPath(benchmark::State& state) {
    DotJudgeRig rig({{-5, 0}, {5, 0}});
    const Vec3 far{100, 100, 0};
    for (auto _ : state) benchmark::DoNotOptimize(rig.judge->CheckDrawMarchLine(far));
}
BENCHMARK(BM_CorridorFarOutside10UnitPath);

void BM_JudgeScore(benchmark::State& state) {
    DotJudgeRig rig(Wave(8, 60));
    float last = 0;
    // The handler carries the score out into a local, which gives the loop a value to keep alive.
    rig.judge->onDrawScore.Add([&](float s) { last = s; });
    for (auto _ : state) {
        rig.judge->JudgeScore(nullptr);
        benchmark::DoNotOptimize(last);
    }
}
BENCHMARK(BM_JudgeScore);

// A random walk with steps of 6 that turns by at most 0.4 radians at a time. The start (200, 300)
// is not itself stored, since the position moves before it is pushed. A fixed seed repeats the
// same stroke from run to run.
std::vector<Vec2> Scribble(int points, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> turn(-0.4f, 0.4f);
    std::vector<Vec2> stroke;
    Vec2 p{200, 300};
    float heading = 0;
    for (int i = 0; i < points; ++i) {
        heading += turn(random);
        p += Vec2{std::cos(heading), std::sin(heading)} * 6.0f;
        stroke.push_back(p);
    }
    return stroke;
}

void BM_Normalise200PointStroke(benchmark::State& state) {
    const auto stroke = Scribble(200, 7);
    for (auto _ : state) {
        // Built inside the loop because construction is what is being timed.
        Gesture g(stroke, "");
        benchmark::DoNotOptimize(g.Vector.data());
    }
}
BENCHMARK(BM_Normalise200PointStroke);

void BM_RecognizeAgainst16Templates(benchmark::State& state) {
    const bool protractor = state.range(0) != 0;
    std::vector<Gesture> templates;
    // Seeds 100 to 115 give sixteen different templates, none sharing the stroke's seed 55. They
    // are built before the loop, so the timing covers Recognize alone.
    for (unsigned i = 0; i < 16; ++i) templates.emplace_back(Scribble(60, 100 + i), "t");
    const Gesture stroke(Scribble(80, 55), "");
    for (auto _ : state) {
        const Gesture* matched = nullptr;
        benchmark::DoNotOptimize(stroke.Recognize(templates, matched, protractor));
    }
    state.SetLabel(protractor ? "Protractor" : "$1");
}
BENCHMARK(BM_RecognizeAgainst16Templates)->Arg(0)->Arg(1);

}  // namespace
