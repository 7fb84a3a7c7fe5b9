// The recorders as the author uses them: strokes over the level maker's picture, added with the
// button or the space key, stored in the data folder's solution copies and tried at once on
// the game screen.
#include <gtest/gtest.h>

#include <sstream>

#include "app/GameScreenDriving.h"
#include "authoring/LevelMakerFixture.h"
#include "diagnostics/ScreenshotHelper.h"

namespace authoring_test {
namespace {

using engine::LogType;
using engine::Vec2;

// Largest gap between points of equal index, so both paths should have the same number of points.
// The longer path's extra points are ignored and an empty path gives 0, which is why callers check
// the size separately.
float Distance(const std::vector<Vec2>& a, const std::vector<Vec2>& b) {
    float worst = 0;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        worst = std::max(worst, Vec2::Distance(a[i], b[i]));
    return worst;
}

// "[h:m:s] NAME has been added to the library...", the time of day without leading zeros.
bool IsAddedMessage(const std::string& text, const std::string& name) {
    const std::size_t close = text.find(']');
    if (text.empty() || text[0] != '[' || close == std::string::npos) return false;
    // For "[9:5:30] ..." the bracket closes at index 7, so six characters, "9:5:30", go to the
    // split at the colons.
    std::istringstream clock(text.substr(1, close - 1));
    std::vector<std::string> parts;
    for (std::string part; std::getline(clock, part, ':');) parts.push_back(part);
    const int limits[] = {24, 60, 60};
    if (parts.size() != 3) return false;
    for (std::size_t i = 0; i < 3; ++i) {
        const std::string& p = parts[i];
        // The digit test stands before std::stoi, which would throw on a part such as "x". "0" and
        // "9" pass, "05" fails for its leading zero, and "60" fails as minutes or seconds.
        if (p.empty() || p.size() > 2 || (p.size() == 2 && p[0] == '0') ||
            p.find_first_not_of("0123456789") != std::string::npos || std::stoi(p) >= limits[i])
            return false;
    }
    // The comparison starts at the closing bracket and covers just the length of this text, so
    // whatever follows "library" in the message is accepted.
    const std::string rest = "] " + name + " has been added to the library";
    return text.compare(close, rest.size(), rest) == 0;
}

// A line from a to b, world units.
std::vector<Vec2> Line(Vec2 a, Vec2 b) {
    // Two corner points are enough here, since DragWorld passes them on with a finger step for the
    // path between them.
    return {a, b};
}

// Follows one stroke from the finger to a won game: ask, cancel, ask again, confirm, then play.
// The stroke has to survive the cancel, because the second click adds it without drawing it again.
TEST_F(LevelMakerTest, ADotPathDrawnAndAddedReplacesTheShippedOneAfterAskingAndWinsOnPlay) {
    LevelMakerController& maker = OpenOn(DotPicture());
    // A copy, not a reference: confirming the question later replaces the library's first path,
    // and the check after the cancel needs the old points.
    const std::vector<Vec2> shipped = maker.drawDotRecorder->gl()->Library().front().Points;
    const std::vector<Vec2> arc = Arc();
    DragWorld(maker, arc);
    ASSERT_GT(maker.drawDotRecorder->pointsInWorldSpace.size(), 10u);

    // The judge uses only the first path: a second one would change nothing, so it asks.
    Click(*maker.addGestureBtn);
    ASSERT_TRUE(maker.popup->isOpen());
    EXPECT_EQ(maker.popup->text(), DrawDotRecorder::REPLACE_QUESTION);
    // Cancelling has to leave both places alone, the copy in the data folder and the library in
    // memory.
    Click(*maker.popup->cancelButton->GetComponent<ui::Button>());
    EXPECT_FALSE(Authored(DotPicture(), true));
    EXPECT_EQ(maker.drawDotRecorder->gl()->Library().front().Points, shipped);

    Click(*maker.addGestureBtn);
    maker.popup->OnOk();
    ASSERT_EQ(maker.drawDotRecorder->gl()->Library().size(), 1u);
    const std::vector<Vec2> stored = maker.drawDotRecorder->gl()->Library().front().Points;
    EXPECT_EQ(stored.size(), 60u);
    // Both paths have 60 points here, so comparing by index works. The tolerance of 0.15 is under
    // a tenth of the arc's radius of 1.6, so a path stored at another scale would fail.
    EXPECT_LT(Distance(stored, Gesture::Resample(arc, 60)), 0.15f) << "in the game's world units";
    EXPECT_TRUE(Authored(DotPicture(), true));
    EXPECT_TRUE(IsAddedMessage(maker.messageArea->text, DotPicture())) << maker.messageArea->text;
    EXPECT_TRUE(maker.drawDotRecorder->points.empty()) << "added once, the stroke is gone";

    // Play refreshes v4 copies from the package, but never one the author recorded into.
    maker.PlayStage();
    ASSERT_TRUE(StepUntil([] { return app::PlayableGameScreen(1) != nullptr; }));
    GameDrawController& game = *GameDrawController::instance;
    ASSERT_EQ(game.drawDotStageSetup->dotsInStage.size(), 60u);
    // Matching the recorded first point, not just the count of 60, shows that the game screen
    // loaded the author's path.
    EXPECT_NEAR(game.drawDotStageSetup->dotsInStage.front()->transform().position().x, stored[0].x,
                1e-4);
    Drag(app::SolutionStroke(game));
    Step(2);
    EXPECT_EQ(game.gameState, GameState::Won);
}

TEST_F(LevelMakerTest, AStrokeThatStartsOnAButtonRecordsNothingAndASecondPressReplacesTheFirst) {
    LevelMakerController& maker = OpenOn(GesturePicture());
    // A new, empty dot library: no question on adding.
    maker.toggleBoxUseV4->SetIsOn(true);
    // Switching to v4 checks the bound size the picture already has. A valid radius has to be
    // submitted before the strokes below.
    EXPECT_TRUE(log.Contains(LogType::Error, GesturePicture() + " bound size > 50 too big"))
        << "the rectangle's width is no radius";
    maker.OnBoundSizeSubmit("0.5");
    DrawDotRecorder& dots = *maker.drawDotRecorder;
    DragWorld(maker, Line({-2, -1}, {2, -1}));
    // Copied, so that the recorder's live list can be compared with it after the next drag.
    const auto first = dots.pointsInWorldSpace;
    ASSERT_FALSE(first.empty());

    // From the Start over button down across the picture.
    const Vec2 button = CentreOf(*maker.addGestureBtn);
    // Straight up from the button's centre over 400 screen pixels in steps of 8, about 50 points.
    // Only the start lies on the control for certain; the rest crosses the picture.
    std::vector<Vec2> fromButton;
    for (float y = button.y; y < button.y + 400; y += 8) fromButton.push_back({button.x, y});
    Drag(fromButton);
    // An unchanged count and first point show that the drag neither added to the earlier stroke
    // nor cleared it.
    EXPECT_EQ(dots.pointsInWorldSpace.size(), first.size());
    EXPECT_EQ(dots.pointsInWorldSpace.front().x, first.front().x);

    // This line differs from the first in height, y = 1 against y = -1, so the y of both ends
    // tells whether points of the first stroke are left over.
    DragWorld(maker, Line({-2, 1}, {2, 1}));
    ASSERT_FALSE(dots.pointsInWorldSpace.empty());
    EXPECT_NEAR(dots.pointsInWorldSpace.front().y, 1, 0.05);
    EXPECT_NEAR(dots.pointsInWorldSpace.back().y, 1, 0.05);
    Press(input::KeyCode::Space);
    ASSERT_EQ(dots.gl()->Library().size(), 1u);
    for (Vec2 p : dots.gl()->Library().front().Points) EXPECT_NEAR(p.y, 1, 0.05);
}

// Covers both recorders: templates are refused by their number of points, dot paths by their
// length in world units.
TEST_F(LevelMakerTest, StrokesTooShortToJudgeAreRefused) {
    LevelMakerController& maker = OpenOn(GesturePicture());
    // A template needs more points than the judge's minimum of 10.
    DragWorld(maker, Line({-0.2f, 0}, {0.2f, 0}));
    Press(input::KeyCode::Space);
    EXPECT_NE(maker.messageArea->text.find("Too short to judge"), std::string::npos);
    // A copy may exist on disk after the refusal, as long as it is not marked as authored.
    EXPECT_FALSE(FileTools::Exists(Copy(GesturePicture(), false)) &&
                 Authored(GesturePicture(), false));

    // A dot path shorter than the check diameter lies under one touch.
    maker.toggleBoxUseV4->SetIsOn(true);
    maker.OnBoundSizeSubmit("0.5");
    EXPECT_EQ(maker.drawDotRecorder->minimumPathLength, 1);
    for (const auto& stroke : {std::vector<Vec2>{{0, 0}}, Line({0, 0}, {0.8f, 0})}) {
        DragWorld(maker, stroke);
        Click(*maker.addGestureBtn);
        EXPECT_NE(maker.messageArea->text.find("Too short to judge"), std::string::npos);
        EXPECT_TRUE(maker.drawDotRecorder->gl()->Library().empty());
    }
    DragWorld(maker, Line({0, 0}, {1.2f, 0}));
    Click(*maker.addGestureBtn);
    EXPECT_EQ(maker.drawDotRecorder->gl()->Library().size(), 1u);
}

TEST_F(LevelMakerTest, SpaceTypedIntoAFieldAddsNothing) {
    LevelMakerController& maker = OpenOn(DotPicture());
    maker.toggleBoxUseV4->SetIsOn(false);  // templates: added without a question
    DragWorld(maker, Arc());
    // Without a recorded stroke, nothing would be added whatever the focus, and the checks below
    // would prove nothing.
    ASSERT_GT(maker.gestureRecorder->points.size(), 10u);
    maker.scoreRequiredInput->ActivateInputField();
    // A real space key gives both a character and a key press, so both are queued before the
    // single frame that Press steps.
    input::Keyboard::QueueText(" ");
    Press(input::KeyCode::Space);
    EXPECT_FALSE(log.Contains("Adding Gesture"));
    EXPECT_FALSE(FileTools::Exists(Copy(DotPicture(), false)));
    // The same stroke is still waiting. Once the field loses focus the same key adds it, so the
    // focus alone held it back.
    maker.scoreRequiredInput->DeactivateInputField();
    Press(input::KeyCode::Space);
    EXPECT_TRUE(log.Contains("Adding Gesture"));
    EXPECT_TRUE(Authored(DotPicture(), false));
}

// The development build's screenshot key is Space too: in the level maker a press adds the
// solution and takes no screenshot.
TEST_F(LevelMakerTest, SpaceAddsTheSolutionWithoutAScreenshot) {
    LevelMakerController& maker = OpenOn(DotPicture());
    // The helper is put into the world by hand so that two listeners for the space key are present
    // at once.
    engineRun->world().CreateObject("ScreenshotHelper").AddComponent<ScreenshotHelper>();
    maker.toggleBoxUseV4->SetIsOn(false);
    DragWorld(maker, Arc());
    Press(input::KeyCode::Space);
    EXPECT_TRUE(log.Contains("Adding Gesture"));
    // Both outcomes are ruled out, because a failed attempt would also mean that the key reached
    // the helper.
    EXPECT_FALSE(log.Contains("Screenshot not taken") || log.Contains("Screenshot success"));
}

TEST_F(LevelMakerTest, TemplatesAreTriedOnReleaseAndAddedNamedAfterThePicture) {
    LevelMakerController& maker = OpenOn(GesturePicture());
    GestureRecorder& recorder = *maker.gestureRecorder;
    // Counted at run time, since the number of templates depends on the shipped content. The new
    // one must come on top of these, at the back.
    const std::size_t shipped = recorder.gl()->Library().size();
    ASSERT_GT(shipped, 0u);
    DragWorld(maker, Arc());
    EXPECT_NE(maker.messageArea->text.find("Gesture is recognized as <color=#ff0000>'" +
                                           GesturePicture() + "'</color> with a score of "),
              std::string::npos)
        << maker.messageArea->text;
    ASSERT_GT(recorder.gestureRenderer->positionCount(), 10);
    Press(input::KeyCode::Space);
    ASSERT_EQ(recorder.gl()->Library().size(), shipped + 1);
    EXPECT_EQ(recorder.gl()->Library().back().Name, GesturePicture());
    EXPECT_EQ(recorder.gestureRenderer->positionCount(), 0);
    // The same stroke drawn again now matches its own template.
    DragWorld(maker, Arc());
    EXPECT_GT(recorder.result.Score, 0.95f);
}

TEST_F(LevelMakerTest, StartingOverDropsTheRecordingAndTheNextAddMakesANewLibrary) {
    LevelMakerController& maker = OpenOn(GesturePicture());
    DragWorld(maker, Arc());
    Press(input::KeyCode::Space);
    ASSERT_TRUE(Authored(GesturePicture(), false));
    // Read from the application's own data, not from the data folder, to have the untouched text
    // for comparison after the reset.
    const std::string shipped =
        FileTools::Read(engine::Application::DataPath() / "Resources/Gestures_V3" /
                        (GesturePicture() + ".xml"))
            .value_or("");

    maker.ResetGesture();
    ASSERT_EQ(maker.popup->text(), SolutionRecorder::RESET_QUESTION);
    maker.popup->OnOk();
    // After the reset, memory and disk differ on purpose: the recorder's library is empty, while
    // the copy in the data folder holds the shipped text again.
    EXPECT_TRUE(maker.gestureRecorder->gl()->Library().empty());
    EXPECT_FALSE(Authored(GesturePicture(), false));
    EXPECT_EQ(FileTools::Read(Copy(GesturePicture(), false)).value_or(""), shipped)
        << "until something is added, the picture plays as shipped";

    DragWorld(maker, Arc(1.2f));
    Press(input::KeyCode::Space);
    EXPECT_TRUE(Authored(GesturePicture(), false));
    // A second library object reads the stored copy afresh. One entry means that the new stroke
    // was not appended to the shipped templates.
    GestureLibrary reread(GesturePicture(), false);
    EXPECT_EQ(reread.Library().size(), 1u);
}

}  // namespace
}  // namespace authoring_test
