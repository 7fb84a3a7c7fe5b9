#pragma once
// `quillora_content check`: validates the shipped content on its own (no icon package needed),
// prints what is wrong and a summary, last line "content: N stages ok, M problems".
#include <filesystem>

namespace content {

int RunCheck(const std::filesystem::path& assets, const std::filesystem::path& contentSources);

}  // namespace content
