/*
 * Keeps, beside the working database, a small JSON file with the address it was downloaded from
 * and the HTTP validators that came with it. Reading yields either a record fit to send back or
 * nothing. DataService clears the file before it replaces the database, so old validators never
 * describe new content.
 */
#include "data/DatabaseValidators.h"

#include "platform/engine/AtomicFile.h"
#include "platform/engine/BoundedJson.h"
#include "platform/engine/Log.h"

namespace {

// Two short headers and an address.
constexpr std::size_t MAX_FILE_BYTES = 16 * 1024;

}  // namespace

// Appended to the whole file name: "stage.db" gives "stage.db.validators" in the same folder.
std::filesystem::path DatabaseValidatorsPath(const std::filesystem::path& working) {
    return working.string() + ".validators";
}

std::optional<DatabaseValidators> ReadDatabaseValidators(const std::filesystem::path& working) {
    const engine::FileRead read =
        engine::ReadRegularFile(DatabaseValidatorsPath(working), MAX_FILE_BYTES);
    if (!read.text) return std::nullopt;
    std::string error;
    const auto json = engine::ParseJson(*read.text, error);
    if (!json || !json->is_object()) return std::nullopt;
    // A missing key or a non-string value reads as empty, so get() cannot throw on a type
    // mismatch.
    const auto text = [&json](const char* key) {
        const auto found = json->find(key);
        return found != json->end() && found->is_string() ? found->get<std::string>()
                                                          : std::string();
    };
    DatabaseValidators kept{text("url"), {text("etag"), text("last_modified")}};
    // Sent back as headers: a value that cannot be one is damage, not a validator.
    for (std::string* value : {&kept.validators.etag, &kept.validators.lastModified})
        if (!services::IsSendableHeaderValue(*value)) value->clear();
    // Tested after the clearing above, which may have emptied the validators.
    if (kept.url.empty() || kept.validators.empty()) return std::nullopt;
    return kept;
}

std::string WriteDatabaseValidators(const std::filesystem::path& working,
                                    const DatabaseValidators& kept) {
    const nlohmann::json json = {{"url", kept.url},
                                 {"etag", kept.validators.etag},
                                 {"last_modified", kept.validators.lastModified}};
    return engine::WriteFileAtomically(DatabaseValidatorsPath(working), json.dump());
}

bool ClearDatabaseValidators(const std::filesystem::path& working) {
    std::error_code ec;
    // Removing a file that does not exist sets no error, so having nothing to clear counts as
    // success.
    std::filesystem::remove(DatabaseValidatorsPath(working), ec);
    if (!ec) return true;
    engine::Log::Error("Could not remove " + DatabaseValidatorsPath(working).string() + " (" +
                       ec.message() + ")");
    return false;
}
