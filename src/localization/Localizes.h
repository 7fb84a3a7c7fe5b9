#pragma once
// The resource store: the texts of "Data/LocalizedData.json" (a JSON array of objects with
// the string members id, vietnamese, english, japanese and korean), read once on first use.
// When ids repeat, the last entry wins. A language the resource lacks, or an empty or absent
// member, is looked up in the database store, which has all nine languages; then in the
// resource's English. An id found nowhere gives an empty text and an error, never the id.
// Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "localization/LanguageChoice.h"

struct LocalizedData {
    std::string id;
    std::string vietnamese;
    std::string english;
    std::string japanese;
    std::string korean;
};

class Localizes {
public:
    static constexpr const char* PREF_LANGUAGE = LanguageChoice::PREF_LANGUAGE;
    static constexpr const char* RESOURCE_PATH = "Data/LocalizedData";

    // Loaded on first use; kept for the rest of the run.
    static inline std::optional<std::vector<LocalizedData>> datas;

    static std::string GetString(const std::string& id, const std::string& language);
    static std::string GetString(const std::string& id);
    static std::string CurrentLanguage() { return LanguageChoice::Current(); }
    static void SetLanguage(const std::string& language) { LanguageChoice::Set(language); }

    // Reads the resource now; an unreadable one leaves the store empty, with an error.
    static const std::vector<LocalizedData>& Load();
    // The entries of a resource text; none when it is not such an array.
    static std::optional<std::vector<LocalizedData>> Parse(const std::string& json);
};
