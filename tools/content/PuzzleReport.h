#pragma once
// `quillora_content puzzle ICON...`: for each stroke of an icon, what the puzzle without it would
// be like: the stroke's length and share of the drawing, how alike the puzzle looks to the
// complete icon and to the most alike complete icon of the package.
#include <string>
#include <vector>

namespace content {

int PrintPuzzleReport(const std::vector<std::string>& icons);

}  // namespace content
