#include "platform/ui/TextLayout.h"

#include <gtest/gtest.h>

namespace {

// Every code point is 10 px wide, lines 20 px with a 15 px ascent; fonts for other scripts are
// taller, as real CJK and Arabic fonts are.
class FixedRasterizer final : public render::TextRasterizer {
public:
    render::FontMetrics Metrics(const render::FontRequest& f) override {
        return f.script == render::Script::Latin ? render::FontMetrics{20, 15}
                                                 : render::FontMetrics{30, 24};
    }
    float Measure(const render::FontRequest&, std::string_view s) override {
        float n = 0;
        for (unsigned char c : s)
            if ((c & 0xC0) != 0x80) ++n;
        return n * 10;
    }
    std::shared_ptr<const render::Texture> Rasterize(const render::FontRequest&,
                                                     std::string_view) override {
        return nullptr;
    }
};

struct Line {
    std::string text;
    float x;
};

std::vector<std::string> Texts(const ui::TextLayout& layout) {
    std::vector<std::string> out;
    for (const auto& r : layout.runs) out.push_back(r.text);
    return out;
}

ui::TextLayout Lay(const std::string& text, float width,
                   ui::TextAnchor anchor = ui::TextAnchor::UpperLeft, bool wrap = true) {
    static FixedRasterizer rasterizer;
    ui::TextLayoutSettings s;
    s.width = width;
    s.height = 200;
    s.alignment = anchor;
    s.wrap = wrap;
    return ui::LayoutText(text, s, rasterizer);
}

TEST(TextLayout, WrapsAtSpacesAndDropsTheSpacesAtTheWrap) {
    struct Case {
        const char* text;
        float width;
        std::vector<std::string> runs;
    };
    const Case cases[] = {
        {"aaa bbb ccc", 75, {"aaa bbb", "ccc"}},
        {"aaa bbb ccc", 65, {"aaa", "bbb", "ccc"}},
        {"aaa   bbb", 50, {"aaa", "bbb"}},
        // A word longer than the line keeps its own line rather than vanishing.
        {"a verylongword b", 60, {"a", "verylongword", "b"}},
        {"one\ntwo\n\nthree", 500, {"one", "two", "three"}},
        // Japanese breaks between characters, but not before closing punctuation.
        {"あいうえお。", 50, {"あいうえ", "お。"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts(Lay(c.text, c.width)), c.runs) << c.text;
    EXPECT_EQ(Lay("one\ntwo\n\nthree", 500).lineCount, 4);
    EXPECT_EQ(Texts(Lay("aaa bbb ccc", 10, ui::TextAnchor::UpperLeft, false)),
              std::vector<std::string>{"aaa bbb ccc"});
}

TEST(TextLayout, AlignmentPlacesLinesInTheBox) {
    struct Case {
        ui::TextAnchor anchor;
        float x, y;
    };
    const Case cases[] = {
        {ui::TextAnchor::UpperLeft, 0, 0},
        {ui::TextAnchor::MiddleCenter, 35, 90},
        {ui::TextAnchor::LowerRight, 70, 180},
    };
    for (const Case& c : cases) {
        auto layout = Lay("abc", 100, c.anchor);
        ASSERT_EQ(layout.runs.size(), 1u);
        EXPECT_FLOAT_EQ(layout.runs[0].x, c.x);
        EXPECT_FLOAT_EQ(layout.runs[0].y, c.y);
    }
}

TEST(TextLayout, ScriptsGetTheirOwnRunsOnASharedBaseline) {
    auto layout = Lay("Hi 日本 and 한국", 500);
    ASSERT_EQ(layout.runs.size(), 4u);
    EXPECT_EQ(Texts(layout), (std::vector<std::string>{"Hi ", "日本 ", "and ", "한국"}));
    EXPECT_EQ(layout.runs[1].font.script, render::Script::Japanese);
    EXPECT_EQ(layout.runs[3].font.script, render::Script::Korean);
    // The line takes the tallest font's ascent; each run sits on the same baseline.
    EXPECT_FLOAT_EQ(layout.runs[0].y + 15, layout.runs[1].y + 24);
    EXPECT_FLOAT_EQ(layout.height, 30);
    EXPECT_FLOAT_EQ(layout.runs[1].x, 30);
}

TEST(TextLayout, ArabicParagraphRunsRightToLeft) {
    // "Arabic: word" with a Latin word inside: the first run in reading order sits rightmost.
    auto layout = Lay("عربي abc عربي", 500, ui::TextAnchor::UpperRight);
    ASSERT_TRUE(layout.rightToLeft);
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_EQ(layout.runs[0].text, "عربي");
    EXPECT_EQ(layout.runs[2].text, "عربي ");
    EXPECT_LT(layout.runs[0].x, layout.runs[1].x);
    EXPECT_LT(layout.runs[1].x, layout.runs[2].x);
    EXPECT_FLOAT_EQ(
        layout.runs[0].x + layout.runs[0].width + layout.runs[1].width + layout.runs[2].width, 500);
    EXPECT_FALSE(Lay("abc عربي", 500).rightToLeft);
}

TEST(TextLayout, ANumberInArabicKeepsItsDigitsLeftToRight) {
    // "Level 12": the number is a left-to-right run of its own, placed left of the word.
    auto layout = Lay("المستوى 12", 500, ui::TextAnchor::UpperRight);
    ASSERT_TRUE(layout.rightToLeft);
    ASSERT_EQ(Texts(layout), (std::vector<std::string>{"12", "المستوى "}));
    EXPECT_EQ(layout.runs[0].font.script, render::Script::Latin);
    EXPECT_LT(layout.runs[0].x, layout.runs[1].x);
    // Digits among Latin text stay in the Latin run.
    EXPECT_EQ(Texts(Lay("Level 12", 500)), (std::vector<std::string>{"Level 12"}));
}

TEST(TextLayout, ColoursSplitRunsAndBrokenBytesDoNotStopTheText) {
    auto layout = Lay("a <color=red>b</color>c", 500);
    ASSERT_EQ(layout.runs.size(), 3u);
    EXPECT_FALSE(layout.runs[0].color);
    EXPECT_TRUE(layout.runs[1].color);
    auto broken = Lay(std::string("ok \xC3 \xE3\x81 end"), 500);
    ASSERT_FALSE(broken.runs.empty());
    EXPECT_NE(broken.runs.back().text.find("end"), std::string::npos);
}

}  // namespace
