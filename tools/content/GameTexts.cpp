/*
 * Turns the tool's multilingual JSON into rows and writes part of them out again for the game.
 * LoadGameTexts passes the entries of three sections through Row, which insists on nine languages,
 * so one incomplete entry makes the whole load return nullopt. WriteResourceTexts takes a loaded
 * GameTexts and uses its interface rows alone.
 */
#include "GameTexts.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "JsonFile.h"

namespace content {

namespace {

// at() throws on a missing language and get() on a value that is no string; LoadGameTexts catches
// both.
LocalizedSQLData Row(const std::string& id, const nlohmann::json& languages) {
    LocalizedSQLData row;
    row.id = id;
    row.vietnamese = languages.at("vietnamese").get<std::string>();
    row.english = languages.at("english").get<std::string>();
    row.arabic = languages.at("arabic").get<std::string>();
    row.french = languages.at("french").get<std::string>();
    row.dutch = languages.at("dutch").get<std::string>();
    row.german = languages.at("german").get<std::string>();
    row.japanese = languages.at("japanese").get<std::string>();
    row.korean = languages.at("korean").get<std::string>();
    row.portuguese = languages.at("portuguese").get<std::string>();
    return row;
}

}  // namespace

// The pointers lead into the caller's row and go stale when it is destroyed, so a temporary will
// not do if they are kept.
std::vector<const std::string*> LanguagesOf(const LocalizedSQLData& row) {
    return {&row.vietnamese, &row.english,  &row.arabic, &row.french,    &row.dutch,
            &row.german,     &row.japanese, &row.korean, &row.portuguese};
}

const std::vector<const char*>& DatabaseTextIds() {
    static const std::vector<const char*> ids = {
        "noti_remindplay_2_title",   "noti_remindplay_2_message", "noti_remindplay_4_title",
        "noti_remindplay_4_message", "noti_remindplay_6_title",   "noti_remindplay_6_message"};
    return ids;
}

std::optional<GameTexts> LoadGameTexts(const std::filesystem::path& file) {
    const auto read = ReadJsonFile(file);
    if (!read) return std::nullopt;
    try {
        const nlohmann::json& doc = *read;
        GameTexts texts;
        // nlohmann::json sorts object keys, so rows come in id order, not in the order of the
        // file.
        for (const auto& [id, languages] : doc.at("database").items())
            texts.database.push_back(Row(id, languages));
        for (const auto& [id, languages] : doc.at("interface").items())
            texts.interface.push_back(Row(id, languages));
        for (const auto& [icon, languages] : doc.at("objects").items())
            texts.objects.emplace(icon, Row(icon, languages));
        return texts;
    } catch (const std::exception& e) {
        std::cerr << file << ": " << e.what() << "\n";
        return std::nullopt;
    }
}

bool WriteResourceTexts(const std::filesystem::path& file, const GameTexts& texts) {
    // Ordered, so id comes first in each entry where plain json would sort the keys by name.
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const LocalizedSQLData& row : texts.interface)
        entries.push_back({{"id", row.id},
                           {"vietnamese", row.vietnamese},
                           {"english", row.english},
                           {"japanese", row.japanese},
                           {"korean", row.korean}});
    // An ofstream creates the file but not its folders.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file);
    out << entries.dump(2) << "\n";
    return static_cast<bool>(out);
}

}  // namespace content
