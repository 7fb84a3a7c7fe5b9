/*
 * Builds strokes from formulas, random numbers or recorded files, turns them into Gestures and
 * checks what Recognize answers with its last argument false ($1) and true (Protractor). Synthetic
 * strokes come from Polyline or CircleStroke, may pass through Turn, and are matched against a
 * small set of named templates. Recognize answers twice: in the returned Result, and through the
 * matched pointer, which points into the caller's own templates, so those must outlive its use.
 * The two matchers score on different scales, so their thresholds differ too. One test works out
 * the $1 distance independently and compares it with the score.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <pugixml.hpp>

#include "JudgingTestSupport.h"
#include "judging/Gesture.h"

namespace {

using engine::Vec2;

// Each segment contributes its start corner and the steps after it but not its end, which the next
// segment adds. The last corner is appended once at the close, so no corner appears twice: 3
// corners at 10 per segment give 2 * 10 + 1 = 21 points. At least one corner is required, because
// c.back() is read unconditionally.
std::vector<Vec2> Polyline(std::initializer_list<Vec2> corners, int perSegment = 10) {
    std::vector<Vec2> points;
    std::vector<Vec2> c(corners);
    for (std::size_t i = 1; i < c.size(); ++i)
        for (int k = 0; k < perSegment; ++k)
            points.push_back(c[i - 1] + (c[i] - c[i - 1]) * (static_cast<float>(k) / perSegment));
    points.push_back(c.back());
    return points;
}

// Rotates about the origin rather than the stroke's centre, then scales, then shifts, so the shift
// is not itself scaled. The points are taken by value, which leaves the caller's stroke as it was.
std::vector<Vec2> Turn(std::vector<Vec2> points, float degrees, float scale = 1, Vec2 shift = {}) {
    const float a = degrees * engine::DEG_TO_RAD;
    for (Vec2& p : points)
        p = Vec2{p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a)} *
                scale +
            shift;
    return points;
}

// Both i = 0 and i = 40 are included, so the 41st point falls back on the first, up to rounding,
// and the stroke is closed.
std::vector<Vec2> CircleStroke() {
    std::vector<Vec2> points;
    for (int i = 0; i <= 40; ++i) {
        float a = 2 * engine::PI * i / 40.0f;
        points.push_back({100 * std::cos(a), 100 * std::sin(a)});
    }
    return points;
}

// Returns a new vector on each call. A test keeps it in a local variable, because matched will
// point at one of its elements.
std::vector<Gesture> Templates() {
    return {Gesture(Polyline({{0, 0}, {50, 100}, {100, 0}}), "caret"),
            Gesture(CircleStroke(), "circle"),
            Gesture(Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}), "rectangle"),
            Gesture(Polyline({{0, 100}, {30, 0}, {100, 150}}), "check")};
}

struct StrokeCase {
    const char* label;
    std::vector<Vec2> stroke;
    const char* expected;
};

class RecognizeShapes : public testing::TestWithParam<bool> {};

TEST_P(RecognizeShapes, FindsTheDrawnShapeWhateverItsSizePlaceAndSmallTurn) {
    const bool protractor = GetParam();
    const auto templates = Templates();
    const std::vector<StrokeCase> cases{
        {"caret, bigger, moved", Turn(Polyline({{0, 0}, {50, 100}, {100, 0}}), 0, 3, {500, 80}),
         "caret"},
        {"circle, turned", Turn(CircleStroke(), 30, 0.5f), "circle"},
        {"rectangle, turned 20",
         Turn(Polyline({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}}), 20, 2), "rectangle"},
        {"check, shaky",
         [] {
             auto s = Polyline({{0, 100}, {30, 0}, {100, 150}});
             // Even points move 2 left and odd ones 2 right, so neighbours are pushed 4 apart in x
             // while the overall outline stays that of the check.
             for (std::size_t i = 0; i < s.size(); ++i) s[i].x += (i % 2 ? 2.0f : -2.0f);
             return s;
         }(),
         "check"},
    };
    for (const StrokeCase& c : cases) {
        const Gesture* matched = nullptr;
        // The drawn Gesture is a temporary that is gone after this statement. Reading matched
        // afterwards is still valid, because it refers to an element of templates.
        Result r = Gesture(c.stroke, "").Recognize(templates, matched, protractor);
        EXPECT_EQ(r.Name, c.expected) << c.label;
        ASSERT_NE(matched, nullptr) << c.label;
        EXPECT_EQ(matched->Name, c.expected) << c.label;
        // A $1 score is 1 minus a scaled distance and cannot exceed 1, so 0.8 is already a close
        // match. Protractor scores go well above 1, hence the separate limit.
        EXPECT_GT(r.Score, protractor ? 1.0f : 0.8f) << c.label;
    }
}

INSTANTIATE_TEST_SUITE_P(DollarAndProtractor, RecognizeShapes, testing::Bool(),
                         [](const auto& info) { return info.param ? "Protractor" : "Dollar"; });

// Pins down the two scales with one stroke that is also a template: $1 must land in (0.99, 1],
// Protractor above 10. A threshold tuned for one matcher therefore means nothing for the other.
TEST(Recognize, SameStrokeScoresNearOneWithDollarAndAboveOneWithProtractor) {
    const auto templates = Templates();
    Gesture same(CircleStroke(), "");
    const Gesture* matched = nullptr;
    Result dollar = same.Recognize(templates, matched, false);
    Result protractor = same.Recognize(templates, matched, true);
    EXPECT_EQ(dollar.Name, "circle");
    EXPECT_GT(dollar.Score, 0.99f);
    EXPECT_LE(dollar.Score, 1.0f);
    EXPECT_EQ(protractor.Name, "circle");
    EXPECT_GT(protractor.Score, 10.0f);
}

// The $1 paper's search, probe by probe (each angle's cosine and sine taken afresh), against
// which the recognizer's precomputed search must land on the same angles and distances.
float PaperDistance(const Gesture& stroke, const Gesture& templ) {
    Vec2 c;
    for (Vec2 p : stroke.Points) c += p;
    c = c / static_cast<float>(stroke.Points.size());
    // Mean point-to-point distance after turning the stroke about its own centroid c. Points are
    // paired by index, so the template needs at least as many points as the stroke.
    auto at = [&](float radians) {
        float sum = 0;
        for (std::size_t i = 0; i < stroke.Points.size(); ++i) {
            const Vec2 d = stroke.Points[i] - c;
            const Vec2 r{d.x * std::cos(radians) - d.y * std::sin(radians) + c.x,
                         d.x * std::sin(radians) + d.y * std::cos(radians) + c.y};
            sum += Vec2::Distance(r, templ.Points[i]);
        }
        return sum / static_cast<float>(stroke.Points.size());
    };
    float a = -Gesture::ANGLE_RANGE, b = Gesture::ANGLE_RANGE;
    // Golden-section probes, x1 nearer a and x2 nearer b. On an interval [0, 1] they sit at about
    // 0.382 and 0.618.
    float x1 = Gesture::PHI * a + 0.381966f * b, x2 = 0.381966f * a + Gesture::PHI * b;
    float f1 = at(x1), f2 = at(x2);
    // Each pass drops the end beyond the worse probe and reuses the better one, so only one new
    // distance is computed. If x1 wins on [0, 1], the interval becomes [0, 0.618] and the old x1 =
    // 0.382 is already its upper probe, as 0.618 * 0.618 = 0.382.
    while (std::fabs(b - a) > Gesture::ANGLE_PRECISION) {
        if (f1 < f2) {
            // The order of these assignments matters: b takes the old x2 before x2 is overwritten,
            // and x2 and f2 take the old x1 and f1 before those are computed anew. The other
            // branch mirrors this.
            b = x2, x2 = x1, f2 = f1, x1 = Gesture::PHI * a + 0.381966f * b, f1 = at(x1);
        } else {
            a = x1, x1 = x2, f1 = f2, x2 = 0.381966f * a + Gesture::PHI * b, f2 = at(x2);
        }
    }
    return std::min(f1, f2);
}

TEST(Recognize, TheRotationSearchIsThePapersProbeForProbe) {
    const auto templates = Templates();
    // A fixed seed repeats the same strokes from run to run with the same C library, so a failing
    // stroke number can be reproduced.
    std::srand(11);
    for (int n = 0; n < 200; ++n) {
        std::vector<Vec2> raw;
        for (int i = 0; i < 12; ++i)
            raw.push_back(
                {static_cast<float>(std::rand() % 300), static_cast<float>(std::rand() % 300)});
        const Gesture stroke(raw, "");
        for (const Gesture& templ : templates) {
            const Gesture* matched = nullptr;
            // A span of one template makes the score belong to that template. With all of them
            // only the best match would be compared.
            const Result r = stroke.Recognize(std::span(&templ, 1), matched, false);
            const float expected = 1 - PaperDistance(stroke, templ) / Gesture::HALF_DIAGONAL;
            ASSERT_NEAR(r.Score, expected, 1e-5f) << "stroke " << n << ", " << templ.Name;
        }
    }
}

TEST(Recognize, MessagesForTooFewPointsAndForNoTemplates) {
    const auto templates = Templates();
    for (bool protractor : {false, true}) {
        // Starts at a real template so that the null check below proves Recognize resets the
        // pointer, rather than finding it untouched.
        const Gesture* matched = &templates[0];
        // Two equal points make a path of length zero, which resamples to 2 points instead of 60,
        // and that is too few to match.
        Result few = Gesture(std::vector<Vec2>{{5, 5}, {5, 5}}, "")
                         .Recognize(templates, matched, protractor);
        EXPECT_EQ(few.Name, "Not enough points captured");
        EXPECT_EQ(few.Score, 0);
        EXPECT_EQ(matched, nullptr);

        matched = &templates[0];
        Result none =
            Gesture(CircleStroke(), "").Recognize(std::span<const Gesture>(), matched, protractor);
        EXPECT_EQ(none.Name, "No match");
        EXPECT_EQ(none.Score, 0);
        EXPECT_EQ(matched, nullptr);
    }
}

TEST(Recognize, OnEqualDistancesTheEarlierTemplateStays) {
    // Both templates hold the same points, so their distances tie exactly. A comparison that let
    // an equal distance replace the best so far would return "second".
    const std::vector<Gesture> twins{Gesture(CircleStroke(), "first"),
                                     Gesture(CircleStroke(), "second")};
    for (bool protractor : {false, true}) {
        const Gesture* matched = nullptr;
        EXPECT_EQ(Gesture(Turn(CircleStroke(), 10), "").Recognize(twins, matched, protractor).Name,
                  "first");
        EXPECT_EQ(matched, &twins[0]);
    }
}

TEST(Recognize, TemplateWithFewerPointsIsLoggedAndLosesToAnyValidOne) {
    judging_test::LogCapture log;
    Gesture shortTemplate(CircleStroke(), "short");
    shortTemplate.Points.resize(30);
    // Vector holds two values per point, so 30 points go with 60 values. Both are cut so that each
    // matcher meets the short template.
    shortTemplate.Vector.resize(60);
    const std::vector<Gesture> templates{shortTemplate,
                                         Gesture(Polyline({{0, 0}, {50, 100}, {100, 0}}), "caret")};
    const Gesture stroke(CircleStroke(), "");

    for (bool protractor : {false, true}) {
        // Cleared on each pass so that the second matcher has to log the message itself.
        log.Clear();
        const Gesture* matched = nullptr;
        EXPECT_EQ(stroke.Recognize(templates, matched, protractor).Name, "caret");
        EXPECT_GE(log.Count("invalid points 2"), 1);
    }
    // Alone, its distance of 999999 / 60 gives a $1 score far below 0.
    const Gesture* matched = nullptr;
    Result alone = stroke.Recognize(std::span(templates).first(1), matched, false);
    EXPECT_EQ(alone.Name, "short");
    EXPECT_NEAR(alone.Score, 1.0f - (999999.0f / 60) / Gesture::HALF_DIAGONAL, 1e-3f);
}

// The user-dependent test of the $1 paper on one person and speed of its public gesture set
// (kept beside this test with its licence note): one template per gesture type, every other
// stroke recognised.
TEST(Recognize, RealStrokesOfThePublicGestureSet) {
    const std::filesystem::path folder = std::filesystem::path(QUILLORA_TEST_FIXTURES_DIR) /
                                         "judging" / "dollar1-unistroke" / "s02" / "medium";
    ASSERT_TRUE(std::filesystem::is_directory(folder)) << "no strokes at " << folder;

    std::vector<Gesture> templates, candidates;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(entry.path().c_str())) << entry.path();
        std::vector<Vec2> points;
        for (pugi::xml_node p : doc.child("Gesture").children("Point"))
            points.push_back({p.attribute("X").as_float(), p.attribute("Y").as_float()});
        std::string stem = entry.path().stem().string();
        // Drops the two-digit sample number from the file name: "arrow01" becomes type "arrow".
        // Sample 01 of each type becomes the template and the others are candidates.
        std::string type = stem.substr(0, stem.size() - 2);
        (stem.ends_with("01") ? templates : candidates).emplace_back(std::move(points), type);
    }
    // 16 types with 10 samples each make 160 files: 16 templates and 16 * 9 = 144 candidates.
    // Exact counts expose a missing or misnamed fixture before it can distort the recognition
    // rate.
    ASSERT_EQ(templates.size(), 16u);
    ASSERT_EQ(candidates.size(), 144u);
    for (bool protractor : {false, true}) {
        // Counts candidates whose type was recognised. The limit of 130 out of 144 is about 90%,
        // and each matcher has to reach it separately.
        int correct = 0;
        for (const Gesture& c : candidates) {
            const Gesture* matched = nullptr;
            correct += c.Recognize(templates, matched, protractor).Name == c.Name;
        }
        // The paper reports about 97% at one template; a broken step drops far below.
        EXPECT_GE(correct, 130) << (protractor ? "Protractor" : "$1");
    }
}

}  // namespace
