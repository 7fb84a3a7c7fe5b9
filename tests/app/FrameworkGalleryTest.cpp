#include "app/FrameworkGallery.h"

#include <gtest/gtest.h>

#include "app/GameScenes.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/backends/sdl/SdlServices.h"
#include "support/EngineFixture.h"
#include "support/PumpUntil.h"
#include "view/Manager.h"

namespace {

// The gallery's own tour: every transition opens, is closed by the back key, and the second
// screen is loaded with the fade, from the gallery and from a popup, without an error.
// The picture is decoded as in the game; the decoders outlive the engine's asset workers.
struct WithDecoders {
    backends::SdlServices decoders;
};

class FrameworkGalleryTest : public WithDecoders, public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine.SetBackend(&backend);
        app::RegisterGameScenes(engine);
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine.SetBackend(nullptr);
    }
    backends::HeadlessBackend backend;
};

TEST_F(FrameworkGalleryTest, TourVisitsEveryTransitionWithoutAnError) {
    engine.scenes().LoadSceneAsync(app::FRAMEWORKGALLERY_TOUR_SCENE_NAME);
    ASSERT_TRUE(
        testing_support::PumpUntil([this] { return log.Contains("FrameworkGallery tour: done"); },
                                   [this] { Step(); }, std::chrono::seconds(60)));
    for (const char* kind : {"None", "Fade", "Scale", "SlideFromBottom", "SlideFromTop",
                             "SlideFromLeft", "SlideFromRight", "Legacy"}) {
        // The Scale popup opens a second time over the second screen, which a Load then
        // replaces without OnHidden.
        const int opened = std::string(kind) == "Scale" ? 2 : 1;
        EXPECT_EQ(log.Count(std::string("FrameworkGallery: ") + kind + " popup OnShown"), opened)
            << kind;
        EXPECT_EQ(log.Count(std::string("FrameworkGallery: ") + kind + " popup OnHidden"), 1)
            << kind;
    }
    EXPECT_TRUE(log.Contains("FrameworkGallery: second screen OnShown"));
    EXPECT_TRUE(log.Errors().empty()) << testing::PrintToString(log.Errors());
    EXPECT_EQ(Manager::stackCount(), 1);
}

}  // namespace
