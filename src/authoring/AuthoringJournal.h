#pragma once
// The level maker's note of what it changed in the data folder's stage database: for each
// picture, the PictureData columns it wrote. `quillora_content import` takes exactly those
// columns into the shipped content, so a value nobody edited is never carried over from a
// working copy that has fallen behind the package. Kept as "level_maker.json" in the data
// folder: {"pictures": {"PET_01": ["bound_width", "use_v4"]}}.
#include <filesystem>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace AuthoringJournal {

inline constexpr const char* FILE_NAME = "level_maker.json";
inline constexpr std::size_t MAX_FILE_BYTES = 4 * 1024 * 1024;

// Picture name to the columns written.
using Entries = std::map<std::string, std::set<std::string>>;

// Whether `column` is a PictureData column the level maker may write (every one but the key).
bool IsPictureColumn(std::string_view column);
// Every such column, in table order: what a newly inserted row brings.
const std::set<std::string>& AllPictureColumns();

// Adds the columns to the picture's entry in the journal of the persistent data folder. A
// journal that does not read is kept aside (".damaged") and started afresh. False (logged)
// when it cannot be written.
bool Record(const std::string& picture, std::initializer_list<std::string_view> columns);
bool Record(const std::string& picture, const std::set<std::string>& columns);

// The journal of a data folder; empty when there is none, none (with `error`) when it does not
// read or names a picture or a column that cannot be.
std::optional<Entries> Read(const std::filesystem::path& dataFolder, std::string& error);
std::string ToText(const Entries& entries);

}  // namespace AuthoringJournal
