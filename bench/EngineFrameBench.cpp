/*
 * Times whole engine frames over a thousand objects, where the hooks themselves do little and
 * dispatch weighs heavily. Two of the three components on an object override per-frame hooks; the
 * third overrides none.
 */
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"

namespace {

// A component with a little real work per frame, so the figure includes the hook dispatch.
class Spinner : public engine::Component {
protected:
    void Update() override {
        auto& t = transform();
        t.SetLocalPosition(t.localPosition() + engine::Vec3{0.001f, 0, 0});
    }
};
class Counter : public engine::Component {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
    void LateUpdate() override { benchmark::DoNotOptimize(frames); }
};
class Idle : public engine::Component {};

void BM_FrameWith1000Objects(benchmark::State& state) {
    engine::ManualClock clock;
    engine::EngineConfig config;
    config.clock = &clock;
    engine::Engine engine(config);
    for (int i = 0; i < 1000; ++i) {
        auto& object = engine.world().CreateObject("object " + std::to_string(i));
        object.AddComponent<Spinner>();
        object.AddComponent<Counter>();
        object.AddComponent<Idle>();
    }
    // Kept out of the timed loop so start-up work does not count. The manual clock stands still
    // throughout.
    engine.Frame();  // starts
    for (auto _ : state) engine.Frame();
}
BENCHMARK(BM_FrameWith1000Objects)->Unit(benchmark::kMicrosecond);

}  // namespace
