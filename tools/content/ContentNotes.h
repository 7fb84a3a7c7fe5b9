#pragma once
// assets/CONTENT.md: the note beside the content that names, per stage, the icon behind the
// picture and which of its strokes is missing. `build` writes it; `check` reads it back to find
// each picture's source geometry in the icon package.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PictureGeometry.h"

namespace content {

struct StageNote {
    int stage = 0;
    std::string picture, icon;
    bool dotPath = true;
    PartRef missing;  // the missing stroke, or the piece of it
    int strokes = 0;  // how many strokes the icon has
};

// The table row of one stage, as CONTENT.md lists it.
std::string StageNoteRow(const StageNote& note);
// The stage table of a CONTENT.md; nullopt with the reason when it is missing or damaged.
std::optional<std::vector<StageNote>> ReadStageNotes(const std::filesystem::path& file,
                                                     std::string* error);

}  // namespace content
