#pragma once
// The game's texts, kept in texts.json beside the tool: ids asked of the database store and ids
// of the interface labels, each in the nine languages.
#include <filesystem>
#include <optional>
#include <vector>

#include "data/LocalizedSQLData.h"

namespace content {

struct GameTexts {
    std::vector<LocalizedSQLData> database;   // notification texts
    std::vector<LocalizedSQLData> interface;  // label texts
};

std::optional<GameTexts> LoadGameTexts(const std::filesystem::path& file);
// Resources/Data/LocalizedData.json: the interface texts in the resource store's languages.
bool WriteResourceTexts(const std::filesystem::path& file, const GameTexts& texts);

// The ids the game asks the database store for.
const std::vector<const char*>& DatabaseTextIds();

}  // namespace content
