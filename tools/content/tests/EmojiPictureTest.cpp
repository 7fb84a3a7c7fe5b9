// How an emoji becomes a puzzle: its elements read with their layers and placement, the part
// left out with the colours it bounds, and the rules a proposed part is held to. A fault here
// ships a picture whose gap is not where the solution is, a part that leaves its colour behind,
// or a part nobody could draw in one stroke.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "EmojiChoice.h"
#include "EmojiPart.h"
#include "EmojiSource.h"
#include "IconPackage.h"
#include "SvgPath.h"

namespace content {
namespace {

// The length is measured on straight segments from flattening with tolerance 0.01, so curved
// shapes come out approximate and need a tolerance in comparisons.
double LengthOf(const SubPath& s) {
    return PathLength(s.Flatten(0.01));
}

// Wraps the body in the 72 by 72 view box that the parser is expected to accept. A failed parse is
// recorded but does not stop the test: the caller gets an empty Emoji, so a test that indexes
// elements must assert their count first.
Emoji Parsed(const std::string& body) {
    std::string error;
    auto emoji = ParseEmoji(
        "<svg viewBox=\"0 0 72 72\" xmlns=\"http://www.w3.org/2000/svg\">" + body + "</svg>",
        &error);
    EXPECT_TRUE(emoji) << error;
    return emoji ? *emoji : Emoji{};
}

// The part text must be valid notation, because the parsed result is dereferenced unchecked. A
// refused cut is recorded with its reason and yields an empty CutEmoji, so later checks in the
// same test may fail as a consequence.
CutEmoji Cut(const Emoji& emoji, const std::string& part) {
    std::string reason;
    auto cut = CutEmojiPart(emoji, *ParseEmojiPart(part), &reason);
    EXPECT_TRUE(cut) << part << ": " << reason;
    return cut ? *cut : CutEmoji{};
}

// Matches the whole fault text, not a fragment, so rewording a fault in PartFaults means changing
// the tests that name it.
bool Has(const std::vector<std::string>& faults, const std::string& fault) {
    return std::find(faults.begin(), faults.end(), fault) != faults.end();
}

// A mug: its body and handle each coloured and outlined (elements 1 to 4 in that order).
const char* const MUG =
    "<g id=\"color\"><rect x=\"16\" y=\"20\" width=\"30\" height=\"36\" fill=\"#fff\"/>"
    "<path d=\"M46 28h8a6 10 0 0 1 0 20h-8z\" fill=\"#f00\"/></g>"
    "<g id=\"line\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\">"
    "<rect x=\"16\" y=\"20\" width=\"30\" height=\"36\"/>"
    "<path d=\"M46 28h8a6 10 0 0 1 0 20h-8\"/></g>";

TEST(EmojiSourceTest, LayersPaintingAndTransformsAreReadIntoEachElement) {
    const Emoji emoji = Parsed(
        "<g id=\"line\" stroke=\"#000\" fill=\"none\" stroke-width=\"2\">"
        "<g transform=\"translate(10 0)\"><line x1=\"0\" y1=\"5\" x2=\"10\" y2=\"5\"/></g>"
        "<line transform=\"rotate(90 0 0) scale(2)\" x1=\"5\" y1=\"0\" x2=\"10\" y2=\"0\"/>"
        "</g><g id=\"color\"><circle cx=\"36\" cy=\"36\" r=\"4\" fill=\"#ff0\"/></g>");
    // Asserted rather than expected, since the lines below index all three elements.
    ASSERT_EQ(emoji.elements.size(), 3u);
    const EmojiElement& moved = emoji.elements[0];
    EXPECT_EQ(moved.layer, "line");
    EXPECT_TRUE(moved.Stroked());
    // The inner group's translate(10 0) shifts (0, 5) to (10, 5), while the stroke and the layer
    // come from the outer group.
    EXPECT_EQ(moved.shape[0].start, (P2{10, 5}));
    EXPECT_EQ(moved.shape[0].segments.back().to, (P2{20, 5}));
    // Scaled by 2, then turned a quarter: (5, 0) lands on (0, 10), and the line is twice as wide.
    const EmojiElement& turned = emoji.elements[1];
    EXPECT_NEAR(turned.shape[0].start.x, 0, 1e-9);
    EXPECT_NEAR(turned.shape[0].start.y, 10, 1e-9);
    // The source line runs from x 5 to x 10; scaling by 2 makes its length 10, and the rotation
    // leaves that unchanged.
    EXPECT_NEAR(LengthOf(turned.shape[0]), 10, 1e-6);
    EXPECT_DOUBLE_EQ(turned.StrokeWidth(), 4);
    // The coordinates and the stroke width already contain the transform, so writing it out again
    // would apply it twice.
    EXPECT_EQ(turned.Markup().find("transform"), std::string::npos) << turned.Markup();
    EXPECT_EQ(emoji.elements[2].layer, "color");
    EXPECT_TRUE(emoji.elements[2].Filled());

    std::string error;
    // In turn: a reference to another element, an embedded image, a 24 unit view box, a drawing
    // with no line layer, a skew, and markup whose group and root are left open. Only the refusal
    // is checked, not the error text.
    for (const char* refused :
         {"<svg viewBox=\"0 0 72 72\"><g id=\"line\"><use href=\"#a\"/></g></svg>",
          "<svg viewBox=\"0 0 72 72\"><g id=\"line\"><image href=\"x.png\"/></g></svg>",
          "<svg viewBox=\"0 0 24 24\"><g id=\"line\"><path d=\"M1 1h3\"/></g></svg>",
          "<svg viewBox=\"0 0 72 72\"><g id=\"color\"><path d=\"M1 1h3\"/></g></svg>",
          "<svg viewBox=\"0 0 72 72\"><g id=\"line\" transform=\"skewX(3)\"><path "
          "d=\"M1 1h3\"/></g></svg>",
          "<svg viewBox=\"0 0 72 72\"><g id=\"line\"><path d=\"M1 1h3\"/>"})
        EXPECT_FALSE(ParseEmoji(refused, &error)) << refused;
}

TEST(EmojiPartTest, AHandleGoesWithItsOwnColourAndLeavesTheBodyAsItWas) {
    const Emoji mug = Parsed(MUG);
    const CutEmoji handle = Cut(mug, "4");
    // Part numbers count from 1 but this vector counts from 0: part 4 is index 3, and index 1 is
    // the red fill that goes with it.
    EXPECT_EQ(handle.removed, (std::vector<bool>{false, true, false, true}));
    // The handle's outline is open, and both its ends, (46, 28) and (46, 48), lie on the body's
    // right edge.
    EXPECT_EQ(handle.attachedEnds, 2);
    EXPECT_FALSE(handle.twin);
    // By area the handle's fill is 8 x 20 plus half an ellipse of radii 6 and 10, about 254,
    // against 1080 for the body. That is about 0.19 of the two together, well inside these bounds.
    EXPECT_GT(handle.colourShare, 0.05);
    EXPECT_LT(handle.colourShare, 0.3);
    EXPECT_LT(handle.exposedShare, 0.5);
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    EXPECT_TRUE(PartFaults(handle).empty()) << PartFaults(handle).front();
    // The player's line runs along the handle, in world units, end to end.
    EXPECT_NEAR(PathLength(handle.missing) / PathLength(handle.drawn.front()), (16 + 22.1) / 132.0,
                0.03);

    const CutEmoji body = Cut(mug, "3");
    EXPECT_TRUE(body.removed[0]) << "the body's colour goes with its outline";
    // The body's 1080 of about 1334 units of fill is roughly 0.81 of the picture's colour, too
    // much to take away.
    EXPECT_TRUE(Has(PartFaults(body), "most of the colour"));
}

TEST(EmojiPartTest, AnOutlineTakenOffColourThatStaysIsNoPart) {
    const Emoji ball = Parsed(
        "<g id=\"color\"><circle cx=\"36\" cy=\"36\" r=\"20\" fill=\"#fa0\"/></g>"
        "<g id=\"line\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\">"
        "<path d=\"M16 36a20 20 0 0 1 40 0\"/><path d=\"M56 36a20 20 0 0 1 -40 0\"/></g>");
    // Element 2 is the upper half of the outline. The single fill is bounded by both halves, so it
    // cannot leave with one of them.
    const CutEmoji top = Cut(ball, "2");
    EXPECT_FALSE(top.removed[0]);
    // The removed arc follows the edge of the remaining circle for its whole length, unlike the
    // mug's handle, whose own fill goes with it.
    EXPECT_GT(top.exposedShare, 0.9);
    EXPECT_TRUE(Has(PartFaults(top), "its colours stay behind"));
}

TEST(EmojiPartTest, ALegDrawnOverTheBodysColourTakesTheColourInsideIt) {
    // One colour for body and leg; the leg's outline is a U below the body.
    const Emoji animal = Parsed(
        "<g id=\"color\"><path d=\"M14 24h44v26h-22v12h-6v-12h-16z\" fill=\"#a52\"/></g>"
        "<g id=\"line\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\">"
        "<path d=\"M30 50h-16v-26h44v26h-22\"/><path d=\"M30 50v12h6v-12\"/></g>");
    const CutEmoji leg = Cut(animal, "3");
    // Body and leg share one fill, which has to stay for the body's sake, so the leg's colour is
    // taken out as a hole instead of by removing an element.
    EXPECT_FALSE(leg.hole.empty());
    // The U encloses 6 x 12 = 72 units beside the body's 44 x 26 = 1144, a share of about 0.06.
    EXPECT_GT(leg.colourShare, 0.03);
    EXPECT_LT(leg.exposedShare, 0.3);
    EXPECT_TRUE(PartFaults(leg).empty()) << PartFaults(leg).front();
}

TEST(EmojiPartTest, PartsThatAreTwinsOrDoNotJoinAreTold) {
    const Emoji cart = Parsed(
        "<g id=\"line\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\">"
        "<path d=\"M10 20h50v20h-50z\"/><circle cx=\"20\" cy=\"50\" r=\"6\"/>"
        "<circle cx=\"50\" cy=\"50\" r=\"6\"/><path d=\"M10 20l-4 -8\"/></g>");
    EXPECT_TRUE(Cut(cart, "2").twin) << "the other wheel is still shown";
    EXPECT_TRUE(Has(PartFaults(Cut(cart, "2")), "its twin is still shown"));
    // Element 4 starts at (10, 20), the frame's corner, so the two join into one line whose length
    // is the sum of both.
    const CutEmoji frameAndHandle = Cut(cart, "1+4");
    EXPECT_NEAR(PathLength(frameAndHandle.missing),
                PathLength(Cut(cart, "1").missing) + PathLength(Cut(cart, "4").missing), 1e-6);
    std::string reason;
    // The wheels' centres are 30 apart with radius 6, which leaves 18 units between them and no
    // point to join at.
    EXPECT_FALSE(CutEmojiPart(cart, *ParseEmojiPart("2+3"), &reason)) << "wheels apart";
    // The cart has four elements, so 9 names none.
    EXPECT_FALSE(CutEmojiPart(cart, *ParseEmojiPart("9"), &reason));
}

TEST(EmojiPartTest, OneLineOfAnElementThatDrawsSeveralIsAPartOfItsOwn) {
    // One path draws a handle (left) and a spout (right) of a pot.
    const Emoji pot = Parsed(
        "<g id=\"line\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\">"
        "<rect x=\"20\" y=\"24\" width=\"32\" height=\"28\"/>"
        "<path d=\"M20 30c-10 0 -10 16 0 16M52 32l10 -8\"/></g>");
    const CutEmoji spout = Cut(pot, "2.2");
    // Naming a single line splits its element: the rectangle stays whole and the path becomes two,
    // giving three elements. The removed flags below follow this new numbering, not the source's.
    ASSERT_EQ(spout.elements.size(), 3u) << "the path drawn as one element per line";
    EXPECT_EQ(spout.removed, (std::vector<bool>{false, false, true}));
    EXPECT_NEAR(PathLength(spout.missing), PathLength(Cut(pot, "2.2").missing), 1e-9);
    EXPECT_EQ(spout.drawn.size(), 2u) << "the pot and its handle are still drawn";
    std::string reason;
    // The path draws only two lines, so there is no third.
    EXPECT_FALSE(CutEmojiPart(pot, *ParseEmojiPart("2.3"), &reason));
    EXPECT_FALSE(CutEmojiPart(pot, *ParseEmojiPart("1.1"), &reason)) << "a rectangle is one line";
    EXPECT_FALSE(CutEmojiPart(pot, *ParseEmojiPart("2+2.1"), &reason));
}

TEST(EmojiPartTest, PartsAreWrittenAsElementNumbersJoinedByPlus) {
    // Each text must survive parsing and writing unchanged, including the order of its elements.
    for (const char* text : {"7", "7+8", "1+12+3", "3.1", "3.2+4"})
        EXPECT_EQ(ParseEmojiPart(text)->Text(), text);
    // Elements and lines both count from 1, which rules out 0 and 3.0, and a plus or a dot needs a
    // number on each side.
    for (const char* text : {"", "0", "+", "2+", "a", "3.", "3.0", "3.x", "-2", "+2", "3..1"})
        EXPECT_FALSE(ParseEmojiPart(text)) << text;
}

TEST(EmojiChoiceTest, ThingsBecomePicturesAndSignsPeopleAndFlagsDoNot) {
    struct Case {
        const char* name;
        const char* group;
        const char* subgroup;
        bool subject;
    };
    // Group and subgroup alone do not decide: the two rowing entries share both and differ only in
    // name, as do the teapot and the teacup without a handle.
    for (const Case& c : {Case{"teapot", "food-drink", "dishware", true},
                          Case{"handbag", "objects", "clothing", true},
                          Case{"person-rowing-boat", "people-body", "person-sport", true},
                          Case{"flag-germany", "flags", "country-flag", false},
                          Case{"no-entry-sign", "symbols", "warning", false},
                          Case{"man-rowing-boat", "people-body", "person-sport", false},
                          Case{"waving-hand", "people-body", "hand-fingers-open", false},
                          Case{"one-o-clock", "travel-places", "time", false},
                          Case{"teacup-without-handle", "food-drink", "dishware", false}})
        EXPECT_EQ(IsPictureSubject({c.name, "", c.group, c.subgroup, {}}), c.subject) << c.name;
}

TEST(ElementPathDataTest, ShapesBecomeTheOutlinesTheyDraw) {
    struct Case {
        const char* element;
        std::map<std::string, std::string> attributes;
        double length;
    };
    const double pi = std::numbers::pi;
    // The polyline stays open, 5 + 6 = 11, while the polygon counts its closing side, 4 + 3 + 5 =
    // 12. The rounded rectangle gives only rx, so ry has to take the same value for the corners to
    // add up to 4π.
    for (const Case& c : {
             Case{"circle", {{"cx", "12"}, {"cy", "12"}, {"r", "3"}}, 6 * pi},
             Case{"rect", {{"x", "2"}, {"y", "4"}, {"width", "20"}, {"height", "10"}}, 60},
             // Rounded corners: the straight sides shorten by 2r each, the corners add 2πr.
             Case{"rect",
                  {{"x", "2"}, {"y", "4"}, {"width", "20"}, {"height", "10"}, {"rx", "2"}},
                  60 - 16 + 4 * pi},
             Case{"line", {{"x1", "1"}, {"y1", "1"}, {"x2", "4"}, {"y2", "5"}}, 5},
             Case{"polyline", {{"points", "0 0 3 4 3 10"}}, 11},
             Case{"polygon", {{"points", "0,0 4,0 4,3"}}, 12},
             Case{"ellipse", {{"cx", "0"}, {"cy", "0"}, {"rx", "2"}, {"ry", "2"}}, 4 * pi},
         }) {
        const auto d = ElementPathData(c.element, c.attributes);
        ASSERT_TRUE(d) << c.element;
        std::string error;
        // The generated data goes back through the path parser, so it must be readable as well as
        // of the right length.
        const auto paths = ParseSvgPath(*d, &error);
        ASSERT_TRUE(paths) << *d << ": " << error;
        double length = 0;
        for (const SubPath& s : *paths) length += LengthOf(s);
        EXPECT_NEAR(length, c.length, 0.01) << c.element << " " << *d;
    }
    // Shapes that draw nothing give no path: a circle without a radius, a rectangle of zero width,
    // and an element that is not a shape.
    EXPECT_FALSE(ElementPathData("circle", {{"cx", "1"}, {"cy", "1"}}));
    EXPECT_FALSE(ElementPathData("rect", {{"width", "0"}, {"height", "3"}}));
    EXPECT_FALSE(ElementPathData("text", {{"x", "1"}}));
}

}  // namespace
}  // namespace content
