#pragma once
// The judge checks of `check`, run through the game's own judges: every stage's solution,
// traced by a simulated finger, passes its picture's judge; straight strokes across the picture
// and the solutions of the next five stages fail.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CheckReport.h"
#include "Geometry.h"
#include "data/PictureData.h"

namespace content {

struct SolutionFile {
    std::vector<std::string> names;
    std::vector<Polyline> gestures;
};

// What the picture shows, from its source emoji: the missing line and the lines drawn, in
// unlifted world units.
struct PictureSource {
    std::string emoji;  // the simulated players' strokes are seeded by it, as the planner's are
    Polyline missing;
    std::vector<Polyline> drawn;
};

void JudgeAllStages(const std::filesystem::path& assets,
                    const std::map<int, std::string>& stageById,
                    const std::map<std::string, PictureData>& pictureByName,
                    const std::map<std::string, SolutionFile>& solutions,
                    const std::map<std::string, PictureSource>& sources, CheckReport& report);

}  // namespace content
