/*
 * Runs the stage selection inside the game, from stored progress to what the player sees and what
 * a press opens. OpenSelect writes the current and the unlocked stage to the preferences before
 * the scene loads, then steps frames until the pages are up. The tests read the controller's items
 * or press them, and wait with StepUntil for what comes later, such as pictures, popups and the
 * game screen. Stages count from 1 and pages from 0, with twelve buttons to a page.
 */
#include "screens/SettingController.h"
#include "screens/StageSelectController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "MenuScreenFixture.h"
#include "ads/AdsManager.h"
#include "app/GameScreenDriving.h"
#include "data/Const.h"
#include "pictures/ResourcesPreloader.h"
#include "platform/ui/Image.h"
#include "platform/ui/PagedScrollView.h"
#include "screens/PopupController.h"
#include "screens/StageThumbnails.h"
#include "support/ShippedContent.h"

namespace {

using screens_test::MenuScreenTest;

// With 490 stages and twelve to a page, 40 full pages take 480 and page 41 holds the other ten.
constexpr int LAST = Const::MAX_STAGE;

class StageSelectTest : public MenuScreenTest {
protected:
    // The stage selection, opened with this progress, once its pages are up.
    StageSelectController& OpenSelect(int current, int unlocked) {
        StartGame();
        engineRun->prefs().SetInt(Const::PROGRESS_CURRENT_STAGE, current);
        engineRun->prefs().SetInt(Const::PROGRESS_UNLOCKED_STAGE, unlocked);
        Manager::Load(StageSelectController::STAGESELECT_SCENE_NAME);
        EXPECT_TRUE(StepUntilTop(StageSelectController::STAGESELECT_SCENE_NAME));
        auto* select = Top<StageSelectController>();
        // ASSERT macros need a void function and EXPECT doesn't stop the helper, so a missing
        // controller ends the test by an exception, before the null pointer is used.
        if (!select) throw std::runtime_error("no stage selection");
        EXPECT_TRUE(StepUntil([select] { return select->pageScrollSnap->isActiveAndEnabled(); }));
        return *select;
    }
    // Items lie in stage order from index 0, so stage 13 is items[12]. A stage outside the list
    // makes at() throw.
    static StageSelectItem& Item(StageSelectController& select, int stage) {
        return *select.items.at(static_cast<std::size_t>(stage - 1));
    }
    static bool LockShown(StageSelectItem& item) {
        return item.lockMark->gameObject().activeSelf();
    }
    // An empty name means that no sprite is set, which lets tests check for a missing picture
    // without handling null.
    static std::string Thumbnail(StageSelectItem& item) {
        return item.thumbnail->sprite ? item.thumbnail->sprite->name : "";
    }
    bool Settled(StageSelectController& select) {
        return StepUntil([&select] { return !select.thumbnails->busy(); });
    }
    // The game screen the stage selection opened, once it can be played.
    GameDrawController* Playing(int stage) {
        // StepUntil tells just whether the condition came true, so the screen is asked for again;
        // null means that the stage did not become playable during the wait.
        return StepUntil([stage] { return app::PlayableGameScreen(stage) != nullptr; })
                   ? app::PlayableGameScreen(stage)
                   : nullptr;
    }
};

TEST_F(StageSelectTest, AFreshPlayerSeesPageOneWithOnlyStageOneOpen) {
    StageSelectController& select = OpenSelect(1, 1);
    EXPECT_EQ(select.pageScrollSnap->currentPage(), 0);
    EXPECT_EQ(select.pageNumberText->text, "1 / 41");
    EXPECT_FALSE(select.previousPageButton->activeSelf());
    EXPECT_TRUE(select.nextPageButton->activeSelf());
    EXPECT_EQ(select.continueBtnText->text, "Continue\nLevel 1");

    StageSelectItem& first = Item(select, 1);
    EXPECT_TRUE(first.isUnlocked);
    EXPECT_FALSE(first.isCompleted);
    EXPECT_FALSE(LockShown(first));
    EXPECT_EQ(first.textStageNumber->text, "Level 1");
    // Stages 2 to 12 are the rest of page one.
    for (int stage = 2; stage <= 12; ++stage) {
        StageSelectItem& item = Item(select, stage);
        EXPECT_FALSE(item.isUnlocked) << stage;
        EXPECT_TRUE(LockShown(item)) << stage;
    }
    // The stage to play shows its puzzle; locked ones show nothing.
    ASSERT_TRUE(Settled(select));
    EXPECT_EQ(Thumbnail(first), testing_support::ShippedStageAt(1).picture);
    // Checked after the thumbnails have settled; earlier, an empty name could also mean a picture
    // still on its way.
    EXPECT_EQ(Thumbnail(Item(select, 2)), "");
}

TEST_F(StageSelectTest, WithStage25UnlockedTheButtonsShowTheProgress) {
    StageSelectController& select = OpenSelect(13, 25);
    // Stages 24 and 25 lie on either side of the border between completed and open, and both need
    // their frames before the comparisons below mean anything.
    ASSERT_TRUE(StepUntil([&select] {
        return Item(select, 25).frameImage->sprite && Item(select, 24).frameImage->sprite;
    }));
    // With 25 unlocked, stages 1 to 24 count as completed, whatever the current stage is. The
    // samples are the first, the current one and the last below the border.
    for (int stage : {1, 13, 24}) {
        StageSelectItem& item = Item(select, stage);
        EXPECT_TRUE(item.isCompleted) << stage;
        EXPECT_EQ(item.frameImage->sprite, item.completedFrameSprite) << stage;
        EXPECT_FALSE(LockShown(item)) << stage;
    }
    StageSelectItem& next = Item(select, 25);
    EXPECT_FALSE(next.isCompleted);
    EXPECT_EQ(next.frameImage->sprite, next.unlockedFrameSprite);
    // If both frames were the same sprite, the comparisons above would pass without telling
    // completed from open.
    EXPECT_NE(next.unlockedFrameSprite, next.completedFrameSprite);
    EXPECT_FALSE(LockShown(next));
    EXPECT_TRUE(LockShown(Item(select, 26)));
    // Continue follows the unlocked stage, 25, and not the current one, 13.
    EXPECT_EQ(select.continueBtnText->text, "Continue\nLevel 25");
    // Completed stages show the solved picture.
    ASSERT_TRUE(StepUntil([&select] { return !Thumbnail(Item(select, 13)).empty(); }));
    EXPECT_EQ(Thumbnail(Item(select, 13)), Item(select, 13).pictureName + "_2");
}

// One starting position: current is the stored stage, counted from 1, and page the expected index,
// counted from 0.
struct PageCase {
    const char* name;
    int current;
    int page;
};

class StageSelectStartingPage : public StageSelectTest,
                                public ::testing::WithParamInterface<PageCase> {};

TEST_P(StageSelectStartingPage, OpensOnThePageOfTheLastStagePlayed) {
    const PageCase& c = GetParam();
    // Unlocked is LAST + 1 in all these cases, so no stage is locked and the page can differ by
    // the current stage alone.
    StageSelectController& select = OpenSelect(c.current, LAST + 1);
    EXPECT_EQ(select.pageScrollSnap->currentPage(), c.page);
    EXPECT_EQ(StageSelectController::PageOfStage(c.current), c.page);
}

// The cases sit on the edges: 12 closes page 0 and 13 opens page 1, while 490 gives (490 - 1) / 12
// = 40. A stored 491 counts as 490 and lands on the same page.
INSTANTIATE_TEST_SUITE_P(StageSelect, StageSelectStartingPage,
                         ::testing::Values(PageCase{"Stage12OnPage1", 12, 0},
                                           PageCase{"Stage13OnPage2", 13, 1},
                                           PageCase{"Stage490OnTheLastPage", LAST, 40},
                                           PageCase{"Stage491OnTheLastPage", LAST + 1, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two functions are static, so they are tested without the fixture or a running game.
TEST(StageSelectPages, StagesOutsideTheGameCountAsTheNearestOne) {
    EXPECT_EQ(StageSelectController::PageOfStage(0), 0);
    EXPECT_EQ(StageSelectController::PageOfStage(-7), 0);
    EXPECT_EQ(StageSelectController::PageOfStage(100000), 40);
    EXPECT_EQ(StageSelectController::ClampStage(LAST + 1), LAST);
}

TEST_F(StageSelectTest, TheLastPageHoldsStages481To490AndTwoHiddenButtons) {
    StageSelectController& select = OpenSelect(LAST, LAST);
    EXPECT_EQ(select.pageCount, 41);
    ASSERT_EQ(select.items.size(), static_cast<std::size_t>(LAST));
    // The last page has twelve buttons like a full one, and passing true brings back the inactive
    // ones too. The two spare buttons are not in select.items, which holds 490 entries for 41 * 12
    // = 492 buttons.
    std::vector<StageSelectItem*> onLastPage =
        select.pageParent->children().back()->gameObject().GetComponentsInChildren<StageSelectItem>(
            true);
    ASSERT_EQ(onLastPage.size(), 12u);
    for (int i = 0; i < 10; ++i) {
        // The 40 pages before this one take stages 1 to 480.
        EXPECT_EQ(onLastPage[i]->stageID, 481 + i);
        EXPECT_TRUE(onLastPage[i]->gameObject().activeSelf());
    }
    EXPECT_FALSE(onLastPage[10]->gameObject().activeSelf());
    EXPECT_FALSE(onLastPage[11]->gameObject().activeSelf());
    EXPECT_FALSE(select.nextPageButton->activeSelf());
}

TEST_F(StageSelectTest, ALockedStageExplainsItselfAndIsReported) {
    StageSelectController& select = OpenSelect(1, 4);
    // With 4 unlocked, stage 5 is the first locked one.
    Item(select, 5).OnClick();
    ASSERT_TRUE(StepUntilTop(PopupController::POPUP_SCENE_NAME));
    EXPECT_EQ(TextAt(*Top<PopupController>(), "Card/Text"),
              "You have to complete previous levels to unlock this.");
    // The popup lies over the selection instead of replacing it, which is why its OK button leads
    // back there.
    EXPECT_EQ(Manager::StackSceneNames(),
              (std::vector<std::string>{"StageSelect", PopupController::POPUP_SCENE_NAME}));
    // The click is reported even though the stage stays shut.
    EXPECT_EQ(Events("StageSelect_StageClick"), std::vector<std::string>{"stage_number:int=5"});
    Press(ButtonAt(*Top<PopupController>(), "Card/OkButton"));
    EXPECT_TRUE(StepUntilTop(StageSelectController::STAGESELECT_SCENE_NAME));
}

TEST_F(StageSelectTest, AnUnlockedStageOpensTheGameOnIt) {
    StageSelectController& select = OpenSelect(1, 4);
    Item(select, 3).OnClick();
    ASSERT_NE(Playing(3), nullptr);
    // A count of one shows that the game took the selection's place; the popup for a locked stage
    // makes it two.
    EXPECT_EQ(Manager::stackCount(), 1);
    EXPECT_EQ(Events("StageSelect_StageClick"), std::vector<std::string>{"stage_number:int=3"});
    // Opening a stage makes it the current one, so the stored value goes from 1 to 3.
    EXPECT_EQ(Pref(Const::PROGRESS_CURRENT_STAGE), 3);
}

TEST_F(StageSelectTest, AfterTheLastStageContinueStillOpensIt) {
    // Unlocked 491 has no stage behind it, so both the label and the opened game fall back to 490.
    StageSelectController& select = OpenSelect(LAST, LAST + 1);
    EXPECT_EQ(select.continueBtnText->text, "Continue\nLevel 490");
    select.OnContinueBtn();
    EXPECT_NE(Playing(LAST), nullptr);
}

struct BackCase {
    const char* name;
    int current;
    int unlocked;
    int opens;
};

class StageSelectBack : public StageSelectTest, public ::testing::WithParamInterface<BackCase> {};

// Back follows the current stage where Continue follows the unlocked one: with 7 current and 20
// unlocked it opens 7. A stored 491 is brought down to 490.
TEST_P(StageSelectBack, ReturnsToTheLastStagePlayed) {
    const BackCase& c = GetParam();
    OpenSelect(c.current, c.unlocked);
    PressBack();
    EXPECT_NE(Playing(c.opens), nullptr);
}

INSTANTIATE_TEST_SUITE_P(StageSelect, StageSelectBack,
                         ::testing::Values(BackCase{"NotTheLastUnlocked", 7, 20, 7},
                                           BackCase{"AStoredStage491PlaysTheLast", LAST + 1,
                                                    LAST + 1, LAST}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageSelectTest, AsksForTheBannerAndItsGearOpensTheSettings) {
    StartGame();
    Manager::Load(StageSelectController::STAGESELECT_SCENE_NAME);
    ASSERT_TRUE(StepUntilTop(StageSelectController::STAGESELECT_SCENE_NAME));
    ASSERT_TRUE(
        StepUntil([] { return AdsManager::instance && AdsManager::instance->IsShowingBanner(); }));
    EXPECT_EQ(*AdsManager::instance->CurrentShowingBanner(),
              AdPlacement::GameDraw_AdaptiveBanner_50);
    EXPECT_EQ(AdsManager::instance->CurrentShowingBannerTransform().adPosition, AdPosition::Bottom);

    Top<StageSelectController>()->OnSettingBtn();
    EXPECT_TRUE(StepUntilTop(SettingController::SETTING_SCENE_NAME));
}

TEST_F(StageSelectTest, ThePicturesHoldOneAtlasAtATimeAndComeBackFromMemory) {
    StageSelectController& select = OpenSelect(1, 4);
    // Stages 1-4 show four pictures of four groups; at no frame are two of their atlases held.
    std::size_t most = 0;
    // The peak is taken inside the condition, so it is sampled while the pictures load; a look at
    // the end would miss two atlases held for a moment. The wait ends when nothing is loading and
    // nothing is queued.
    ASSERT_TRUE(StepUntil([&] {
        most = std::max(most, ResourcesPreloader::cacheObjects.size());
        return !select.thumbnails->busy() && select.thumbnails->waiting() == 0;
    }));
    EXPECT_LE(most, 1u);
    EXPECT_TRUE(ResourcesPreloader::cacheObjects.empty()) << "an atlas was kept";
    for (int stage = 1; stage <= 4; ++stage) {
        const render::Sprite* sprite = Item(select, stage).thumbnail->sprite.get();
        ASSERT_NE(sprite, nullptr) << stage;
        // The longer side is held to pixelSize, so what stays in memory for a button is a small
        // texture and not a whole atlas.
        EXPECT_LE(std::max(sprite->texture->width, sprite->texture->height),
                  select.thumbnails->pixelSize);
    }

    // Three pages on, page one's pictures are let go; back on it they come from memory.
    for (int i = 0; i < 3; ++i) select.OnNextPage();
    ASSERT_TRUE(StepUntil([&select] { return select.pageScrollSnap->currentPage() == 3; }));
    Step();
    EXPECT_EQ(select.pageNumberText->text, "4 / 41");
    EXPECT_EQ(Item(select, 1).thumbnail->sprite, nullptr);
    for (int i = 0; i < 3; ++i) select.OnPreviousPage();
    ASSERT_TRUE(StepUntil([&select] { return select.pageScrollSnap->currentPage() == 0; }));
    Step();
    // The picture is back one frame after the page is, with the loader idle, which tells a picture
    // kept in memory from one loaded again.
    EXPECT_NE(Item(select, 1).thumbnail->sprite, nullptr);
    EXPECT_FALSE(select.thumbnails->busy());
}

TEST_F(StageSelectTest, TheGameScreensHomeButtonOpensTheStageSelection) {
    GameDrawController& game = Open(1);
    Press(ButtonAt(game, "HomeButton"));
    ASSERT_TRUE(StepUntilTop(StageSelectController::STAGESELECT_SCENE_NAME));
    // The selection replaces the game on the stack, so going back and forth does not pile up
    // screens.
    EXPECT_EQ(Manager::stackCount(), 1);
}

}  // namespace
