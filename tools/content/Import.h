#pragma once
// `quillora_content import DATA_DIR`: what the level maker recorded in a game's data folder
// becomes shipped content. It takes the solution copies the level maker recorded into
// (Gestures_V3/, Gestures_V4/, marked in their ".package" records) and the PictureData columns
// it noted in level_maker.json, writes them into the assets, and keeps them in the tool's
// sources (authored.json), which `build` applies after it regenerates the content, so a rebuild
// keeps them. Nothing is written unless everything read checks out.
#include <filesystem>

namespace content {

inline constexpr const char* AUTHORED_FILE = "authored.json";

struct ImportOptions {
    std::filesystem::path dataDir;  // the game's data folder
    std::filesystem::path assets;   // the assets folder to change
    std::filesystem::path sources;  // where authored.json is kept (tools/content)
};

int RunImport(const ImportOptions& options);

// Applies the sources' authored.json to freshly built assets; 0 when there is none or every
// entry applied, 1 (with the reason) otherwise.
int ApplyAuthored(const std::filesystem::path& sources, const std::filesystem::path& assets);

}  // namespace content
