/*
 * Checks that labels and images pick up the current language when they are enabled. Each test
 * creates its object inactive, adds and fills in the component, and then activates it, since that
 * is the moment when text or picture is chosen. Texts come from two stores written by the fixture,
 * a resource file and a database table, which hold different languages. Changing the language
 * alone leaves a shown label as it is, so tests switch the object off and on again.
 */
#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "localization/ChooseLanguageDialog.h"
#include "localization/LocalizeSQL.h"
#include "localization/LocalizedText.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"

namespace {

using localization_test::Row;

class LocalizedComponents : public localization_test::TextStoreTest {
protected:
    void SetUp() override {
        TextStoreTest::SetUp();
        // The two stores overlap on purpose. Japanese and Vietnamese are given in the resource,
        // Arabic and French in the table alone, and the id two_lines exists just in the resource.
        LocalizedSQLData level = Row("level", "Level {0}");
        level.arabic = "المرحلة {0}";
        LocalizedSQLData next = Row("next", "Next");
        next.arabic = "التالي";
        next.french = "Suivant";
        WriteTexts({level, next}, R"json([
            {"id": "level", "english": "Level {0}", "japanese": "レベル {0}", "vietnamese": "Màn {0}"},
            {"id": "next", "english": "Next", "japanese": "次へ", "vietnamese": "Tiếp"},
            {"id": "two_lines", "english": "Continue\\nLevel {0}"}
        ])json");
        LocalizeSQL::SetLanguage("English");
        canvas = &ui::RectOf(ui::CreateCanvas(engine().world(), "Canvas").gameObject());
    }

    template <class T>
    T& Labelled(const std::string& authored, ui::Text*& label) {
        // The object is switched off before the component is added, so the caller can set id and
        // parameters before the first enable reads them.
        label = &ui::CreateText(*canvas, "Label", authored, 20, {200, 40});
        label->gameObject().SetActive(false);
        return label->gameObject().AddComponent<T>();
    }
    // Shown again, as when its screen opens again.
    static void Reenable(ui::Text& label) {
        label.gameObject().SetActive(false);
        label.gameObject().SetActive(true);
    }

    ui::RectTransform* canvas = nullptr;
};

TEST_F(LocalizedComponents, LabelsFollowTheLanguageWhenEnabledAgain) {
    ui::Text* label = nullptr;
    Labelled<LocalizedText>("", label).id = "next";
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text, "Next");

    LocalizeSQL::SetLanguage("Japanese");
    // Setting the language does not reach labels already on screen; the change shows after the
    // next enable.
    EXPECT_EQ(label->text, "Next");  // shown labels keep their text
    Reenable(*label);
    EXPECT_EQ(label->text, "次へ");

    // Languages the resource lacks come from the table, not as ids.
    for (auto [language, expected] :
         {std::pair{"Arabic", "التالي"}, {"French", "Suivant"}, {"Dutch", "Next"}}) {
        // Neither store has a Dutch text for this id, so the English one is shown instead of the
        // id.
        LocalizeSQL::SetLanguage(language);
        Reenable(*label);
        EXPECT_EQ(label->text, expected) << language;
    }
}

TEST_F(LocalizedComponents, RichTextFillsItsParameter) {
    ui::Text* label = nullptr;
    auto& rich = Labelled<LocalizedRichText>("", label);
    rich.id = "level";
    rich.hasParam = true;
    rich.param = 3;
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text, "Level 3");

    // Without a parameter the placeholder stays in the text as written; it is not replaced by an
    // empty string or zero.
    rich.hasParam = false;
    Reenable(*label);
    EXPECT_EQ(label->text, "Level {0}");

    rich.id = "two_lines";
    rich.hasParam = true;
    rich.param = 12;
    Reenable(*label);
    // The JSON holds an escaped backslash followed by n, so the loaded text has two characters
    // there. The label must turn them into a real line break as well as fill in the number.
    EXPECT_EQ(label->text, "Continue\nLevel 12");
}

TEST_F(LocalizedComponents, DirectTextKeepsItsAuthoredIdAcrossLanguages) {
    ui::Text* label = nullptr;
    // This component has no id set by the test. It takes the label's authored text, "level", as
    // the id and remembers it in localizeKey.
    auto& direct = Labelled<LocalizedRichTextDirect>("level", label);
    direct.hasParam = true;
    direct.param = 7;
    label->gameObject().SetActive(true);
    EXPECT_EQ(label->text, "Level 7");
    EXPECT_EQ(direct.localizeKey, "level");

    // The translation shown is never taken for the id on the next enable.
    LocalizeSQL::SetLanguage("Vietnamese");
    Reenable(*label);
    // By now the label reads "Level 7". Had the key been read from the label again, the lookup
    // would fail and the text would stop following the language.
    EXPECT_EQ(direct.localizeKey, "level");
    EXPECT_EQ(label->text, "Màn 7");
    LocalizeSQL::SetLanguage("Arabic");
    Reenable(*label);
    EXPECT_EQ(label->text, "المرحلة 7");
    EXPECT_TRUE(Errors().empty());
}

TEST_F(LocalizedComponents, ImageTakesTheVietnameseOrEnglishPictureElseKeepsItsOwn) {
    auto pictureOf = [](const char* name, float width, float height) {
        auto sprite = std::make_shared<render::Sprite>();
        sprite->name = name;
        sprite->rect = {0, 0, width, height};
        return std::shared_ptr<const render::Sprite>(sprite);
    };
    const auto authored = pictureOf("authored", 30, 30);
    ui::Image& image = ui::CreateImage(*canvas, "Image", {10, 10});
    image.sprite = authored;
    image.gameObject().SetActive(false);
    auto& localized = image.gameObject().AddComponent<LocalizedImage>();
    localized.m_VietnameseSprite = pictureOf("vi", 64, 32);
    localized.m_EnglishSprite = pictureOf("en", 128, 40);

    struct Case {
        const char* language;
        const char* sprite;
    };
    // The order matters, because a language without a picture of its own keeps what the image has.
    // Japanese runs first and finds the authored picture; Arabic runs after Vietnamese and finds
    // "vi".
    for (const Case& c : {Case{"Japanese", "authored"}, Case{"Vietnamese", "vi"},
                          Case{"Arabic", "vi"}, Case{"English", "en"}}) {
        LocalizeSQL::SetLanguage(c.language);
        image.gameObject().SetActive(true);
        EXPECT_EQ(image.sprite->name, c.sprite) << c.language;
        const auto size = ui::RectOf(image.gameObject()).sizeDelta;
        // The image was created 10 wide, so the match shows that the rectangle is resized to the
        // picture, even for the authored one with its width of 30.
        EXPECT_EQ(size.x, image.sprite->rect.width) << c.language;
        // Switched off again so that the next case gets a fresh enable.
        image.gameObject().SetActive(false);
    }
}

TEST_F(LocalizedComponents, NinePressesOfNextLanguageComeBackToTheStart) {
    ui::Text* label = nullptr;
    auto& dialog = Labelled<ChooseLanguageDialog>("", label);
    dialog.textCurrentLanguage = label;
    for (const char* start : {"Vietnamese", "Arabic", "Dutch", "French", "German", "Japanese",
                              "Korean", "Portuguese", "English"}) {
        LocalizeSQL::SetLanguage(start);
        std::vector<std::string> seen;
        for (int press = 0; press < 9; ++press) {
            dialog.NextLanguage();
            seen.push_back(LocalizeSQL::CurrentLanguage());
        }
        // Checked before sorting, which destroys the order of the presses. Nine presses with no
        // repeats that end at the start make one full cycle.
        EXPECT_EQ(seen.back(), start);
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(std::unique(seen.begin(), seen.end()), seen.end()) << "each language once";
    }
    LocalizeSQL::SetLanguage("Portuguese");
    dialog.NextLanguage();
    EXPECT_EQ(label->text, "");  // the label changes only when asked to
    dialog.SetTextDisplayCurrentLanguage();
    EXPECT_EQ(label->text, "English");
    // A name outside the cycle gives Vietnamese, so a damaged setting still leads back to a
    // language on the list.
    EXPECT_EQ(ChooseLanguageDialog::NextOf("Klingon"), "Vietnamese");
    EXPECT_EQ(ChooseLanguageDialog::NextOf("english"), "Vietnamese");
}

}  // namespace
