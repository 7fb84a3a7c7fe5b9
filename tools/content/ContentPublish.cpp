/*
 * Checks the stage database in the assets, copies it to the output folder and writes beside it a
 * JSON description that links to it. Both checks come before the first write, so a bad address or
 * database leaves the folder untouched.
 */
#include "ContentPublish.h"

#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "data/GameDatabase.h"
#include "data/StageDatabaseCheck.h"
#include "platform/engine/AtomicFile.h"
#include "platform/services/HttpClient.h"

namespace content {

// Returns 2 for an address that is not http or https, and 1 for an unusable database or a failed
// write.
int RunPublish(const std::filesystem::path& assets, const std::filesystem::path& outDir,
               const std::string& baseUrl) {
    if (!services::Http::IsHttpUrl(baseUrl)) {
        std::cerr << "publish: BASEURL must be an http or https address, not " << baseUrl << "\n";
        return 2;
    }
    const std::filesystem::path database = assets / GameDatabase::databaseName;
    // The game would refuse it after downloading; refuse it before anyone uploads it.
    if (std::string problem = StageDatabaseFileProblem(database); !problem.empty()) {
        std::cerr << "publish: " << database.string() << " is not a usable stage database ("
                  << problem << ")\n";
        return 1;
    }
    // Binary mode keeps the copy byte for byte, without newline translation.
    std::ifstream in(database, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();

    // Trailing slashes are stripped so that the link has exactly one before the file name.
    std::string base = baseUrl;
    while (!base.empty() && base.back() == '/') base.pop_back();
    const std::string link = base + "/" + GameDatabase::databaseName;
    const nlohmann::json description = {
        {"data", {{{"name", GameDatabase::databaseName}, {"type", "file"}, {"link_cdn", link}}}}};

    // The database first: a description must never name a file that is not there yet.
    for (const auto& [file, content] :
         {std::pair{outDir / GameDatabase::databaseName, bytes.str()},
          std::pair{outDir / DESCRIPTION_FILE, description.dump(2) + "\n"}}) {
        // An empty string means success. A failed database write returns before the description is
        // touched.
        if (std::string failure = engine::WriteFileAtomically(file, content); !failure.empty()) {
            std::cerr << "publish: " << failure << "\n";
            return 1;
        }
    }
    std::cout << "published " << (outDir / DESCRIPTION_FILE).string() << " and "
              << (outDir / GameDatabase::databaseName).string() << "\n"
              << "upload the folder so that " << link << " serves the database, then set "
              << "\"database_url\" to " << base << "/" << DESCRIPTION_FILE << "\n";
    return 0;
}

}  // namespace content
