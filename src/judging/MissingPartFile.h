#pragma once
// The ideal line of a picture's missing part, shipped beside its solutions as
// Resources/MissingParts/<picture>.json, {"line": [[x, y], ...]}: world units of the unlifted
// picture, like the dot-path solutions; a closed part's line ends where it began. The gesture
// judge needs it to tell the part's place and size, which its templates do not keep.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"

namespace MissingPartFile {

// A line is a few hundred points at most; more, or coordinates far off the picture, are damage.
inline constexpr std::size_t MAX_POINTS = 4096;
inline constexpr std::size_t MAX_FILE_BYTES = 256 * 1024;
inline constexpr float MAX_COORDINATE = 100;

// The line of a file's text, or none with `error` saying what is wrong with it.
std::optional<std::vector<engine::Vec2>> Parse(std::string_view text, std::string& error);
// The packaged line of a picture; none (with one warning naming the file) when it is missing
// or damaged.
std::optional<std::vector<engine::Vec2>> Load(const std::string& picture);

}  // namespace MissingPartFile
