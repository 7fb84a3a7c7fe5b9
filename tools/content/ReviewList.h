#pragma once
// tools/content/reviewed.txt: the stages as someone looked them over on the contact sheets, one
// line per stage: "stage picture icon part subject", the subject being what a child would call
// the thing ("rabbit"). `check` requires a line for every stage that names the picture, icon
// and missing part the content ships, so new content is not shipped unseen.
#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace content {

struct ReviewLine {
    int stage = 0;
    std::string picture, icon, part, subject;
};

// The lines by stage; nullopt with the reason when the file is missing or a line is damaged.
std::optional<std::map<int, ReviewLine>> ReadReviewList(const std::filesystem::path& file,
                                                        std::string* error);

}  // namespace content
