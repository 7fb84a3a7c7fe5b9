/*
 * Opens the language popup in a running game and works it through its buttons. The test waits for
 * the popup, presses by object name, and compares the shown text with the stored preference.
 */
#include "localization/ChooseLanguageScene.h"

#include <gtest/gtest.h>

#include "localization/ChooseLanguageDialog.h"
#include "localization/LanguageChoice.h"
#include "localization/LocalizeSQL.h"
#include "platform/ui/Button.h"
#include "screens/GameScreenFixture.h"

namespace {

class ChooseLanguagePopup : public screens_test::GameScreenTest {
protected:
    // Null when no controller or one of another kind is on top, so it also tells whether the popup
    // is open.
    ChooseLanguageController* Top() {
        return dynamic_cast<ChooseLanguageController*>(Manager::TopController());
    }
    void Press(const std::string& name) {
        // Raises the click of the first button with that name and returns; a missing button fails
        // the test.
        for (ui::Button* button : engineRun->world().FindObjectsOfType<ui::Button>())
            if (button->gameObject().name() == name) return button->onClick.Raise();
        ADD_FAILURE() << "no button " << name;
    }
};

TEST_F(ChooseLanguagePopup, ItCyclesTheStoredLanguageAndCloses) {
    StartGame();
    LocalizeSQL::SetLanguage("German");
    Manager::Add(ChooseLanguageController::CHOOSELANGUAGE_SCENE_NAME);
    ASSERT_TRUE(StepUntil([this] { return Top() && !Manager::IsActiveShield(); }));
    ui::Text& shown = *Top()->dialog->textCurrentLanguage;
    EXPECT_EQ(shown.text, "German");

    Press("NextLanguage");
    EXPECT_EQ(shown.text, "Japanese");
    EXPECT_EQ(engineRun->prefs().GetString(LanguageChoice::PREF_LANGUAGE), "Japanese");
    // Eight more presses make nine in all, one full round back to German.
    for (int press = 1; press < 9; ++press) Press("NextLanguage");
    EXPECT_EQ(shown.text, "German");

    Press("Close");
    EXPECT_TRUE(StepUntil([this] { return !Top() && !Manager::IsActiveShield(); }));
}

}  // namespace
