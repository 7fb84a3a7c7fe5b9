#pragma once
// `quillora_content build`: regenerates everything under assets/ that the tool owns.
#include <filesystem>

namespace content {

struct BuildOptions {
    std::filesystem::path assets;     // the repository's assets/ folder
    std::filesystem::path sources;    // tools/content (groups.json, texts.json)
    std::filesystem::path iconCache;  // where the icon packages are unpacked
};

int RunBuild(const BuildOptions& options);

}  // namespace content
