/*
 * Finds the row for an id, picks the cell of the language and passes its text through
 * TextFormat::Lines. FindString does this work; the GetString overloads add the error for a
 * missing row and, in the short form, the current language.
 */
#include "localization/LocalizeSQL.h"

#include "data/GameDatabase.h"
#include "localization/SupportedLanguage.h"
#include "localization/TextFormat.h"
#include "platform/engine/Log.h"

// The result refers into row and is valid only while row lives; FindString keeps its row in a
// local until the text has been converted.
const std::string& LocalizeSQL::Column(const LocalizedSQLData& row, const std::string& language) {
    using namespace SupportedLanguage;
    if (language == German) return row.german;
    if (language == Vietnamese) return row.vietnamese;
    if (language == French) return row.french;
    if (language == Japanese) return row.japanese;
    if (language == Korean) return row.korean;
    if (language == Dutch) return row.dutch;
    if (language == Arabic) return row.arabic;
    if (language == Portuguese) return row.portuguese;
    return row.english;
}

std::optional<std::string> LocalizeSQL::FindString(const std::string& id,
                                                   const std::string& language) {
    const std::optional<LocalizedSQLData> row = GameDatabase::Service().GetLocalize(id);
    if (!row) return std::nullopt;
    const std::string* text = &Column(*row, language);
    if (text->empty()) {
        engine::Log::Warning("Localize language is empty. ID: " + id + ", language: " + language);
        // If the English cell is empty as well, the optional still holds a value, so GetString
        // does not report the id as missing.
        text = &row->english;
    }
    return TextFormat::Lines(*text);
}

std::string LocalizeSQL::GetString(const std::string& id, const std::string& language) {
    std::optional<std::string> text = FindString(id, language);
    if (!text) {
        engine::Log::Error("Localize missing ID " + id);
        return {};
    }
    return *text;
}

std::string LocalizeSQL::GetString(const std::string& id) {
    return GetString(id, CurrentLanguage());
}
