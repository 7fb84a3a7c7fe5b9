#pragma once
// assets/CONTENT.md: the note beside the content that names, per stage, the emoji behind the
// picture and which of its elements are missing. `build` writes it; `check` reads it back to
// find each picture's source in the kept emoji.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "EmojiPart.h"

namespace content {

struct StageNote {
    int stage = 0;
    std::string picture, emoji;
    bool dotPath = true;
    EmojiPart missing;  // the outline elements left out
};

// The table row of one stage, as CONTENT.md lists it.
std::string StageNoteRow(const StageNote& note);
// The stage table of a CONTENT.md; nullopt with the reason when it is missing or damaged.
std::optional<std::vector<StageNote>> ReadStageNotes(const std::filesystem::path& file,
                                                     std::string* error);

}  // namespace content
