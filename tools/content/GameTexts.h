#pragma once
// The game's texts, kept in texts.json beside the tool: ids asked of the database store and ids
// of the interface labels, each in the nine languages.
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include "data/LocalizedSQLData.h"

namespace content {

struct GameTexts {
    std::vector<LocalizedSQLData> database;           // notification texts
    std::vector<LocalizedSQLData> interface;          // label texts
    std::map<std::string, LocalizedSQLData> objects;  // the thing each icon shows, by icon
};

// The game names the solved picture's object from the text OBJECT_NAME_PREFIX + picture name.
inline constexpr const char* OBJECT_NAME_PREFIX = "object_name_";
// The nine languages of a text row.
std::vector<const std::string*> LanguagesOf(const LocalizedSQLData& row);

std::optional<GameTexts> LoadGameTexts(const std::filesystem::path& file);
// Resources/Data/LocalizedData.json: the interface texts in the resource store's languages.
bool WriteResourceTexts(const std::filesystem::path& file, const GameTexts& texts);

// The ids the game asks the database store for.
const std::vector<const char*>& DatabaseTextIds();

}  // namespace content
