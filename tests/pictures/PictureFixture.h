#pragma once
// Picture loading on the headless engine: fixture atlases written into the run's own assets
// folder, PNG decoding through SDL_image, the picture caches emptied between tests, and frames
// stepped (with the manual clock moving one 60 Hz frame each) until the workers have answered.
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/FixtureAtlas.h"
#include "pictures/AddressablePreloader.h"
#include "pictures/PictureTemplates.h"
#include "pictures/ResourcesPreloader.h"
#include "platform/backends/sdl/SdlServices.h"
#include "platform/engine/Time.h"
#include "platform/services/ServiceRun.h"

class PictureTest : public ServiceRun {
protected:
    static constexpr int PICTURE_SIZE = 8;

    void SetUp() override {
        decoders = std::make_unique<backends::SdlServices>();
        assets = dataDir / "assets";
        std::filesystem::create_directories(assets / "Resources" / "StageAtlas");
        engineRun->resources().SetRoot(assets / "Resources");
        engineRun->assets().SetRoot(assets);
        RegisterPictureTemplates(*engineRun);
    }
    void TearDown() override {
        StopEngine();
        decoders.reset();
    }

    // StageAtlas/GROUP with a puzzle and a solution sprite per picture.
    void WriteAtlas(const std::string& group, const std::vector<std::string>& pictures) {
        ASSERT_TRUE(app::WriteFixtureAtlas(assets / "Resources" / "StageAtlas", group, pictures,
                                           PICTURE_SIZE));
    }

    // One frame of 1/60 s.
    void Frame() {
        clock.Advance(engine::NANOS_PER_SECOND / 60);
        engineRun->Frame();
    }
    // Frames until `done` holds; false after 5 s of wall-clock time.
    bool FramesUntil(const std::function<bool()>& done) {
        return testing_support::PumpUntil(done, [this] { Frame(); });
    }

    engine::Component& Host() {
        if (!m_host) m_host = &CreateObject("Host").AddComponent<engine::Component>();
        return *m_host;
    }

    std::filesystem::path assets;
    std::unique_ptr<backends::SdlServices> decoders;

private:
    engine::Component* m_host = nullptr;
};
