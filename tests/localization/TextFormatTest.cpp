/*
 * Checks TextFormat's two text steps without any store: Format, which puts arguments into numbered
 * placeholders, and Lines, which turns a written backslash and n into a real line break.
 */
#include "localization/TextFormat.h"

#include <gtest/gtest.h>

namespace {

// Doubled braces are no escape: in "{{0}}" the inner {0} becomes 3 and the outer pair stays,
// giving "{3}".
TEST(TextFormat, FillsPlaceholdersAndKeepsStrayBraces) {
    struct Case {
        const char* text;
        std::vector<std::string> args;
        const char* expected;
    };
    const Case cases[] = {
        {"Level {0}", {"3"}, "Level 3"},
        {"{1} of {0}, {1}", {"a", "b"}, "b of a, b"},
        {"{0}{0}", {"x"}, "xx"},
        // Translations are outside input: none of these may throw or eat text.
        {"Level {1}", {"3"}, "Level {1}"},
        {"{", {"3"}, "{"},
        {"}{", {"3"}, "}{"},
        {"{0", {"3"}, "{0"},
        {"{}", {"3"}, "{}"},
        {"{x}", {"3"}, "{x}"},
        {"{-1}", {"3"}, "{-1}"},
        {"{ 0}", {"3"}, "{ 0}"},
        {"{99999999999999999999}", {"3"}, "{99999999999999999999}"},
        {"{{0}}", {"3"}, "{3}"},
        {"Level {0}", {}, "Level {0}"},
    };
    for (const Case& c : cases) EXPECT_EQ(TextFormat::Format(c.text, c.args), c.expected) << c.text;
}

// In these literals "\\n" is two characters, a backslash and an n. A backslash before another
// letter or at the end stays.
TEST(TextFormat, BackslashNBecomesALineBreak) {
    EXPECT_EQ(TextFormat::Lines("Continue\\nLevel 3"), "Continue\nLevel 3");
    EXPECT_EQ(TextFormat::Lines("a\\n\\nb"), "a\n\nb");
    EXPECT_EQ(TextFormat::Lines("ends with \\"), "ends with \\");
    EXPECT_EQ(TextFormat::Lines("\\t stays"), "\\t stays");
}

}  // namespace
