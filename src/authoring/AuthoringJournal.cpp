/*
 * Keeps a JSON record of which picture columns were written and checks it strictly when reading.
 * Record loads the whole journal through Read, merges the new columns into the picture's set and
 * writes everything back as one file, so earlier entries survive. Both directions use the same
 * column list, taken from PictureData without its primary key.
 */
#include "authoring/AuthoringJournal.h"

#include <nlohmann/json.hpp>

#include "data/PictureData.h"
#include "judging/GestureLibrary.h"
#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/BoundedJson.h"
#include "platform/engine/Log.h"

namespace AuthoringJournal {

// Built once, on the first call, by walking the tuple of column descriptions, so a column added to
// PictureData is accepted here without further change.
const std::set<std::string>& AllPictureColumns() {
    static const std::set<std::string> columns = [] {
        std::set<std::string> names;
        std::apply([&](const auto&... column) { (names.insert(column.name), ...); },
                   PictureData::Columns());
        names.erase(RecordMapper::ColumnName(PictureData::PrimaryKey()));
        return names;
    }();
    return columns;
}

// The set is keyed by std::string with the default ordering, which cannot look up a string_view,
// hence the copy.
bool IsPictureColumn(std::string_view column) {
    return AllPictureColumns().contains(std::string(column));
}

std::optional<Entries> Read(const std::filesystem::path& dataFolder, std::string& error) {
    const std::filesystem::path file = dataFolder / FILE_NAME;
    engine::FileRead read = engine::ReadRegularFile(file, MAX_FILE_BYTES);
    if (!read.text) {
        // No file yet means nothing was changed, which is an empty journal and not an error.
        if (read.missing) return Entries{};
        error = read.error;
        return std::nullopt;
    }
    std::string parseError;
    const auto doc = engine::ParseJson(*read.text, parseError);
    // Sets the error, prefixed with the file path, and returns the empty optional, so each check
    // can report and leave in one statement.
    const auto fail = [&](const std::string& why) {
        error = file.string() + " " + why;
        return std::nullopt;
    };
    if (!doc) return fail("is not JSON: " + parseError);
    if (!doc->is_object() || !doc->contains("pictures") || !(*doc)["pictures"].is_object())
        return fail("has no \"pictures\" object");
    Entries entries;
    for (const auto& [name, columns] : (*doc)["pictures"].items()) {
        if (!GestureLibrary::IsSafeLibraryName(name))
            return fail("names \"" + engine::Excerpt(name, 60) + "\", which is no picture name");
        if (!columns.is_array()) return fail("lists no columns for " + name);
        auto& into = entries[name];
        // One unknown column rejects the whole journal, not just its own entry. An empty list is
        // accepted and keeps the picture with no columns.
        for (const auto& column : columns) {
            if (!column.is_string() || !IsPictureColumn(column.get<std::string>()))
                return fail("lists " + engine::Excerpt(column.dump(), 60) + " for " + name +
                            ", which is no PictureData column");
            into.insert(column.get<std::string>());
        }
    }
    return entries;
}

// The map and the sets are sorted, so equal entries give the same text whatever order they were
// recorded in.
std::string ToText(const Entries& entries) {
    nlohmann::json pictures = nlohmann::json::object();
    for (const auto& [name, columns] : entries) pictures[name] = columns;
    return nlohmann::json{{"pictures", pictures}}.dump(2) + "\n";
}

bool Record(const std::string& picture, const std::set<std::string>& columns) {
    const std::filesystem::path folder = engine::Application::PersistentDataPath();
    std::string error;
    std::optional<Entries> entries = Read(folder, error);
    if (!entries) {
        const std::filesystem::path file = folder / FILE_NAME;
        const std::filesystem::path aside = file.string() + ".damaged";
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        engine::Log::Error(error + "; kept aside as " + aside.string() + " and started afresh");
        entries.emplace();
    }
    auto& into = (*entries)[picture];
    // Unknown names are dropped here, because a single one in the file would make the next Read
    // refuse it all.
    for (const std::string& column : columns)
        if (IsPictureColumn(column)) into.insert(column);
    // An empty string from the write means success; otherwise it holds the reason.
    if (std::string failed = engine::WriteFileAtomically(folder / FILE_NAME, ToText(*entries));
        !failed.empty()) {
        engine::Log::Error("Could not note the level maker's change of " + picture + " in " +
                           (folder / FILE_NAME).string() + ": " + failed);
        return false;
    }
    return true;
}

bool Record(const std::string& picture, std::initializer_list<std::string_view> columns) {
    std::set<std::string> names;
    for (std::string_view c : columns) names.emplace(c);
    return Record(picture, names);
}

}  // namespace AuthoringJournal
