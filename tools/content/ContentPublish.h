#pragma once
// `quillora_content publish OUTDIR BASEURL`: the folder a static web server serves so that
// installed games update their stages: the stage database of the assets and the description
// that names it under BASEURL. Setting the remote configuration's "database_url" to the
// description's address (printed) ships it.
#include <filesystem>
#include <string>

namespace content {

inline constexpr const char* DESCRIPTION_FILE = "database.json";

// Zero on success; otherwise the reason is on stderr and nothing in OUTDIR is half written.
int RunPublish(const std::filesystem::path& assets, const std::filesystem::path& outDir,
               const std::string& baseUrl);

}  // namespace content
