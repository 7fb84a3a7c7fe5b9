/*
 * Opens popups over a plain screen, presses their buttons or closes them by other means, and
 * checks what they show and when their callbacks run. Callbacks append their names to a record in
 * the fixture, so a test can tell which ran, how often, in what order and whether the card was
 * still visible. The rating tests build on this and also look at the stored review flag, the
 * analytics events and the links the device was asked to open.
 */
#include "screens/PopupController.h"

#include <gtest/gtest.h>

#include "MenuScreenFixture.h"
#include "data/Const.h"
#include "platform/ui/Image.h"
#include "screens/OpenUrlScript.h"
#include "screens/RatePopupController.h"

namespace {

using screens_test::BelowController;
using screens_test::MenuScreenTest;

// What ran, and whether the popup was still to be seen then.
struct Calls {
    std::vector<std::string> order;
    // Set by the first callback that finds the card visible and never cleared, so one early call
    // is enough to fail the test.
    bool ranWhileShown = false;
};

// The popup's card once its hide animation has shrunk it away.
bool CardGone(const Controller& popup) {
    // A popup without a card counts as gone. The scale is compared with a small limit, so the
    // animation need not end at exactly zero.
    engine::Transform* card = popup.transform().Find("Card");
    return !card || card->localScale().x < 0.01f;
}

class PopupTest : public MenuScreenTest {
protected:
    // A callback that notes its name and whether the popup could still be seen.
    Manager::Callback Note(const std::string& name) {
        // The callback holds a pointer to the fixture. It looks at the popup only if the test has
        // stored one, and through a Ref, because it may run when the popup is already being taken
        // down; otherwise it only notes the name.
        return [this, name] {
            calls.order.push_back(name);
            if (popup && !CardGone(*popup)) calls.ranWhileShown = true;
        };
    }
    void StepUntilClosed() {
        ASSERT_TRUE(StepUntilTop(BelowController::NAME));
        // With one screen left in the stack, no second popup can be waiting underneath.
        EXPECT_EQ(Manager::stackCount(), 1);
    }

    Calls calls;
    engine::Ref<PopupController> popup;
};

// --- The generic popup -------------------------------------------------------------------

enum class CloseBy { Ok, Yes, No, Elsewhere };

// What closes the popup, and the one callback that must run as a result.
struct CloseCase {
    const char* name;
    PopupType type;
    CloseBy by;
    const char* runs;
};

class PopupClose : public PopupTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(PopupClose, RunsItsCallbackOnceTheCardHasGone) {
    const CloseCase& c = GetParam();
    OpenBelow();
    // Stored before anything closes the popup, since the callbacks need it to judge whether the
    // card is still visible.
    popup = &Add<PopupController>(PopupController::POPUP_SCENE_NAME,
                                  PopupData(c.type, "Text", Note("onOk"), Note("onCancel")));
    switch (c.by) {
        case CloseBy::Ok:
            Press(ButtonAt(*popup, "Card/OkButton"));
            break;
        case CloseBy::Yes:
            Press(ButtonAt(*popup, "Card/YesButton"));
            break;
        case CloseBy::No:
            Press(ButtonAt(*popup, "Card/NoButton"));
            break;
        case CloseBy::Elsewhere:
            // Closes the top screen without any button having been pressed, which has to count as
            // a cancel even for a popup that has only an OK button.
            Manager::Close();
            break;
    }
    // One frame lets the close begin. The callback must still be waiting for the hide animation at
    // this point.
    Step();
    EXPECT_TRUE(calls.order.empty()) << "ran while the popup was still on screen";
    StepUntilClosed();
    // Comparing the whole list also fails if the callback ran twice or the other one ran too.
    EXPECT_EQ(calls.order, std::vector<std::string>{c.runs});
    EXPECT_FALSE(calls.ranWhileShown);
}

INSTANTIATE_TEST_SUITE_P(
    Popup, PopupClose,
    ::testing::Values(CloseCase{"OkRunsOnOk", PopupType::OK, CloseBy::Ok, "onOk"},
                      CloseCase{"YesRunsOnOk", PopupType::YES_NO, CloseBy::Yes, "onOk"},
                      CloseCase{"NoRunsOnCancel", PopupType::YES_NO, CloseBy::No, "onCancel"},
                      CloseCase{"ClosedFromElsewhereRunsOnCancel", PopupType::OK,
                                CloseBy::Elsewhere, "onCancel"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupTest, ShowsItsTextsAndTheButtonsOfItsType) {
    OpenBelow();
    // Two strings are the title and the text; a single string, as further down, is the text alone.
    PopupData question(PopupType::YES_NO, "Save?", "Keep the drawing?");
    question.SetOkText("Keep");
    question.SetCancelText("Drop");
    PopupController& asked = Add<PopupController>(PopupController::POPUP_SCENE_NAME, question);
    EXPECT_EQ(TextAt(asked, "Card/Title"), "Save?");
    EXPECT_EQ(TextAt(asked, "Card/Text"), "Keep the drawing?");
    EXPECT_FALSE(Find(asked, "Card/OkButton")->activeSelf());
    EXPECT_EQ(TextAt(asked, "Card/YesButton"), "Keep");
    EXPECT_EQ(TextAt(asked, "Card/NoButton"), "Drop");
    // This popup was given no callbacks, so the press also shows that it closes without them.
    Press(ButtonAt(asked, "Card/NoButton"));
    StepUntilClosed();

    // Made without a title: the player reads NOTICE in their language; the labels are the
    // scene's.
    PopupController& told =
        Add<PopupController>(PopupController::POPUP_SCENE_NAME, PopupData(PopupType::OK, "Done"));
    EXPECT_EQ(TextAt(told, "Card/Title"), "NOTICE");
    EXPECT_EQ(TextAt(told, "Card/OkButton"), "OK");
    EXPECT_FALSE(Find(told, "Card/YesButton")->activeSelf());
    EXPECT_FALSE(Find(told, "Card/NoButton")->activeSelf());
}

TEST_F(PopupTest, TheBackKeyLeavesAPopupOpen) {
    OpenBelow();
    popup =
        &Add<PopupController>(PopupController::POPUP_SCENE_NAME,
                              PopupData(PopupType::YES_NO, "Text", Note("onOk"), Note("onCancel")));
    PressBack();
    // Sixty frames give a close that had wrongly begun time to finish and be noticed.
    Step(60);
    EXPECT_EQ(Manager::TopController(), popup.get());
    EXPECT_TRUE(calls.order.empty());
}

TEST_F(PopupTest, AnArgumentOfAnotherKindIsReportedAndThePopupStillCloses) {
    OpenBelow();
    // The argument travels as std::any, so an int compiles here and the mismatch shows only at run
    // time. The popup must then still offer its OK button, or the player could not leave it.
    PopupController& odd = Add<PopupController>(PopupController::POPUP_SCENE_NAME, 42);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "no PopupData"));
    EXPECT_TRUE(Find(odd, "Card/OkButton")->activeSelf());
    Press(ButtonAt(odd, "Card/OkButton"));
    StepUntilClosed();
}

TEST_F(PopupTest, ThePicturePopupShowsItsPictureAtItsOwnSize) {
    OpenBelow();
    auto& shown = Add<PopupWithImageController>(
        PopupWithImageController::POPUPWITHIMAGE_SCENE_NAME,
        PopupWithImageData(PopupType::OK, "No internet").SetImagePath("Popup/NoInternet"));
    // The picture may arrive after the popup has opened, so the sizes are read only once the
    // sprite is set.
    ASSERT_TRUE(StepUntil([&shown] { return shown.icon->sprite != nullptr; }));
    const render::Rect rect = ui::RectOf(shown.icon->gameObject()).rect();
    EXPECT_EQ(rect.width, shown.icon->sprite->rect.width);
    EXPECT_EQ(rect.height, shown.icon->sprite->rect.height);
    EXPECT_EQ(TextAt(shown, "Card/Text"), "No internet");
}

// --- The rating popup --------------------------------------------------------------------

class RatePopupTest : public PopupTest {
protected:
    RatePopupController& OpenRating() {
        OpenBelow();
        return Add<RatePopupController>(
            RatePopupController::RATEPOPUP_SCENE_NAME,
            PopupData(PopupType::OK, "Thank you for your feedback!", Note("next stage")));
    }
    void Stars(RatePopupController& rate, int n) {
        // Stars are numbered from 1, as in the scene's object names.
        Press(ButtonAt(rate, "Card/RateSlider/Star" + std::to_string(n)));
        Step();
    }
    int ShownStars(const RatePopupController& rate) {
        // Counts the filled marks that are switched on, so choosing four stars must give 4 and a
        // fresh popup 0.
        int shown = 0;
        for (int i = 1; i <= RatePopupController::MAX_STARS; ++i)
            if (Find(rate, "Card/RateSlider/Star" + std::to_string(i) + "/Filled")->activeSelf())
                ++shown;
        return shown;
    }
    // The default of 0 makes a flag that was never written read as not reviewed.
    int Reviewed() { return Pref(Const::PREF_HAS_REVIEWED, 0); }
};

enum class Focus { Stays, LeavesForTheStore };

// The links are listed in the order they must be opened, and none besides them may be.
struct RateCase {
    const char* name;
    int stars;
    Focus focus;
    std::vector<std::string> opened;
};

class RatePopupStars : public RatePopupTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(RatePopupStars, RecordsTheRatingAndThanksThePlayerBeforeGoingOn) {
    const RateCase& c = GetParam();
    RatePopupController& rate = OpenRating();
    Stars(rate, c.stars);
    EXPECT_EQ(ShownStars(rate), c.stars);
    Press(ButtonAt(rate, "Card/RateButton"));
    // Losing focus is how the link learns that the store app took over. It has to happen within
    // the one-second wait: ten frames are about a sixth of a second, so focus is lost and back
    // before the wait ends.
    if (c.focus == Focus::LeavesForTheStore) {
        engineRun->SetFocused(false);
        Step(10);
        engineRun->SetFocused(true);
    }
    EXPECT_EQ(Reviewed(), 1);
    EXPECT_EQ(Events("Rate_Rated_" + std::to_string(c.stars)).size(), 1u);

    // The thank-you popup is the caller's record; its OK goes on to the next stage.
    ASSERT_TRUE(StepUntilTop(PopupController::POPUP_SCENE_NAME));
    auto* thanks = Top<PopupController>();
    EXPECT_EQ(TextAt(*thanks, "Card/Text"), "Thank you for your feedback!");
    EXPECT_EQ(TextAt(*thanks, "Card/Title"), "NOTICE");
    // The caller's callback belongs to the thank-you popup's OK, so the rating alone must not run
    // it.
    EXPECT_TRUE(calls.order.empty());
    // Past the link's one second of waiting for the store app.
    Step(static_cast<int>(OpenUrlScript::FALLBACK_WAIT_SECONDS * 60) + 10);
    EXPECT_EQ(device.opened, c.opened);
    Press(ButtonAt(*thanks, "Card/OkButton"));
    StepUntilClosed();
    EXPECT_EQ(calls.order, std::vector<std::string>{"next stage"});
}

INSTANTIATE_TEST_SUITE_P(
    RatePopup, RatePopupStars,
    ::testing::Values(RateCase{"FourStarsOpenNothing", 4, Focus::Stays, {}},
                      RateCase{"FiveStarsOpenTheStoreAppThenTheWebPage",
                               5,
                               Focus::Stays,
                               {"market://details?id=com.quillora.game",
                                "https://play.google.com/store/apps/details?id=com.quillora.game"}},
                      RateCase{"FiveStarsTakenByTheStoreAppOpenNoWebPage",
                               5,
                               Focus::LeavesForTheStore,
                               {"market://details?id=com.quillora.game"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Three stars are chosen but never confirmed. Leaving this way must run the caller's callback
// without the thank-you popup, and must record no rating and open no link.
TEST_F(RatePopupTest, TheBackKeyLeavesWithoutARatingAndGoesOnAtOnce) {
    RatePopupController& rate = OpenRating();
    Stars(rate, 3);
    PressBack();
    StepUntilClosed();
    EXPECT_EQ(calls.order, std::vector<std::string>{"next stage"});
    EXPECT_EQ(Reviewed(), 0);
    EXPECT_TRUE(Events("Rate_Rated_3").empty());
    EXPECT_TRUE(device.opened.empty());
}

TEST_F(RatePopupTest, RatingWithoutAStarIsRefused) {
    RatePopupController& rate = OpenRating();
    EXPECT_EQ(ShownStars(rate), 0);
    Press(ButtonAt(rate, "Card/RateButton"));
    ASSERT_TRUE(StepUntilTop(PopupController::POPUP_SCENE_NAME));
    EXPECT_EQ(TextAt(*Top<PopupController>(), "Card/Text"),
              "Please tap on a star to rate this game.");
    // The three are the plain screen, the rating popup and the message. The player can therefore
    // dismiss the message and still rate.
    EXPECT_EQ(Manager::stackCount(), 3);  // the rating popup waits below
    EXPECT_EQ(Reviewed(), 0);
    EXPECT_TRUE(calls.order.empty());
}

}  // namespace
