/*
 * Runs the two text stores over one seeded set of texts: LocalizeSQL answers from the table,
 * Localizes from a JSON resource and then from the table. SetUp writes both sources anew, and the
 * tests compare the texts returned and the warnings and errors logged on the way. The later tests
 * turn to the current language, which both stores share: a language set for the run comes first,
 * then the stored choice, then the device's environment variables.
 */
#include <gtest/gtest.h>

#include "LocalizationFixture.h"
#include "localization/LocalizeSQL.h"
#include "localization/Localizes.h"

namespace {

using localization_test::Row;
using localization_test::ScopedLocale;

class TextStores : public localization_test::TextStoreTest {
protected:
    void SetUp() override {
        TextStoreTest::SetUp();
        LocalizedSQLData hello = Row("hello", "Hello");
        hello.japanese = "こんにちは";
        hello.french = "";  // not translated yet
        hello.arabic = "مرحبا";
        hello.german = "Zwei\\nZeilen";
        // The table's English for this id differs from the resource's "Both", so an expected value
        // shows which store gave the answer.
        LocalizedSQLData both = Row("both", "Both (table)");
        both.arabic = "كلاهما";
        both.vietnamese = "Cả hai (bảng)";
        WriteTexts({hello, both, Row("table_only", "Table only")}, R"json([
            {"id": "both", "english": "Both", "japanese": "両方 (old)", "vietnamese": "", "korean": "둘 다"},
            {"id": "both", "english": "Both", "japanese": "両方", "vietnamese": ""},
            {"id": "resource_only", "english": "Resource\\nonly", "japanese": "リソース"},
            {"id": "no_english", "japanese": "英語なし"}
        ])json");
        // The tests compare whole lists of warnings and errors, so anything logged during set-up
        // has to go first.
        ClearLog();
    }
};

TEST_F(TextStores, DatabaseStoreColumnsAndFallbacks) {
    struct Case {
        const char* id;
        const char* language;
        const char* expected;
    };
    const Case cases[] = {
        {"hello", "Japanese", "こんにちは"},
        {"hello", "Arabic", "مرحبا"},
        {"hello", "English", "Hello"},
        {"hello", "", "Hello"},
        // Names match exactly: these are not languages the table knows.
        {"hello", "english", "Hello"},
        {"hello", "japanese", "Hello"},
        {"hello", "Klingon", "Hello"},
        {"hello", "German", "Zwei\nZeilen"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LocalizeSQL::GetString(c.id, c.language), c.expected) << c.language;
    }
    // An unknown language name falls back to English without a word in the log. An empty cell for
    // a known language does warn, as the next test shows.
    EXPECT_TRUE(Warnings().empty());
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TextStores, DatabaseStoreEmptyCellGivesEnglishAndMissingIdGivesNothing) {
    EXPECT_EQ(LocalizeSQL::GetString("hello", "French"), "Hello");
    EXPECT_EQ(Warnings(),
              std::vector<std::string>{"Localize language is empty. ID: hello, language: French"});

    EXPECT_EQ(LocalizeSQL::GetString("nothing", "English"), "");
    // The exact list also shows that a missing id logs one error and that the earlier French
    // fallback logged none.
    EXPECT_EQ(Errors(), std::vector<std::string>{"Localize missing ID nothing"});
    // The quiet form says "none" instead.
    ClearLog();
    EXPECT_FALSE(LocalizeSQL::FindString("nothing", "English"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(TextStores, ResourceStoreFallsBackToTheTableThenToEnglish) {
    struct Case {
        const char* id;
        const char* language;
        const char* expected;
    };
    const Case cases[] = {
        // The last of repeated entries wins.
        {"both", "Japanese", "両方"},
        // An absent member, an empty one, and a language the resource does not carry are
        // read from the table, which has all nine.
        {"both", "Korean", "Both (table)"},
        {"both", "Vietnamese", "Cả hai (bảng)"},
        {"both", "Arabic", "كلاهما"},
        {"table_only", "Japanese", "Table only"},
        {"resource_only", "Japanese", "リソース"},
        {"resource_only", "Arabic", "Resource\nonly"},
        {"resource_only", "french", "Resource\nonly"},
        {"no_english", "Japanese", "英語なし"},
    };
    // Korean for "both" shows that a repeated entry replaces the earlier one whole. The first
    // entry has "둘 다", the last has no Korean, so the text comes from the table, whose Korean is
    // unset and gives its English, "Both (table)".
    for (const Case& c : cases)
        EXPECT_EQ(Localizes::GetString(c.id, c.language), c.expected) << c.id << " " << c.language;
    // "resource_only" in Arabic is missing from the table too, yet the search ends at the
    // resource's English and logs nothing.
    EXPECT_TRUE(Errors().empty());

    // Never the bare id.
    EXPECT_EQ(Localizes::GetString("no_english", "Arabic"), "");
    // With no text in the asked language and no English in either store, the answer is an empty
    // string and an error naming the id.
    EXPECT_EQ(Localizes::GetString("nowhere", "English"), "");
    EXPECT_EQ(Errors(), (std::vector<std::string>{"Localize missing ID no_english",
                                                  "Localize missing ID nowhere"}));
}

TEST_F(TextStores, ResourceIsReadOnceAndADamagedOneLeavesTheTable) {
    EXPECT_EQ(Localizes::GetString("resource_only", "English"), "Resource\nonly");
    datatest::WriteFile(assets() / "Resources" / "Data" / "LocalizedData.json", "[]");
    // The file now holds an empty list, but the entry is still found, because what was read first
    // stays in memory.
    EXPECT_EQ(Localizes::GetString("resource_only", "English"), "Resource\nonly");

    for (const char* damaged : {"{\"id\": \"x\"}", "[{\"id\": ", ""}) {
        // Dropping the loaded data makes the next GetString read the file again. Without this the
        // damaged text would never be looked at.
        Localizes::datas.reset();
        datatest::WriteFile(assets() / "Resources" / "Data" / "LocalizedData.json", damaged);
        ClearLog();
        EXPECT_EQ(Localizes::GetString("hello", "Japanese"), "こんにちは") << damaged;
        // The damaged resource costs one error, and the Japanese text still comes from the table.
        EXPECT_EQ(Errors().size(), 1u) << damaged;
    }
}

// Both stores share one language: whichever is asked first on a new installation stores the
// device's language, and the other then reads the same.
TEST_F(TextStores, FirstStoreAskedStoresTheDeviceLanguageForBoth) {
    ScopedLocale french("fr_FR.UTF-8");
    for (bool resourceFirst : {true, false}) {
        // Clearing the preferences makes each round a new installation. Otherwise the second round
        // would find the language stored by the first.
        prefs().DeleteAll();
        const std::string first =
            resourceFirst ? Localizes::CurrentLanguage() : LocalizeSQL::CurrentLanguage();
        EXPECT_EQ(first, "French");
        EXPECT_EQ(LocalizeSQL::CurrentLanguage(), "French");
        EXPECT_EQ(Localizes::CurrentLanguage(), "French");
    }
    // Written to disk at once.
    EXPECT_NE(datatest::ReadFile(persistent() / "prefs.json").find("\"French\""),
              std::string::npos);
}

TEST_F(TextStores, DeviceLanguageAndTheRunsLanguage) {
    struct Case {
        const char* variable;
        const char* value;
        const char* language;
    };
    const Case cases[] = {
        {"LANG", "ja_JP.UTF-8", "Japanese"}, {"LANG", "es_ES.UTF-8", "English"},
        {"LANG", "C.UTF-8", "English"},      {"LC_MESSAGES", "ar_EG", "Arabic"},
        {"LC_ALL", "pt_BR", "Portuguese"},   {"LANGUAGE", "nl:fr", "Dutch"},
        {"LANGUAGE", "", "English"},
    };
    for (const Case& c : cases) {
        ScopedLocale none(nullptr);
        setenv(c.variable, c.value, 1);
        // Asking for the language stores it, so without this a row would get the answer of the row
        // before it. Spanish and "C" end as English, and "nl:fr" takes the first language of its
        // list.
        prefs().DeleteAll();
        EXPECT_EQ(LocalizeSQL::CurrentLanguage(), c.language) << c.variable << "=" << c.value;
    }
    {
        // LANGUAGE is asked before LANG, as gettext does.
        ScopedLocale korean("de_DE.UTF-8");
        setenv("LANGUAGE", "ko_KR", 1);
        EXPECT_EQ(LanguageChoice::FromSystem(), "Korean");
    }

    // A stored choice wins over the device; the run's language wins over both, unstored.
    LocalizeSQL::SetLanguage("German");
    LanguageChoice::OverrideForRun("Japanese");
    EXPECT_EQ(Localizes::CurrentLanguage(), "Japanese");
    EXPECT_EQ(LocalizeSQL::GetString("hello"), "こんにちは");
    // The run's language was used for the text above, but the stored preference is untouched.
    EXPECT_EQ(prefs().GetString(LocalizeSQL::PREF_LANGUAGE), "German");
    // A choice the player makes during the run takes over.
    Localizes::SetLanguage("Arabic");
    EXPECT_EQ(LocalizeSQL::CurrentLanguage(), "Arabic");
}

}  // namespace
