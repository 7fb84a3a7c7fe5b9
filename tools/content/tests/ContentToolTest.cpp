// The pieces of the content tool whose faults would ship silently wrong content: path parsing
// (a misread arc moves a solution off its picture) and the mapping of gesture templates onto
// the screen (a flipped axis mirrors every shape the check draws).
#include <gtest/gtest.h>

#include <cmath>

#include "ContentPlan.h"
#include "JudgeModel.h"
#include "SvgPath.h"

namespace content {
namespace {

struct PathCase {
    const char* data;
    std::size_t subpaths;
    double length;  // grid units, all subpaths together
    P2 end;         // last point of the last subpath
};

TEST(SvgPathTest, CommandsParseToTheirGeometry) {
    for (const PathCase& c : {
             PathCase{"M2 16h5l-4 4", 1, 5 + std::sqrt(32.0), {3, 20}},
             PathCase{"M12 5v14M5 12h14", 2, 28, {19, 12}},
             // Relative move after a close starts from the closed subpath's start.
             PathCase{"M4 4h4v4h-4zm10 0h2", 2, 18, {16, 4}},
             // Numbers that run together: ".5.5" is .5 and .5, "1-2" is 1 and -2.
             PathCase{"M0 0l.5.5l1-1", 1, std::sqrt(0.5) + std::sqrt(2.0), {1.5, -0.5}},
             // A half circle of radius 1, its flags written without separators.
             PathCase{"M11 16a1 1 0 1 0 2 0", 1, M_PI, {13, 16}},
             // Implicit line pairs after a move.
             PathCase{"M0 0 3 4 3 0", 1, 9, {3, 0}},
         }) {
        std::string error;
        auto paths = ParseSvgPath(c.data, &error);
        ASSERT_TRUE(paths) << c.data << ": " << error;
        ASSERT_EQ(paths->size(), c.subpaths) << c.data;
        double length = 0;
        for (const SubPath& s : *paths) length += PathLength(s.Flatten(0.01));
        EXPECT_NEAR(length, c.length, 0.01) << c.data;
        const Polyline last = paths->back().Flatten(0.01);
        EXPECT_NEAR(last.back().x, c.end.x, 1e-6) << c.data;
        EXPECT_NEAR(last.back().y, c.end.y, 1e-6) << c.data;
        // Written back and read again, the subpaths keep their shape.
        std::string rewritten;
        for (const SubPath& s : *paths) rewritten += s.ToSvgData();
        auto again = ParseSvgPath(rewritten, &error);
        ASSERT_TRUE(again) << rewritten;
        double lengthAgain = 0;
        for (const SubPath& s : *again) lengthAgain += PathLength(s.Flatten(0.01));
        EXPECT_NEAR(lengthAgain, c.length, 0.01) << rewritten;
    }
}

TEST(SvgPathTest, DamagedDataIsRefusedWithAReason) {
    for (const char* data : {"L1 1", "M1", "M0 0a1 1 0 2 0 1 1", "M0 0q1", "M0 0 X 1 1"}) {
        std::string error;
        EXPECT_FALSE(ParseSvgPath(data, &error)) << data;
        EXPECT_FALSE(error.empty()) << data;
    }
}

// An "L" drawn inside a limit rectangle: its template, mapped back onto the screen, must keep
// the corner at the bottom left, not mirror it to the top left.
TEST(TemplateInLimitTest, KeepsTheShapeTheRightWayUp) {
    const Polyline world = {{-1, 1}, {-1, -1}, {1, -1}};  // down, then right
    const LimitRect limit{0, 0, 300, 300};
    Polyline screen;
    for (P2 p : Densify(world, 0.02)) screen.push_back(WorldToGesturePoint({p.x, p.y + 0.4}));
    const Polyline normalised = NormalizeGesture(screen);
    const Polyline drawn = TemplateInLimit(normalised, limit);
    Polyline drawnScreen;
    for (P2 p : Densify(drawn, 0.02)) drawnScreen.push_back(WorldToGesturePoint({p.x, p.y + 0.4}));
    const double same = GestureScore(NormalizeGesture(drawnScreen), {normalised});
    Polyline mirrored;
    for (P2 p : drawnScreen) mirrored.push_back({p.x, -p.y});
    const double flipped = GestureScore(NormalizeGesture(mirrored), {normalised});
    EXPECT_GT(same, 0.95);
    EXPECT_LT(flipped, same - 0.1);
}

}  // namespace
}  // namespace content
