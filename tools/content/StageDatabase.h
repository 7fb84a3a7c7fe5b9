#pragma once
// Writes the stage database "simpledata.bytes": StageData, PictureData, DrawDotData and the
// localised texts, through the game's own record types so the schema is the game's.
#include <filesystem>
#include <vector>

#include "ContentPlan.h"
#include "data/LocalizedSQLData.h"

namespace content {

bool WriteStageDatabase(const std::filesystem::path& file, const ContentSet& set,
                        const std::vector<LocalizedSQLData>& texts);

}  // namespace content
