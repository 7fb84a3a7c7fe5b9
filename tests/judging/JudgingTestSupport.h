#pragma once
// Shared pieces of the judging tests: a captured log, scratch asset and data folders, and an
// engine on a manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "judging/GameScreenLinks.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace judging_test {

using LogCapture = testing_support::LogCapture;

// Scratch folders under the system temp folder, removed afterwards.
class ScratchFolders {
public:
    ScratchFolders() {
        assets = root / "assets";
        persistent = root / "persistent";
        std::filesystem::create_directories(assets / "Resources" / "Gestures_V3");
        std::filesystem::create_directories(assets / "Resources" / "Gestures_V4");
        std::filesystem::create_directories(persistent);
        engine::Application::SetDataPath(assets);
        engine::Application::SetPersistentDataPath(persistent);
    }
    void WriteResource(const std::string& relative, const std::string& text) const {
        Write(assets / "Resources" / relative, text);
    }
    static void Write(const std::filesystem::path& path, const std::string& text) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

private:
    testing_support::TempDir m_dir;  // first: the paths below are made from it

public:
    const std::filesystem::path root = m_dir.path();
    std::filesystem::path assets, persistent;
};

// An engine over the scratch assets, stepped by hand.
struct ManualEngine {
    explicit ManualEngine(const ScratchFolders& folders) : engine(Config(folders, clock)) {}
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            clock.AdvanceSeconds(1.0 / 60);
            engine.Frame();
        }
    }
    static engine::EngineConfig Config(const ScratchFolders& folders, engine::ManualClock& clock) {
        engine::EngineConfig config;
        config.assetsRoot = folders.assets;
        config.clock = &clock;
        config.targetFrameRate = 0;
        return config;
    }
    engine::ManualClock clock;
    engine::Engine engine;
};

// A solution file: one `gesture` element per path.
inline std::string SolutionXml(const std::vector<std::vector<engine::Vec2>>& paths,
                               const std::string& name = "") {
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GestureLibrary>";
    for (const auto& path : paths) {
        xml += "<gesture name=\"" + name + "\">";
        for (engine::Vec2 p : path) {
            char buffer[96];
            std::snprintf(buffer, sizeof buffer, "<point x=\"%.9g\" y=\"%.9g\" />",
                          static_cast<double>(p.x), static_cast<double>(p.y));
            xml += buffer;
        }
        xml += "</gesture>";
    }
    return xml + "</GestureLibrary>";
}

// Points evenly spaced along a straight line from a to b, both ends included.
inline std::vector<engine::Vec2> Line(engine::Vec2 a, engine::Vec2 b, int count) {
    std::vector<engine::Vec2> points;
    for (int i = 0; i < count; ++i) {
        float t = static_cast<float>(i) / static_cast<float>(count - 1);
        points.push_back(a + (b - a) * t);
    }
    return points;
}

}  // namespace judging_test
