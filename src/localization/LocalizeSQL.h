#pragma once
// The database store: texts of the stage database's LocalizedSQLData table, one column per
// language, read at every call. A language the table does not know reads the English column,
// and so does an empty cell (with a warning); an id without a row gives an empty text and an
// error, never the id itself. Main thread only.
#include <optional>
#include <string>

#include "data/LocalizedSQLData.h"
#include "localization/LanguageChoice.h"

class LocalizeSQL {
public:
    static constexpr const char* PREF_LANGUAGE = LanguageChoice::PREF_LANGUAGE;

    static std::string GetString(const std::string& id, const std::string& language);
    static std::string GetString(const std::string& id);
    static std::string LC(const std::string& id) { return GetString(id); }
    // The same text, but none (and nothing logged) when the table has no row for id: for
    // texts the content may not have yet.
    static std::optional<std::string> FindString(const std::string& id,
                                                 const std::string& language);

    static std::string CurrentLanguage() { return LanguageChoice::Current(); }
    static void SetLanguage(const std::string& language) { LanguageChoice::Set(language); }

    // The cell of that language ("German" → german); English for a name it does not know.
    // Names match exactly, case included.
    static const std::string& Column(const LocalizedSQLData& row, const std::string& language);
};
