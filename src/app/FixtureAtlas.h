#pragma once
// Writes a sprite atlas of generated pictures for developer screens, tests and benchmarks when
// the real stage atlases are not at hand: for each picture name a puzzle sprite NAME (a face
// with its smile missing) and a solution sprite NAME_2 (with the smile), laid out in a grid.
#include <filesystem>
#include <string>
#include <vector>

namespace app {

// FOLDER/ATLAS.png and FOLDER/ATLAS.json; false (with an error line) when they cannot be
// written.
bool WriteFixtureAtlas(const std::filesystem::path& folder, const std::string& atlasName,
                       const std::vector<std::string>& pictureNames, int pictureSize);

}  // namespace app
