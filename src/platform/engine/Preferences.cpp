#include "platform/engine/Preferences.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/engine/AtomicFile.h"
#include "platform/engine/Log.h"

namespace engine {

using nlohmann::json;

Preferences::Preferences(std::filesystem::path file) : m_file(std::move(file)) {
    Load();
}

void Preferences::Load() {
    std::ifstream in(m_file, std::ios::binary);
    if (!in) return;  // first run
    std::stringstream buffer;
    buffer << in.rdbuf();
    try {
        json doc = json::parse(buffer.str());
        std::map<std::string, Value> values;
        for (const auto& [key, value] : doc.at("int").items()) values[key] = value.get<int>();
        for (const auto& [key, value] : doc.at("float").items()) values[key] = value.get<float>();
        for (const auto& [key, value] : doc.at("string").items())
            values[key] = value.get<std::string>();
        m_values = std::move(values);
    } catch (const json::exception& e) {
        auto stamp = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
        std::filesystem::path aside = m_file.string() + ".damaged-" + std::to_string(stamp);
        std::error_code ec;
        std::filesystem::rename(m_file, aside, ec);
        Log::Warning("Preferences file " + m_file.string() + " is damaged (" + e.what() +
                     "); kept as " + aside.string() + ", starting from defaults");
        m_values.clear();
    }
}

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
    if (m_values.erase(key) > 0) m_dirty = true;
}

void Preferences::DeleteAll() {
    m_values.clear();
    m_dirty = true;
}

bool Preferences::Save() {
    if (!m_dirty || m_file.empty()) return true;
    json doc = {{"int", json::object()}, {"float", json::object()}, {"string", json::object()}};
    for (const auto& [key, value] : m_values) {
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                const char* section = std::is_same_v<T, int>     ? "int"
                                      : std::is_same_v<T, float> ? "float"
                                                                 : "string";
                doc[section][key] = v;
            },
            value);
    }
    if (std::string error = WriteFileAtomically(m_file, doc.dump(1)); !error.empty()) {
        Log::Error("Could not write preferences: " + error);
        return false;
    }
    m_dirty = false;
    return true;
}

}  // namespace engine
