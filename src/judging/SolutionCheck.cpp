#include "judging/SolutionCheck.h"

#include <cstdio>
#include <vector>

#include "data/Const.h"
#include "judging/DrawDotStageSetup.h"
#include "judging/FileTools.h"
#include "judging/Gesture.h"
#include "judging/GestureLibrary.h"
#include "judging/GestureRecognizerInGame.h"

namespace {

std::string Number(float value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.3f", value);
    return text;
}

// The dot judge places the first solution's points as its dots; traced through them, the
// stroke must stay in the corridor and touch every dot.
float OwnDotPathScore(const Gesture& solution, const PictureData& picture) {
    std::vector<engine::Vec3> dots;
    for (const engine::Vec2 p : solution.Points) dots.push_back({p.x, p.y, 0});
    return DotPathScoreOf(dots, dots,
                          DotCheckRadius(picture, DrawDotStageSetup::DEFAULT_CHECK_RADIUS));
}

// The gesture judge matches a stroke of more than its minimum of points against every template;
// each template, drawn as the stroke, is the best a player can do.
std::string GestureProblem(const std::vector<Gesture>& templates, const PictureData& picture) {
    constexpr auto MINIMUM = GestureRecognizerInGame::MINIMUM_POINTS_TO_RECOGNIZE;
    float best = 0;
    for (const Gesture& solution : templates) {
        if (solution.Points.size() <= static_cast<std::size_t>(MINIMUM)) continue;
        const Gesture stroke(solution.Points, "");
        const Gesture* recognized = nullptr;
        // The game screen's recogniser keeps the $1 matching (no Protractor).
        const float score = stroke.Recognize(templates, recognized, false).Score;
        if (score >= picture.ScoreRequired()) return {};
        if (score > best) best = score;
    }
    return "scores at best " + Number(best) + " with its own solution, below its pass mark of " +
           Number(picture.ScoreRequired());
}

}  // namespace

std::string SolutionWinProblem(const PictureData& picture, const std::filesystem::path& resources) {
    const bool v4 = picture.use_v4;
    const std::filesystem::path file =
        resources / (v4 ? Const::GESTURES_V4_FOLDER : Const::GESTURES_V3_FOLDER) /
        (picture.name + ".xml");
    std::string why;
    const auto text = FileTools::Read(file, &why);
    const char* judge = v4 ? "dot-path" : "gesture";
    if (!text) return std::string("has no ") + judge + " solution in this package (" + why + ")";
    pugi::xml_document document;
    std::vector<Gesture> solutions;
    if (std::string damage = GestureLibrary::ParseLibraryText(*text, v4, document, solutions);
        !damage.empty())
        return "has a " + std::string(judge) + " solution that " + damage;
    if (solutions.empty()) return std::string("has a ") + judge + " solution file with no solution";
    if (!v4) return GestureProblem(solutions, picture);
    const float score = OwnDotPathScore(solutions.front(), picture);
    if (score >= picture.ScoreRequired()) return {};
    return "scores " + Number(score) + " with its own solution, below its pass mark of " +
           Number(picture.ScoreRequired());
}
