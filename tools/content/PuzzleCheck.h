#pragma once
// The puzzle checks of `check`: every stage's picture traced back to its source icon through
// CONTENT.md, held to the puzzle rules (a thing, not a badge; the missing part carries weight;
// the puzzle does not look complete; no two puzzles alike), the first stages easy, a reviewed
// line for every stage in tools/content/reviewed.txt and the object's name in every language.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "CheckReport.h"
#include "StageJudging.h"
#include "data/LocalizedSQLData.h"
#include "data/PictureData.h"

namespace content {

struct ShippedContent {
    std::map<int, std::string> stageById;
    std::map<std::string, PictureData> pictureByName;
    std::map<std::string, SolutionFile> solutions;
    std::vector<LocalizedSQLData> texts;
};

// The pictures' source geometry (for the judge checks), by picture name.
std::map<std::string, PictureSource> CheckPuzzles(const std::filesystem::path& assets,
                                                  const std::filesystem::path& sources,
                                                  const ShippedContent& shipped,
                                                  CheckReport& report);

}  // namespace content
