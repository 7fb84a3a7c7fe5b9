#pragma once
// `quillora_content sheet GROUP|FROM-TO OUT.png`: the puzzle and solution images of one group, or
// of the stages FROM to TO in order, side by side, cut from the shipped atlases and labelled
// with the stage, the emoji and its missing part, for looking the art over.
#include <filesystem>
#include <string>

namespace content {

int WriteContactSheet(const std::filesystem::path& assets, const std::string& what,
                      const std::filesystem::path& out);

}  // namespace content
