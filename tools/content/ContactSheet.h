#pragma once
// `quillora_content sheet GROUP OUT.png`: the puzzle and solution images of one group side by
// side, cut from the shipped atlas, for looking the art over.
#include <filesystem>
#include <string>

namespace content {

int WriteContactSheet(const std::filesystem::path& assets, const std::string& group,
                      const std::filesystem::path& out);

}  // namespace content
