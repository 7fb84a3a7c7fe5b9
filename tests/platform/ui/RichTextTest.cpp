/*
 * Tables of markup and colour values with the result each must parse to. Text the parser does not
 * accept as a tag has to come back unchanged, and a colour value it cannot read gives no colour.
 */
#include "platform/ui/RichText.h"

#include <gtest/gtest.h>

namespace {

using render::Color;
using ui::TextSpan;

TEST(RichText, ColourTagsNestCloseAndLeaveEverythingElseLiteral) {
    const Color red = Color::FromBytes(255, 0, 0);
    const Color half = Color::FromBytes(0x11, 0x22, 0x33, 0x80);
    struct Case {
        const char* text;
        std::vector<TextSpan> spans;
    };
    // Empty braces stand for a span without a colour of its own. In the nested row, closing the
    // inner tag brings back the outer colour for "z". Size and bold tags vanish without splitting
    // the span.
    const Case cases[] = {
        {"plain", {{"plain", {}}}},
        {"a <color=red>b</color> c", {{"a ", {}}, {"b", red}, {" c", {}}}},
        {"<color=#11223380>x<color=\"#F00\">y</color>z</color>",
         {{"x", half}, {"y", red}, {"z", half}}},
        {"<COLOR=Red>up</COLOR>", {{"up", red}}},
        // Unclosed: runs to the end.
        {"<color=red>open", {{"open", red}}},
        // Not tags: a bad colour, a stray closing tag, an unknown tag, a lone "<".
        {"<color=nope>x", {{"<color=nope>x", {}}}},
        {"a</color>b", {{"a</color>b", {}}}},
        {"1 < 2 and <u>u</u>", {{"1 < 2 and <u>u</u>", {}}}},
        {"<b>bold</b> <size=40>big</size>", {{"bold big", {}}}},
        {"end <", {{"end <", {}}}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::ParseRichText(c.text), c.spans) << c.text;
}

TEST(RichText, ColourValues) {
    struct Case {
        const char* value;
        std::optional<Color> color;
    };
    // Three or four digits are the short form, each digit doubled, and a fourth or eighth-digit
    // form carries alpha. Quotes may surround a name but must come in pairs.
    const Case cases[] = {
        {"#fff", Color::White()},
        {"#0000", Color::Clear()},
        {"#00ff00", Color::FromBytes(0, 255, 0)},
        {"#00ff0080", Color::FromBytes(0, 255, 0, 128)},
        {"'blue'", Color::FromBytes(0, 0, 255)},
        {"#12345", std::nullopt},
        {"#12345g", std::nullopt},
        {"#123456789", std::nullopt},
        {"#", std::nullopt},
        {"", std::nullopt},
        {"\"red", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ui::ParseColor(c.value), c.color) << c.value;
}

}  // namespace
