/*
 * Reads the line of a picture's missing part from its packaged JSON file and rejects damaged data
 * whole. Load reads the file and hands the text to Parse, which checks size, structure and
 * coordinates in that order. Both steps report through the same error string, which Load puts in
 * its warning.
 */
#include "judging/MissingPartFile.h"

#include <cmath>

#include "data/Const.h"
#include "judging/FileTools.h"
#include "platform/engine/Application.h"
#include "platform/engine/BoundedJson.h"
#include "platform/engine/Log.h"

namespace MissingPartFile {

std::optional<std::vector<engine::Vec2>> Parse(std::string_view text, std::string& error) {
    if (text.size() > MAX_FILE_BYTES) {
        error = "larger than " + std::to_string(MAX_FILE_BYTES) + " bytes";
        return std::nullopt;
    }
    // An object holding an array of pairs: three levels.
    const auto doc = engine::ParseJson(text, error, 3);
    if (!doc) return std::nullopt;
    // A document that is not an object ends up like one without the key, so find is called on an
    // object alone.
    const auto line = doc->is_object() ? doc->find("line") : doc->end();
    if (line == doc->end() || !line->is_array()) {
        error = "no \"line\" array";
        return std::nullopt;
    }
    if (line->size() < 2 || line->size() > MAX_POINTS) {
        error = "a line of " + std::to_string(line->size()) + " points";
        return std::nullopt;
    }
    std::vector<engine::Vec2> points;
    for (const auto& point : *line) {
        if (!point.is_array() || point.size() != 2 || !point[0].is_number() ||
            !point[1].is_number()) {
            error = "a point that is not a pair of numbers";
            return std::nullopt;
        }
        const double x = point[0].get<double>(), y = point[1].get<double>();
        // Tested as doubles, before narrowing, since a value such as 1e300 would not fit a float.
        // Exactly 100 or -100 still passes, and one bad point rejects the whole line.
        if (!std::isfinite(x) || !std::isfinite(y) || std::abs(x) > MAX_COORDINATE ||
            std::abs(y) > MAX_COORDINATE) {
            error = "a point off the picture";
            return std::nullopt;
        }
        points.push_back({static_cast<float>(x), static_cast<float>(y)});
    }
    return points;
}

std::optional<std::vector<engine::Vec2>> Load(const std::string& picture) {
    const auto path = engine::Application::DataPath() / "Resources" / Const::MISSING_PARTS_FOLDER /
                      (picture + ".json");
    std::string error;
    auto text = FileTools::Read(path, &error);
    auto line = text ? Parse(*text, error) : std::nullopt;
    if (!line)
        engine::Log::Warning("Missing part " + path.string() + ": " + error +
                             "; the gesture judge goes by shape alone");
    return line;
}

}  // namespace MissingPartFile
