/*
 * Serves texts from a JSON resource, with the database store as second source. The resource is
 * parsed on first use into datas, which later lookups share. A lookup tries the requested language
 * in the resource, then the database, then the resource's English. Resource texts pass through
 * TextFormat::Lines here, while FindString has already done so for its own.
 */
#include "localization/Localizes.h"

#include <nlohmann/json.hpp>

#include "localization/LocalizeSQL.h"
#include "localization/SupportedLanguage.h"
#include "localization/TextFormat.h"
#include "platform/engine/BoundedJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace {

// The member of that language, or null for a language the resource does not carry.
const std::string* Member(const LocalizedData& entry, const std::string& language) {
    using namespace SupportedLanguage;
    if (language == Vietnamese) return &entry.vietnamese;
    if (language == English) return &entry.english;
    if (language == Japanese) return &entry.japanese;
    if (language == Korean) return &entry.korean;
    // Null instead of English lets GetString try the database, which has columns for more
    // languages, before it settles for English.
    return nullptr;
}

std::string StringMember(const nlohmann::json& object, const char* name) {
    auto found = object.find(name);
    return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

std::optional<std::vector<LocalizedData>> Localizes::Parse(const std::string& json) {
    std::string error;
    const auto parsed = engine::ParseJson(json, error);
    if (!parsed || !parsed->is_array()) return std::nullopt;
    const nlohmann::json& doc = *parsed;
    std::vector<LocalizedData> entries;
    entries.reserve(doc.size());
    for (const nlohmann::json& item : doc) {
        // One malformed item does not cost the others: non-objects are skipped, and a missing or
        // non-string member becomes an empty string.
        if (!item.is_object()) continue;
        entries.push_back({StringMember(item, "id"), StringMember(item, "vietnamese"),
                           StringMember(item, "english"), StringMember(item, "japanese"),
                           StringMember(item, "korean")});
    }
    return entries;
}

const std::vector<LocalizedData>& Localizes::Load() {
    if (datas) return *datas;
    const std::optional<std::string> text =
        engine::Engine::Current().resources().LoadText(RESOURCE_PATH);
    datas = text ? Parse(*text) : std::nullopt;
    if (!datas) {
        engine::Log::Error(std::string("Localized texts ") + RESOURCE_PATH +
                           (text ? " are not a JSON array of texts" : " not found"));
        // An empty list is kept after a failure, so the load is not repeated and the error is
        // logged once; lookups then depend on the database.
        datas.emplace();
    }
    return *datas;
}

std::string Localizes::GetString(const std::string& id, const std::string& language) {
    const LocalizedData* entry = nullptr;
    // The scan does not stop at a match, so of several entries with the same id the last one wins.
    for (const LocalizedData& candidate : Load())
        if (candidate.id == id) entry = &candidate;
    if (entry)
        if (const std::string* text = Member(*entry, language); text && !text->empty())
            return TextFormat::Lines(*text);
    // FindString falls back to the row's own English cell. A German request with an empty German
    // cell therefore gets the database's English, ahead of the resource's English below.
    if (std::optional<std::string> text = LocalizeSQL::FindString(id, language);
        text && !text->empty())
        return *text;
    if (entry && !entry->english.empty()) return TextFormat::Lines(entry->english);
    // Also reached when the id exists but none of the sources tried has a text for it.
    engine::Log::Error("Localize missing ID " + id);
    return {};
}

std::string Localizes::GetString(const std::string& id) {
    return GetString(id, CurrentLanguage());
}
