// How an icon's strokes become a puzzle: the pieces a stroke is cut into at its corners, the
// drawing left when one is cut out, and Lucide's shapes read as paths. A fault here ships a
// picture whose gap is not where the solution is, or a part nobody could draw in one stroke.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "IconPackage.h"
#include "PictureGeometry.h"
#include "SvgPath.h"

namespace content {
namespace {

SubPath Parse(const std::string& d) {
    std::string error;
    auto paths = ParseSvgPath(d, &error);
    EXPECT_TRUE(paths && paths->size() == 1) << d << ": " << error;
    return paths && !paths->empty() ? paths->front() : SubPath{};
}

double LengthOf(const SubPath& s) {
    return PathLength(s.Flatten(0.01));
}

struct PiecesCase {
    const char* what;
    const char* d;
    std::size_t pieces;
};

TEST(PiecesOfTest, StrokesAreCutAtSharpTurnsAndTightRoundedCorners) {
    for (const PiecesCase& c : {
             PiecesCase{"a straight line", "M2 2h10", 1},
             PiecesCase{"an L", "M2 2v10h10", 2},
             PiecesCase{"a closed triangle", "M2 2h10l-5 8z", 3},
             // Four quarter arcs of one circle: no corner anywhere.
             PiecesCase{"a circle", "M4 12a8 8 0 1 0 16 0a8 8 0 1 0 -16 0", 1},
             // A rounded rectangle (radius 2): cut through each corner, four sides.
             PiecesCase{
                 "a rounded rectangle",
                 "M6 4h12a2 2 0 0 1 2 2v12a2 2 0 0 1 -2 2h-12a2 2 0 0 1 -2 -2v-12a2 2 0 0 1 2 -2",
                 4},
             // A wide bend is no corner.
             PiecesCase{"a gentle bend", "M2 12q10 -2 20 0", 1},
         }) {
        const SubPath path = Parse(c.d);
        const std::vector<SubPath> pieces = PiecesOf(path);
        EXPECT_EQ(pieces.size(), c.pieces) << c.what;
        double total = 0;
        for (const SubPath& p : pieces) total += LengthOf(p);
        EXPECT_NEAR(total, LengthOf(path), 1e-5) << c.what << ": the pieces cover the stroke";
        for (std::size_t i = 1; i < pieces.size(); ++i)
            EXPECT_LT(Distance(pieces[i - 1].Flatten(0.01).back(), pieces[i].start), 1e-9)
                << c.what << ": piece " << i << " follows the one before";
    }
}

TEST(CutOutTest, TheRestOfACutStrokeStaysDrawnOnEitherSideOfTheGap) {
    const std::vector<SubPath> icon = {Parse("M2 2h10l-5 8z"), Parse("M20 2v10h2")};
    struct Case {
        PartRef part;
        std::size_t strokes;  // in the cut drawing, the missing part included
        double missingLength;
    };
    for (const Case& c : {Case{{1, 0}, 2, LengthOf(icon[0])},  // a whole stroke
                          Case{{1, 1}, 3, 10},                 // a loop's side: the rest is one
                          Case{{2, 1}, 3, 10},                 // an open stroke's first piece
                          Case{{2, 2}, 3, 2}}) {
        const auto cut = CutOut(icon, c.part);
        ASSERT_TRUE(cut) << c.part.Text();
        EXPECT_EQ(cut->strokes.size(), c.strokes) << c.part.Text();
        EXPECT_NEAR(LengthOf(cut->strokes[static_cast<std::size_t>(cut->missing)]), c.missingLength,
                    1e-6)
            << c.part.Text();
        double total = 0, source = 0;
        for (const SubPath& s : cut->strokes) total += LengthOf(s);
        for (const SubPath& s : icon) source += LengthOf(s);
        EXPECT_NEAR(total, source, 1e-6) << c.part.Text() << ": nothing lost, nothing doubled";
    }
    // The loop's rest runs from one end of the gap round to the other.
    const auto side = CutOut(icon, {1, 1});
    const Polyline rest = side->strokes[1].Flatten(0.01);
    const Polyline gap = side->strokes[0].Flatten(0.01);
    EXPECT_LT(Distance(rest.front(), gap.back()), 1e-9);
    EXPECT_LT(Distance(rest.back(), gap.front()), 1e-9);

    for (PartRef missing : {PartRef{3, 0}, PartRef{1, 4}, PartRef{0, 0}})
        EXPECT_FALSE(CutOut(icon, missing)) << missing.Text();
    EXPECT_FALSE(CutOut({Parse("M2 2h10")}, {1, 1})) << "a stroke of one piece has no pieces";
}

TEST(PartRefTest, PartsAreWrittenAsStrokeOrStrokeDotPiece) {
    struct Case {
        const char* text;
        bool valid;
        PartRef part;
    };
    for (const Case& c :
         {Case{"3", true, {3, 0}}, Case{"3.2", true, {3, 2}}, Case{"12.10", true, {12, 10}},
          Case{"0", false, {}}, Case{"3.", false, {}}, Case{"3.2x", false, {}},
          Case{"x", false, {}}, Case{"-1", false, {}}, Case{"", false, {}}}) {
        const auto part = ParsePartRef(c.text);
        EXPECT_EQ(part.has_value(), c.valid) << c.text;
        if (part && c.valid) {
            EXPECT_EQ(*part, c.part) << c.text;
            EXPECT_EQ(part->Text(), c.text);
        }
    }
}

TEST(ElementPathDataTest, LucideShapesBecomeTheOutlinesTheyDraw) {
    struct Case {
        const char* element;
        std::map<std::string, std::string> attributes;
        double length;
    };
    const double pi = std::numbers::pi;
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
        const auto paths = ParseSvgPath(*d, &error);
        ASSERT_TRUE(paths) << *d << ": " << error;
        double length = 0;
        for (const SubPath& s : *paths) length += LengthOf(s);
        EXPECT_NEAR(length, c.length, 0.01) << c.element << " " << *d;
    }
    EXPECT_FALSE(ElementPathData("circle", {{"cx", "1"}, {"cy", "1"}}));
    EXPECT_FALSE(ElementPathData("rect", {{"width", "0"}, {"height", "3"}}));
    EXPECT_FALSE(ElementPathData("text", {{"x", "1"}}));
}

}  // namespace
}  // namespace content
