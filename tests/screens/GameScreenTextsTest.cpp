// The texts of the game and coming-soon screens come from the text stores, in the player's
// language; the solved object's name shows under the cheer.
#include <gtest/gtest.h>

#include "localization/LanguageChoice.h"
#include "localization/LocalizeSQL.h"
#include "localization/LocalizedText.h"
#include "localization/Localizes.h"
#include "localization/TextFormat.h"
#include "screens/GameScreenFixture.h"
#include "screens/SolvedObjectName.h"
#include "screens/StageComingSoonController.h"
#include "support/ShippedContent.h"

namespace {

// Runs the screens in a chosen language and compares what they show with the text stores. The
// language override belongs to LanguageChoice, not to an engine run, so each test sets it before
// it opens the screen to be checked.
class GameScreenTexts : public screens_test::GameScreenTest {
protected:
    // Stops the engine before clearing the override, which is static and would otherwise carry
    // over into the next test.
    ~GameScreenTexts() override {
        StopEngine();
        LanguageChoice::OverrideForRun("");
    }

    // Every localized label of the live scenes shows its id's text in that language.
    void ExpectLabelsIn(const std::string& language, std::size_t atLeast) {
        // The true argument brings in inactive labels as well, so they count towards atLeast even
        // though the loop passes over them.
        const auto labels = engineRun->world().FindObjectsOfType<LocalizedText>(true);
        EXPECT_GE(labels.size(), atLeast);
        for (LocalizedText* label : labels) {
            if (!label->gameObject().activeInHierarchy()) continue;
            const std::string expected = Localizes::GetString(label->id, language);
            // Without this check, a label left blank because its id has no text would compare
            // equal to the empty text and pass.
            EXPECT_FALSE(expected.empty()) << label->id;
            EXPECT_EQ(label->m_Text->text, expected) << label->id;
        }
    }
    // The text of the label of that name.
    std::string Named(const std::string& name) {
        for (ui::Text* text : engineRun->world().FindObjectsOfType<ui::Text>(true))
            if (text->gameObject().name() == name) return text->text;
        // The placeholder differs from an empty string, so a check that expects "" fails when the
        // label itself is missing.
        return "<no label " + name + ">";
    }
};

TEST_F(GameScreenTexts, TheGameScreenSpeaksThePlayersLanguage) {
    for (const char* language : {"Japanese", "Arabic", "English"}) {
        // Each language gets an engine run of its own, with the override set between the runs,
        // before Open builds the screen.
        StopEngine();
        LanguageChoice::OverrideForRun(language);
        GameDrawController& screen = Open(1);
        EXPECT_EQ(screen.levelNumberText->text,
                  TextFormat::Format(Localizes::GetString("level", language), {"1"}))
            << language;
        ExpectLabelsIn(language, 2);
        screen.Win();
        // The win raises the least number of localized labels from two to three, so the texts that
        // come with it are compared too.
        ExpectLabelsIn(language, 3);
        EXPECT_EQ(Named("Cheer"), Localizes::GetString("well_done", language));
    }
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "Localize"));
}

TEST_F(GameScreenTexts, TheSolvedObjectIsNamedInThePlayersLanguage) {
    // The test's own row in place of the shipped one.
    const std::string id = "object_name_" + testing_support::ShippedStageAt(1).picture;
    // Deletes first so that the inserted row is the only one with this id. Its arabic column stays
    // empty, which the second half of the test relies on.
    EditableDatabase().exec("DELETE FROM LocalizedSQLData WHERE id = '" + id + "'");
    EditableDatabase().exec(
        "INSERT INTO LocalizedSQLData (id, english, japanese, arabic, vietnamese, french, dutch, "
        "german, korean, portuguese) VALUES ('" +
        id + "', 'Signal bars', '電波', '', '', '', '', '', '', '')");
    LanguageChoice::OverrideForRun("Japanese");
    GameDrawController& screen = Open(1);
    // The label already exists before the win but is blank; a missing label would read as "<no
    // label ObjectName>" and fail here.
    EXPECT_EQ(Named("ObjectName"), "");
    screen.Win();
    EXPECT_EQ(Named("ObjectName"), "電波");

    // An untranslated name falls back to English.
    StopEngine();
    // The same row serves again: its Arabic text is empty, so the English "Signal bars" is
    // expected.
    LanguageChoice::OverrideForRun("Arabic");
    Open(1).Win();
    EXPECT_EQ(Named("ObjectName"), "Signal bars");
}

TEST_F(GameScreenTexts, APictureWithoutANameShowsNothingAndReportsNoError) {
    // exec gives the number of rows it removed. Requiring 1 proves that the name existed, so the
    // blank label below results from the deletion.
    EXPECT_EQ(EditableDatabase().exec("DELETE FROM LocalizedSQLData WHERE id = 'object_name_" +
                                      testing_support::ShippedStageAt(2).picture + "'"),
              1)
        << "the shipped content names the picture of stage 2";
    GameDrawController& screen = Open(2);
    screen.Win();
    EXPECT_EQ(Named("ObjectName"), "");
    EXPECT_EQ(SolvedObjectName::NameOf(""), "");
    EXPECT_FALSE(log.Contains(engine::LogType::Error, "Localize"));
}

TEST_F(GameScreenTexts, TheComingSoonScreenSpeaksThePlayersLanguage) {
    LanguageChoice::OverrideForRun("Korean");
    Open(1);
    Manager::Add(StageComingSoonController::STAGECOMINGSOON_SCENE_NAME);
    // The screen counts as open only when it is on top of the stack and the shield is gone, so the
    // labels are read after the transition.
    ASSERT_TRUE(StepUntil([] {
        const Controller* top = Manager::TopController();
        return top && top->SceneName() == StageComingSoonController::STAGECOMINGSOON_SCENE_NAME &&
               !Manager::IsActiveShield();
    }));
    ExpectLabelsIn("Korean", 5);
    EXPECT_EQ(Named("Title"), Localizes::GetString("coming_soon", "Korean"));
}

}  // namespace
