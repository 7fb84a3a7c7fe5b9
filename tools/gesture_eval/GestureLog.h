#pragma once
// The gesture logs of the $1 study: one folder per person, one per speed inside it, one XML
// file per stroke (<Gesture Name="arrow01"> with <Point X= Y=> children).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Math.h"

struct LoggedStroke {
    std::string type;  // the gesture type: the name without its two-digit repetition number
    std::vector<engine::Vec2> points;
};

// Strokes of one person at one speed.
struct StrokeGroup {
    std::string person;
    std::string speed;
    std::vector<LoggedStroke> strokes;  // sorted by file name, so runs repeat exactly
};

// Null (with a message on stderr) when the file is not a readable gesture log.
std::optional<LoggedStroke> ReadLoggedStroke(const std::filesystem::path& file);
// Every person folder under `root` (pilot folders only when asked) and every speed folder.
std::vector<StrokeGroup> ReadGestureLogs(const std::filesystem::path& root, bool includePilot);
