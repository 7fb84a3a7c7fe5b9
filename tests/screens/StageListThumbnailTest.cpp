#include "screens/StageListThumbnailController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "MenuScreenFixture.h"
#include "app/GameScenes.h"
#include "authoring/LevelMakerController.h"
#include "data/Const.h"
#include "pictures/ResourcesPreloader.h"
#include "platform/engine/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/ShippedContent.h"

namespace {

using screens_test::MenuScreenTest;

// Stands in for the level maker: keeps the argument it was opened with.
class LevelMakerStandIn : public Controller {
public:
    // Static, so the test can read it without looking up the component that the scene's factory
    // made.
    static inline std::any given;
    std::string SceneName() const override { return LevelMakerController::LEVELMAKER_SCENE_NAME; }
    void OnActive(const std::any& data) override { given = data; }
};

class StageListTest : public MenuScreenTest {
protected:
    StageListTest() { engine::Application::OverrideDevelopmentBuild(true); }

    std::vector<StageThumbnailItem*> Entries() {
        auto entries = engineRun->world().FindObjectsOfType<StageThumbnailItem>(true);
        // Sorted by stage id, so index n holds stage n + 1: entries[1] is stage 2, entries[489] is
        // stage 490.
        std::sort(entries.begin(), entries.end(),
                  [](auto* a, auto* b) { return a->stageData->id < b->stageData->id; });
        return entries;
    }
};

TEST_F(StageListTest, ListsEveryStageAndOpensTheLevelMakerOnItsPicture) {
    StartGame();
    // Has to be registered before the click below, which opens a scene by this name.
    engineRun->scenes().Register(
        LevelMakerController::LEVELMAKER_SCENE_NAME, [](engine::World& world) {
            ui::Canvas& canvas = ui::CreateCanvas(world, "LevelMaker");
            auto& maker = canvas.gameObject().AddComponent<LevelMakerStandIn>();
            maker.m_Canvas = &canvas;
        });
    Manager::Load(StageListThumbnailController::STAGELISTTHUMBNAIL_SCENE_NAME);
    ASSERT_TRUE(StepUntilTop(StageListThumbnailController::STAGELISTTHUMBNAIL_SCENE_NAME));
    auto entries = Entries();
    ASSERT_EQ(entries.size(), static_cast<std::size_t>(Const::MAX_STAGE));
    using testing_support::ShippedStageAt;
    EXPECT_EQ(entries[0]->m_Text->text, "1 - " + ShippedStageAt(1).picture);
    EXPECT_EQ(entries[489]->m_Text->text, "490 - " + ShippedStageAt(490).picture);
    // The picture arrives some frames after the entry exists; the fatal assert also keeps the next
    // line from reading through a null sprite.
    ASSERT_TRUE(StepUntil([&entries] { return entries[1]->m_Image->sprite != nullptr; }));
    EXPECT_EQ(entries[1]->m_Image->sprite->name, ShippedStageAt(2).picture);

    entries[1]->OnClick();
    ASSERT_TRUE(StepUntilTop(LevelMakerController::LEVELMAKER_SCENE_NAME));
    // The pointer form of any_cast yields null for another type or an empty any instead of
    // throwing, so a wrong argument fails the assert below.
    const auto* picture = std::any_cast<std::string>(&LevelMakerStandIn::given);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(*picture, ShippedStageAt(2).picture);
    // The list's pictures went with it, the one it was loading included.
    Step(30);
    EXPECT_TRUE(ResourcesPreloader::cacheObjects.empty());
}

TEST_F(StageListTest, IsNotPartOfAReleaseBuild) {
    engine::Application::OverrideDevelopmentBuild(false);
    const auto names = app::GameSceneNames();
    EXPECT_EQ(std::count(names.begin(), names.end(),
                         StageListThumbnailController::STAGELISTTHUMBNAIL_SCENE_NAME),
              0);
    // The names are asked for again after the switch, as the first answer belongs to the release
    // setting.
    engine::Application::OverrideDevelopmentBuild(true);
    const auto development = app::GameSceneNames();
    EXPECT_EQ(std::count(development.begin(), development.end(),
                         StageListThumbnailController::STAGELISTTHUMBNAIL_SCENE_NAME),
              1);
}

}  // namespace
