// The drawing tutorial on the game screen: the hand traces the solution where the judge's dots
// are, on the first three dot-path stages, until stage 3 is won with it shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "GameScreenFixture.h"
#include "localization/LanguageChoice.h"
#include "localization/Localizes.h"
#include "support/ShippedContent.h"
#include "tutorial/TutorialBaseScript.h"
#include "tutorial/TutorialManager.h"

namespace {

// Adds queries for the hand and the card, a shortcut to winning, and a restart that keeps the
// saved data. The queries are static and take the screen, since the tests open several in turn.
class DrawTutorial : public screens_test::GameScreenTest {
protected:
    // The engine stops before the language is touched, the same order the language test keeps, so
    // no running screen meets the change.
    ~DrawTutorial() override {
        StopEngine();
        LanguageChoice::OverrideForRun("");
    }

    // The flag alone is not enough: the hand object and all its parents must be active too. A
    // screen without a guide counts as not showing it.
    static bool HandShown(const GameDrawController& screen) {
        const DragGuide* guide = screen.dragGuide.get();
        return guide && guide->showingHandGuide && guide->handGuide->activeInHierarchy();
    }
    // The card over the prompt that tells the player to follow the hand, when it is on screen.
    static const TutorialBaseScript* Card(const GameDrawController& screen) {
        const TutorialBaseScript* card =
            screen.drawTutorialItem ? screen.drawTutorialItem->TutObject() : nullptr;
        return card && card->gameObject().activeInHierarchy() ? card : nullptr;
    }
    static engine::Vec3 HandPosition(const GameDrawController& screen) {
        return screen.dragGuide->handGuide->transform().position();
    }
    // Distance from p to the nearest point of the polyline, found by projecting p on each segment
    // and clamping to its ends. With a at (0, 0), ab of (2, 0) and p at (3, 1), t is 6 / 4,
    // clamped to 1, and the distance is about 1.41. The floor under the divisor keeps two equal
    // points from dividing by zero. The path must not be empty.
    static float DistanceToPath(engine::Vec3 p, const std::vector<engine::Vec3>& path) {
        float nearest = (p - path.front()).Magnitude();
        for (std::size_t i = 1; i < path.size(); ++i) {
            const engine::Vec3 a = path[i - 1], ab = path[i] - a;
            const float t = std::clamp(
                engine::Vec3::Dot(p - a, ab) / std::max(ab.SqrMagnitude(), 1e-12f), 0.f, 1.f);
            nearest = std::min(nearest, (p - (a + ab * t)).Magnitude());
        }
        return nearest;
    }
    // Raises a full score on the dot judge directly, without drawing, then steps a frame so the
    // screen can react.
    void Win(GameDrawController& screen) {
        screen.drawDotStageSetup->onDrawScore.Raise(1);
        Step();
    }
    // Reads the file and not the live preferences, so it sees only what was really saved. An entry
    // that was never written comes back as an empty string.
    std::string ProgressOnDisk() const {
        std::ifstream in(root / "data" / "prefs.json");
        const auto prefs = nlohmann::json::parse(in);
        return prefs["string"].value(TutorialManager::PREF_TUTORIAL_PROGRESS, "");
    }
    // A later start of the game on the same data folder.
    void Restart() {
        // The tutorial manager's state is static and the process goes on, so EndRun has to stand
        // between the stop and the new start.
        StopEngine();
        TutorialManager::EndRun();
        StartGame();
    }
};

TEST_F(DrawTutorial, TheHandTracesTheSolutionWhereTheDotsAreOnTheFirstThreeStages) {
    // Stage 4 is the counterexample: it is a plain stage, where neither hand nor card may appear.
    for (int stage : {1, 2, 3, 4}) {
        GameDrawController& screen = Open(stage);
        const std::string what = "stage " + std::to_string(stage);
        const bool guided = stage <= 3;
        EXPECT_EQ(HandShown(screen), guided) << what;
        EXPECT_EQ(screen.isShowingTutorial, guided) << what;
        // Each screen shows its own card: the one of the screen before was closed unfinished.
        EXPECT_EQ(Card(screen) != nullptr, guided) << what;
        if (!guided) continue;

        const std::vector<engine::Vec3>& path = screen.dragGuide->currentPath;
        const auto& dots = screen.drawDotStageSetup->dotsInStage;
        // Must hold before the loop below, which indexes the dots by the path's positions.
        ASSERT_EQ(path.size(), dots.size()) << what;
        for (std::size_t i = 0; i < path.size(); ++i)
            ASSERT_NEAR((path[i] - dots[i]->transform().position()).Magnitude(), 0, 1e-5f)
                << what << ", point " << i;
        // On the path, and a moment later further along it.
        const engine::Vec3 before = HandPosition(screen);
        EXPECT_LT(DistanceToPath(before, path), 1e-4f) << what;
        Step(20);
        EXPECT_LT(DistanceToPath(HandPosition(screen), path), 1e-4f) << what;
        // 20 steps are a third of a second, in which the hand must have travelled visibly.
        EXPECT_GT((HandPosition(screen) - before).Magnitude(), 0.5f) << what;
    }
    EXPECT_FALSE(log.Contains(TutorialManager::ALREADY_IN_PLACE));
}

TEST_F(DrawTutorial, WinningStageThreeWithTheHandEndsTheTutorialForGood) {
    for (int stage : {1, 2}) {
        GameDrawController& screen = Open(stage);
        Win(screen);
        EXPECT_FALSE(HandShown(screen)) << "stage " << stage;
        EXPECT_FALSE(Card(screen)) << "stage " << stage;
        // Winning stages 1 and 2 hides the hand for that screen but leaves the tutorial
        // unfinished, so the next stage shows it again.
        EXPECT_FALSE(TutorialManager::HasSeenTutorial(screen.drawTutorialData));
    }
    GameDrawController& third = Open(3);
    ASSERT_TRUE(HandShown(third));
    Win(third);
    EXPECT_FALSE(HandShown(third));
    EXPECT_TRUE(TutorialManager::HasSeenTutorial(third.drawTutorialData));
    EXPECT_FALSE(TutorialManager::isShowing);
    // On disk at once, as the win is.
    EXPECT_EQ(ProgressOnDisk(), R"({"finishedTutorials":{"DrawTutorial":1}})");
    EXPECT_EQ(Events("Tutorial_Done_DrawTutorial").size(), 1u);

    GameDrawController& replay = Open(1);
    EXPECT_FALSE(HandShown(replay));
    EXPECT_FALSE(Card(replay));
    Restart();
    GameDrawController& later = Open(1);
    EXPECT_FALSE(HandShown(later));
    EXPECT_FALSE(Card(later));
    Win(later);
    // Still one entry: the win after the restart must not report the finished tutorial again.
    EXPECT_EQ(Events("Tutorial_Done_DrawTutorial").size(), 1u);
}

TEST_F(DrawTutorial, ThePictureOfStageThreeOpenedByNameIsGuidedButEndsNothing) {
    GameDrawController& screen = Open(GameSceneData(testing_support::ShippedStageAt(3).picture));
    EXPECT_TRUE(HandShown(screen));
    Win(screen);
    EXPECT_FALSE(HandShown(screen));
    EXPECT_FALSE(TutorialManager::HasSeenTutorial(screen.drawTutorialData));
}

TEST_F(DrawTutorial, TheCardSpeaksThePlayersLanguage) {
    for (const char* language : {"Japanese", "Arabic", "English"}) {
        StopEngine();
        LanguageChoice::OverrideForRun(language);
        // Opening the stage starts the game again, now in the overridden language.
        const TutorialBaseScript* card = Card(Open(1));
        ASSERT_TRUE(card) << language;
        EXPECT_EQ(card->textDialog->text, Localizes::GetString("tutorial_trace", language))
            << language;
        // If the text were missing in both places the comparison above would hold between two
        // empty strings, so emptiness is checked apart.
        EXPECT_FALSE(card->textDialog->text.empty()) << language;
    }
}

}  // namespace
