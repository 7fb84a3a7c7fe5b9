#pragma once
// Persistent preferences: integer, float and string values by key, kept in one JSON file.
// Save() replaces the file atomically (temporary file, flush, rename), so a crash at any instant
// leaves either the old or the new content. A file that does not parse is moved aside with a
// warning and the store starts empty; a value out of range or of the wrong type for its section
// costs only its own key (a warning, a copy of the file kept aside, the key reads as its default).
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "platform/engine/Event.h"

namespace engine {

class Preferences {
public:
    Preferences() = default;  // in memory only, until a file is given
    explicit Preferences(std::filesystem::path file);

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes pending changes; returns false (with an error log) when the file cannot be written.
    bool Save();
    bool HasUnsavedChanges() const { return m_dirty; }
    // Why the last save failed; empty when it worked (or none was needed yet).
    const std::string& saveError() const { return m_saveError; }
    // Raised with the reason each time a save fails: the player's progress is then only in
    // memory, and the game says so.
    Event<std::string> SaveFailed;
    const std::filesystem::path& file() const { return m_file; }

private:
    using Value = std::variant<int, float, std::string>;
    void Load();

    std::filesystem::path m_file;
    std::map<std::string, Value> m_values;
    bool m_dirty = false;
    std::string m_saveError;
};

}  // namespace engine
