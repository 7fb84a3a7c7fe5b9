/*
 * Keeps int, float and string settings in one in-memory map, stored on disk as a JSON object with
 * a section for each type. The constructor loads the file; after that getters read the map, while
 * setters and deletions change it and mark it dirty. Disk is touched again only when Save finds
 * the dirty flag set. A file that cannot be used as a whole is moved aside, and a single value
 * that does not fit is dropped, so callers fall back to their own defaults.
 */
#include "platform/engine/Preferences.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/BoundedJson.h"
#include "platform/engine/Log.h"

namespace engine {

using nlohmann::json;

namespace {

// Far above what the game stores (a few hundred bytes), far below what would hurt to read.
constexpr std::size_t MAX_FILE_BYTES = 1024 * 1024;

// The unsigned case is tested first because the parser stores non-negative integers as unsigned:
// 18446744073709551615 read as int64 would become -1 and pass the range check. 2147483648 is
// refused, and so is 3.0, which parses as a float.
bool FitsInt(const json& value) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
    const auto number = value.get<std::int64_t>();
    return number >= INT_MIN && number <= INT_MAX;
}

// Whole numbers are accepted too, so 3 is a valid float. The range is checked as a double, before
// narrowing: 1e39 is finite there but beyond FLT_MAX.
bool FitsFloat(const json& value) {
    return value.is_number() && std::isfinite(value.get<double>()) &&
           std::fabs(value.get<double>()) <= FLT_MAX;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : m_file(std::move(file)) {
    Load();
}

void Preferences::Load() {
    const FileRead read = ReadRegularFile(m_file, MAX_FILE_BYTES);
    if (read.missing) return;  // first run
    std::string error = read.error;
    std::optional<json> doc;
    if (read.text) doc = ParseJson(*read.text, error);
    if (doc && !doc->is_object()) {
        error = "not a JSON object";
        doc.reset();
    }
    // Reached for an unreadable or oversized file, invalid or too deeply nested JSON, and a root
    // that is not an object. Renaming takes the file out of the path that the next save writes to.
    if (!doc) {
        const std::filesystem::path aside = DamagedAsidePath(m_file);
        std::error_code ec;
        std::filesystem::rename(m_file, aside, ec);
        Log::Warning("Preferences file " + m_file.string() + " is damaged (" + error +
                     "); kept as " + aside.string() + ", starting from defaults");
        m_values.clear();
        return;
    }

    // One bad value costs only its own key: it reads as the caller's default.
    std::vector<std::string> refused;
    std::map<std::string, Value> values;
    // Copies one section into `values`; an absent section is no error. Keys share one map across
    // sections, so a key that fits in several keeps the last one taken: string over float over
    // int.
    const auto take = [&](const std::string& section, const char* kind, auto fits, auto read) {
        const auto it = doc->find(section);
        if (it == doc->end()) return;
        if (!it->is_object()) {
            refused.push_back("section \"" + section + "\" is not an object");
            return;
        }
        for (const auto& [key, value] : it->items()) {
            if (fits(value))
                values[key] = read(value);
            else
                refused.push_back("\"" + key + "\" = " + Excerpt(value.dump()) + " is not " + kind);
        }
    };
    take("int", "an int", FitsInt, [](const json& v) -> Value { return v.get<int>(); });
    take("float", "a float", FitsFloat, [](const json& v) -> Value { return v.get<float>(); });
    take(
        "string", "a string", [](const json& v) { return v.is_string(); },
        [](const json& v) -> Value { return v.get<std::string>(); });
    m_values = std::move(values);
    if (refused.empty()) return;

    // The original stays on disk for whoever wants the refused values back; the next save
    // writes the file without them.
    const std::filesystem::path aside = DamagedAsidePath(m_file);
    std::error_code ec;
    std::filesystem::copy_file(m_file, aside, std::filesystem::copy_options::overwrite_existing,
                               ec);
    for (const std::string& what : refused)
        Log::Warning("Preferences file " + m_file.string() + ": " + what +
                     "; the default is used instead" +
                     (ec ? std::string() : " (the file is kept as " + aside.string() + ")"));
    // Without this, Save would return early and the same refused values would be reported on every
    // start.
    m_dirty = true;
}

// Types are not converted: after SetFloat on a key, GetInt returns the default for it, although
// HasKey is true.
int Preferences::GetInt(const std::string& key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

float Preferences::GetFloat(const std::string& key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || !std::holds_alternative<float>(it->second)) return defaultValue;
    return std::get<float>(it->second);
}

std::string Preferences::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end() || !std::holds_alternative<std::string>(it->second))
        return defaultValue;
    return std::get<std::string>(it->second);
}

void Preferences::SetInt(const std::string& key, int value) {
    m_values[key] = value;
    m_dirty = true;
}

void Preferences::SetFloat(const std::string& key, float value) {
    m_values[key] = value;
    m_dirty = true;
}

void Preferences::SetString(const std::string& key, const std::string& value) {
    m_values[key] = value;
    m_dirty = true;
}

bool Preferences::HasKey(const std::string& key) const {
    return m_values.contains(key);
}

void Preferences::DeleteKey(const std::string& key) {
    // Deleting an absent key leaves the flag alone, so it causes no write.
    if (m_values.erase(key) > 0) m_dirty = true;
}

void Preferences::DeleteAll() {
    m_values.clear();
    m_dirty = true;
}

bool Preferences::Save() {
    // True also means there was nothing to write, either because nothing changed or because there
    // is no file path.
    if (!m_dirty || m_file.empty()) return true;
    json doc = {{"int", json::object()}, {"float", json::object()}, {"string", json::object()}};
    for (const auto& [key, value] : m_values) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // The type last set picks the section, which is what lets Load restore the same
                // type.
                const char* section = std::is_same_v<T, int>     ? "int"
                                      : std::is_same_v<T, float> ? "float"
                                                                 : "string";
                doc[section][key] = v;
            },
            value);
    }
    if (std::string error = WriteFileAtomically(m_file, doc.dump(1)); !error.empty()) {
        Log::Error("Could not write preferences: " + error);
        // The dirty flag stays set on failure, so the next Save tries again.
        m_saveError = std::move(error);
        SaveFailed.Raise(m_saveError);
        return false;
    }
    m_dirty = false;
    m_saveError.clear();
    return true;
}

}  // namespace engine
