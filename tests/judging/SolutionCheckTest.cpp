#include "judging/SolutionCheck.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

#include "data/StageDatabaseCheck.h"
#include "platform/engine/Application.h"
#include "support/TempDir.h"

namespace {

struct Point {
    float x, y;
};

std::string Library(const std::vector<std::vector<Point>>& gestures) {
    std::string text = "<?xml version=\"1.0\"?>\n<GestureLibrary>\n";
    for (const auto& points : gestures) {
        text += "  <gesture name=\"solution\">\n";
        for (const Point p : points)
            text += "    <point x=\"" + std::to_string(p.x) + "\" y=\"" + std::to_string(p.y) +
                    "\" />\n";
        text += "  </gesture>\n";
    }
    return text + "</GestureLibrary>\n";
}

// An arc like the strokes the pictures leave out: a quarter circle of `count` points.
std::vector<Point> Arc(int count, float radius) {
    std::vector<Point> points;
    for (int i = 0; i < count; ++i) {
        const float a = 1.5707963f * static_cast<float>(i) / static_cast<float>(count - 1);
        points.push_back({radius * std::cos(a), radius * std::sin(a)});
    }
    return points;
}

struct Case {
    const char* name;
    bool v4;
    const char* file;     // the packaged solution's text; null: no file
    float boundWidth;     // the dot judge's check radius when above 0
    const char* problem;  // a part of the answer; "" for a winnable picture
};

// The game's own judges, given the picture's packaged solution as the stroke, decide; the
// check says why a picture could not be won.
TEST(SolutionCheck, APictureIsWinnableWhenItsJudgeAcceptsItsOwnSolution) {
    const std::string arcV4 = Library({Arc(30, 1.5f)});
    const std::string dot = Library({{{0.5f, 0.5f}}});
    const std::string arcV3 = Library({Arc(40, 120), Arc(40, 60)});
    const std::string still = Library({std::vector<Point>(40, {5, 5})});
    const std::string noPoint = "<GestureLibrary><gesture name=\"a\"></gesture></GestureLibrary>";
    const Case cases[] = {
        {"a dot path", true, arcV4.c_str(), 0, ""},
        {"a dot path with its own radius", true, arcV4.c_str(), 0.3f, ""},
        {"a single dot", true, dot.c_str(), 0, ""},
        {"a radius too small to reach", true, arcV4.c_str(), 1e-30f, "scores 0.000"},
        {"no dot-path file", true, nullptr, 0, "has no dot-path solution in this package"},
        {"a dot-path file that is not XML", true, "not xml <", 0, "solution that is"},
        {"a solution without a point", true, noPoint.c_str(), 0, "has no point in gesture 0"},
        {"a file without a solution", true, "<GestureLibrary/>", 0, "with no solution"},
        {"gesture templates", false, arcV3.c_str(), 0, ""},
        {"no gesture file", false, nullptr, 0, "has no gesture solution in this package"},
        {"a template that never moves", false, still.c_str(), 0, "below its pass mark of 0.700"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::TempDir resources;
        PictureData picture;
        picture.name = "PICTURE_01";
        picture.use_v4 = c.v4;
        picture.bound_width = c.boundWidth;
        const auto folder = resources.path() / (c.v4 ? "Gestures_V4" : "Gestures_V3");
        std::filesystem::create_directories(folder);
        if (c.file) std::ofstream(folder / "PICTURE_01.xml") << c.file;
        const std::string problem = SolutionWinProblem(picture, resources.path());
        if (*c.problem == '\0')
            EXPECT_EQ(problem, "");
        else
            EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

// A download of the database this package ships with must pass: the check refuses nothing the
// game itself plays.
TEST(SolutionCheck, EveryShippedStageIsWinnable) {
    const std::filesystem::path shipped = engine::Application::DataPath();
    EXPECT_EQ(StageDatabaseFileProblem(shipped / "simpledata.bytes",
                                       [&shipped](const PictureData& picture) {
                                           return SolutionWinProblem(picture,
                                                                     shipped / "Resources");
                                       }),
              "");
}

}  // namespace
