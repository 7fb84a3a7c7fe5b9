#pragma once
// The puzzle checks of `check`: every stage's picture traced back to its emoji through
// CONTENT.md and held to the part rules (long enough to draw, never most of the picture, no twin
// left, its colours going with it), the first stages easy, a passing blind review of every
// stage's current puzzle picture (blind-review.tsv) and the object's name in every language.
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

// The SHA-256 of every stage's shipped puzzle sprite, by stage; empty (printed) when the
// content cannot be read.
std::map<int, std::string> PuzzleShas(const std::filesystem::path& assets);

}  // namespace content
