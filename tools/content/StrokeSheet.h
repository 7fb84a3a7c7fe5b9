#pragma once
// `quillora_content strokes OUT.png ICON...`: the icons with each stroke in its own colour and
// numbered as CONTENT.md and groups.json count them, to choose a picture's missing part.
#include <filesystem>
#include <string>
#include <vector>

namespace content {

int WriteStrokeSheet(const std::filesystem::path& out, const std::vector<std::string>& icons);

}  // namespace content
