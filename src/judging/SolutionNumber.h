#pragma once
// Coordinates in solution files. Writers used whatever number format their device had, so a
// coordinate may carry "," or "." as its decimal separator and may use exponent notation.
// Reading and writing never depend on the process locale.
#include <optional>
#include <string>
#include <string_view>

// A finite number, or nothing when the text is not one (empty, junk, trailing characters,
// NaN, infinity, or beyond the range of a float).
std::optional<float> ParseSolutionNumber(std::string_view text);
// The shortest text that reads back as the same float, with "." as separator.
std::string FormatSolutionNumber(float value);
