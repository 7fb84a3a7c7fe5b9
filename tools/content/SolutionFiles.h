#pragma once
// The solution library files: Gestures_V4/NAME.xml (the missing stroke's dot path in world
// units of the unlifted picture), Gestures_V3/NAME.xml (normalised recognition templates), the
// empty library Gestures_V3/_TEMPLATE.xml and, for every picture, MissingParts/NAME.json (the
// missing part's line in the same world units, which the gesture judge places strokes by).
#include <filesystem>
#include <string>

#include "ContentPlan.h"

namespace content {

inline constexpr const char* LIBRARY_ELEMENT = "GestureLibrary";

bool WriteSolutionFiles(const std::filesystem::path& resources, const ContentSet& set);

// Text of a coordinate as the files hold it: fixed, '.' separated, trailing zeros dropped.
std::string CoordinateText(double value);

}  // namespace content
