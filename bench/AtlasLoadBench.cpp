// One group's stage atlas: read and decoded on the engine's asset workers (the path every
// picture takes through the resource cache), the decoding alone, and what the loaded atlas
// holds in memory.
#include <benchmark/benchmark.h>

#include <malloc.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "app/FixtureAtlas.h"
#include "pictures/AssetRequest.h"
#include "platform/backends/sdl/SdlServices.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageDecoder.h"

namespace {

// One of the largest shipped atlases: ten pictures, twenty sprites.
constexpr const char* GROUP = "RIDE";

// The shipped atlas, or a generated one of the same shape when the content is not built.
std::filesystem::path AssetsRoot() {
    const auto shipped = engine::Application::DataPath();
    if (std::filesystem::exists(shipped / "Resources" / "StageAtlas" /
                                (std::string(GROUP) + ".json")))
        return shipped;
    static const auto generated = [] {
        const auto root = std::filesystem::temp_directory_path() / "quillora-bench-assets";
        std::vector<std::string> pictures;
        for (int i = 1; i <= 16; ++i)
            pictures.push_back(std::string(GROUP) + "_" + std::to_string(i));
        app::WriteFixtureAtlas(root / "Resources" / "StageAtlas", GROUP, pictures, 450);
        return root;
    }();
    return generated;
}

// After handing freed memory back to the system, so buffers the decoder dropped (kept by the
// allocator otherwise) do not count as the atlas's.
std::size_t ResidentBytes() {
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

// The image decoders and an engine on the manual clock whose assets are the atlas's.
struct AtlasRun {
    backends::SdlServices decoders;
    engine::ManualClock clock;
    engine::Engine engine{Config()};

    engine::EngineConfig Config() {
        engine::EngineConfig config;
        config.clock = &clock;
        config.assetsRoot = AssetsRoot();
        return config;
    }
};

std::shared_ptr<render::SpriteAtlas> LoadOnce(engine::Engine& engine) {
    auto request = AssetRequest::LoadResource(engine, std::string("StageAtlas/") + GROUP);
    while (!request->isDone()) {
        if (engine.mainThread().Drain() == 0) std::this_thread::yield();
    }
    return AtlasOf(request->asset());
}

void BM_LoadGroupAtlas(benchmark::State& state) {
    AtlasRun run;
    engine::Engine& engine = run.engine;
    std::shared_ptr<render::SpriteAtlas> atlas;
    for (auto _ : state) {
        atlas = LoadOnce(engine);
        if (!atlas) {
            state.SkipWithError("the atlas did not load");
            return;
        }
        benchmark::DoNotOptimize(atlas);
    }
    const render::Texture& texture = *atlas->texture();
    state.counters["width"] = texture.width;
    state.counters["height"] = texture.height;
    state.counters["sprites"] = atlas->spriteCount();
}
BENCHMARK(BM_LoadGroupAtlas)->Unit(benchmark::kMillisecond)->UseRealTime();

// The decoding alone: the game's (0), and SDL_image's with its conversion to RGBA (1), the
// path the game took before it decoded PNG files itself.
void BM_DecodeGroupAtlasPng(benchmark::State& state) {
    backends::SdlServices decoders;
    std::ifstream in(AssetsRoot() / "Resources" / "StageAtlas" / (std::string(GROUP) + ".png"),
                     std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    const bool sdlImage = state.range(0) == 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(sdlImage ? backends::DecodeWithSdlImage(bytes, GROUP)
                                          : render::DecodeImage(bytes, GROUP));
    state.counters["png_bytes"] = static_cast<double>(bytes.size());
    state.SetLabel(sdlImage ? "SDL_image" : "game");
}
BENCHMARK(BM_DecodeGroupAtlasPng)
    ->ArgName("sdl_image")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

// Memory: the decoded pixels the atlas keeps, and how much the process grows while it is held,
// with the allocator's default settings (0) and with a fixed mmap threshold (1). Textures map
// their pixels on their own (render/PixelAllocator.h), so the two should agree.
void BM_LoadedAtlasMemory(benchmark::State& state) {
    AtlasRun run;
    engine::Engine& engine = run.engine;
    // Argument 1: large blocks always mapped on their own, so a freed decode buffer goes back
    // to the system at once (glibc otherwise raises its threshold after the first free and keeps
    // such buffers in the worker's arena). Set for the rest of the process, so it runs last.
    if (state.range(0) == 1) mallopt(M_MMAP_THRESHOLD, 1 << 20);
    LoadOnce(engine);  // the decoder's own first-use allocations are not the atlas's
    double pixels = 0, grown = 0;
    for (auto _ : state) {
        const std::size_t before = ResidentBytes();
        auto atlas = LoadOnce(engine);
        const std::size_t after = ResidentBytes();
        pixels = static_cast<double>(atlas->texture()->pixelBytes());
        grown = static_cast<double>(after > before ? after - before : 0);
        benchmark::DoNotOptimize(atlas);
    }
    state.counters["pixel_bytes"] =
        benchmark::Counter(pixels, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
    state.counters["rss_growth"] =
        benchmark::Counter(grown, benchmark::Counter::kDefaults, benchmark::Counter::kIs1024);
}
BENCHMARK(BM_LoadedAtlasMemory)
    ->ArgName("fixed_mmap_threshold")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseRealTime();

}  // namespace
