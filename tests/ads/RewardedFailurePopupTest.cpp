// A rewarded advert that fails tells the player, in the game itself: the screens, the ads
// services as the game starts them, and the local ad network.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/AdsServices.h"
#include "ads/HandleAdsManagerMessage.h"
#include "localization/LanguageChoice.h"
#include "platform/services/MobileAds.h"
#include "screens/MenuScreenFixture.h"
#include "screens/PopupController.h"

namespace {

using screens_test::MenuScreenTest;
using Type = RewardResult::Type;

// Runs the ads services on top of an open screen, so that the popup raised by a failed rewarded
// advert can be read as text and closed again to uncover the screen below.
class RewardedFailurePopupTest : public MenuScreenTest {
protected:
    // The language is overridden through a static call that outlasts the test object. Resetting it
    // in the destructor also covers a test that stops early at a failed ASSERT.
    ~RewardedFailurePopupTest() override { LanguageChoice::OverrideForRun(""); }
    void StartAds(const std::string& scenario) {
        // The named scenario is looked up as an optional and dereferenced at once, so the name
        // must be one that NamedAdsScenario knows. It is set before the services start, so the
        // network has it from its first request.
        services::MobileAds::Settings().scenario = *services::NamedAdsScenario(scenario);
        OpenBelow();
        StartAdsServices(*engineRun);
        Step(2);  // the reporter starts listening
    }
    // Returns a marker instead of dereferencing a null popup, so a failed comparison prints what
    // was missing. A PopupController on top under another scene name counts as no popup too.
    std::string PopupText() {
        auto* popup = Top<PopupController>();
        return popup && popup->SceneName() == PopupController::POPUP_SCENE_NAME
                   ? popup->m_Text->text
                   : "<no popup>";
    }
};

TEST_F(RewardedFailurePopupTest, ATimedOutSkipAdvertIsReportedAndTold) {
    StartAds("never");
    std::optional<RewardResult> result;
    AdsManager::Reward(AdPlacement::ClickButtonSkip_Rewarded,
                       [&](const RewardResult& r) { result = r; });
    // Under the "never" scenario the result comes from the rewarded advert's own timeout, so the
    // test steps until the callback has run.
    ASSERT_TRUE(StepUntil([&] { return result.has_value(); }));
    EXPECT_EQ(*result, (RewardResult{Type::LoadFailed, "Rewarded Ad self timeout."}));
    ASSERT_TRUE(StepUntilTop(PopupController::POPUP_SCENE_NAME));
    EXPECT_EQ(PopupText(),
              "There was a problem displaying this ads. LoadFailed. Please try again later.");

    std::vector<screens_test::Record> errors;
    // rfind with position 0 matches only at the start of the name, which makes it a prefix test.
    // Other analytics records of the run are left out of the count.
    for (const auto& record : Analytics())
        if (record.name.rfind("AdsError_", 0) == 0) errors.push_back(record);
    ASSERT_EQ(errors.size(), 1u);
    // The event name ends in the number of the placement, here 3 for ClickButtonSkip_Rewarded. The
    // full message goes to analytics, while the popup shows only the kind of failure.
    EXPECT_EQ(errors[0].name, "AdsError_3");
    ASSERT_EQ(errors[0].params.size(), 1u);
    EXPECT_EQ(errors[0].params[0]["name"], "message");
    EXPECT_EQ(errors[0].params[0]["value"], "Rewarded Ad self timeout.");
}

TEST_F(RewardedFailurePopupTest, ThePopupNamesTheKindOfFailureInThePlayersLanguage) {
    StartAds("fill");
    struct Case {
        const char* language;
        RewardResult result;
        const char* text;
    };
    const Case cases[] = {
        // The kind of failure, never its message.
        {"English",
         {Type::Loading, "Loading Reward Ad."},
         "There was a problem displaying this ads. Loading. Please try again later."},
        {"Japanese",
         {Type::LoadFailed, "No Internet connection"},
         "広告の表示中に問題が発生しました。LoadFailed。しばらくしてからもう一度お試しください。"},
        {"French",
         {Type::LoadFailed, "Disabled"},
         "Un problème est survenu lors de l'affichage de cette publicité. LoadFailed. Veuillez "
         "réessayer plus tard."},
    };
    for (const Case& c : cases) {
        LanguageChoice::OverrideForRun(c.language);
        // The error is raised directly, without requesting an advert, so each pairing of language
        // and result is chosen by the table. The language has to be set first because the popup's
        // text depends on it.
        AdsManager::ShowError(c.result, "4");
        ASSERT_TRUE(StepUntilTop(PopupController::POPUP_SCENE_NAME)) << c.language;
        EXPECT_EQ(PopupText(), c.text) << c.language;
        // Closing the popup and waiting for the screen below keeps the next pass honest: an old
        // popup still on top would satisfy its wait at once.
        Press(ButtonAt(*Top<PopupController>(), "Card/OkButton"));
        ASSERT_TRUE(StepUntilTop(screens_test::BelowController::NAME)) << c.language;
    }
}

}  // namespace
