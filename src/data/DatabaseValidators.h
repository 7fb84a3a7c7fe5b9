#pragma once
// What the content server said identifies the downloaded database that is the working copy,
// kept beside it as "<working>.validators" with the address it came from, so that the next
// start asks whether that file changed instead of downloading it again. They describe that
// one file: whatever else replaces the working copy (the packaged database, a repair, another
// download) removes them first.
#include <filesystem>
#include <optional>
#include <string>

#include "platform/services/FileDownloader.h"

struct DatabaseValidators {
    std::string url;  // the address the working copy was downloaded from
    services::HttpValidators validators;
};

std::filesystem::path DatabaseValidatorsPath(const std::filesystem::path& working);
// None when there are none, or what is there does not read (the next download starts afresh).
std::optional<DatabaseValidators> ReadDatabaseValidators(const std::filesystem::path& working);
// Empty on success, else what went wrong.
std::string WriteDatabaseValidators(const std::filesystem::path& working,
                                    const DatabaseValidators& kept);
// False when they are still there (logged): the caller must not replace the working copy.
bool ClearDatabaseValidators(const std::filesystem::path& working);
