/*
 * Turns replay text into entries and fits their strokes to the screen in use. LoadReplay reads the
 * file and hands the text to ParseReplay, which has ParseEntry check each item; the first problem
 * rejects the whole replay, with a message that counts entries, strokes and positions from 1. An
 * entry's strokes and controls grow together, one slot each per item, so one index serves both.
 * Points stay in recorded pixels, y down, until StrokeOn converts them at play time.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "data/Const.h"
#include "pictures/ScreenFit.h"
#include "platform/engine/BoundedJson.h"
#include "screens/GameDrawLayout.h"

namespace app {
namespace {

using nlohmann::json;

// A finite number, or none.
std::optional<float> Number(const json& value) {
    // The type is tested first because get<double> throws on a value such as a string.
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<ReplayEntry> ParseEntry(const json& item, const std::string& where,
                                      std::string& error) {
    if (!item.is_object()) {
        error = where + " is not an object";
        return std::nullopt;
    }
    ReplayEntry entry;
    const auto stage = item.find("stage");
    // The range is checked as long long before the value is narrowed to int: 4294967297 would
    // otherwise become 1 where int has 32 bits. A stage written as 12.0 is refused too, since the
    // parser holds it as a float.
    if (stage == item.end() || !stage->is_number_integer() || stage->get<long long>() < 1 ||
        stage->get<long long>() > Const::MAX_STAGE) {
        error = where + ": \"stage\" must be a stage number from 1 to " +
                std::to_string(Const::MAX_STAGE);
        return std::nullopt;
    }
    entry.stage = stage->get<int>();
    // Without a "screen" the entry keeps the default size from ReplayEntry.
    if (const auto screen = item.find("screen"); screen != item.end()) {
        // A missing or non-numeric size reads as 0 and is refused below.
        const bool pair = screen->is_array() && screen->size() == 2;
        const float w = pair ? Number((*screen)[0]).value_or(0) : 0;
        const float h = pair ? Number((*screen)[1]).value_or(0) : 0;
        // StrokeOn divides by a scale worked out from this size, so zero and negative sizes must
        // not get through.
        if (w < 1 || h < 1) {
            error = where + ": \"screen\" must be [width, height] in pixels";
            return std::nullopt;
        }
        entry.screenWidth = w;
        entry.screenHeight = h;
    }
    const auto strokes = item.find("strokes");
    if (strokes == item.end() || !strokes->is_array() || strokes->empty()) {
        error = where + ": \"strokes\" must be a list of one or more strokes";
        return std::nullopt;
    }
    for (std::size_t s = 0; s < strokes->size(); ++s) {
        const json& stroke = (*strokes)[s];
        const std::string strokeWhere = where + ", stroke " + std::to_string(s + 1);
        if (stroke.is_string()) {
            const std::string name = stroke.get<std::string>();
            if (std::ranges::find(REPLAY_CONTROLS, name) == std::end(REPLAY_CONTROLS)) {
                error = strokeWhere + ": \"" + name +
                        "\" names no control (hint, skip, next, home, settings, back, ok, cancel)";
                return std::nullopt;
            }
            // An empty stroke holds the place of a control. For ["hint", [[210, 380]]] the strokes
            // become an empty one and one with a single point, and the controls become "hint" and
            // an empty string.
            entry.strokes.emplace_back();
            entry.controls.push_back(name);
            continue;
        }
        if (!stroke.is_array() || stroke.empty()) {
            error =
                strokeWhere + " must be a control's name or a list of one or more [x, y] positions";
            return std::nullopt;
        }
        std::vector<engine::Vec2> points;
        points.reserve(stroke.size());
        for (std::size_t p = 0; p < stroke.size(); ++p) {
            const json& point = stroke[p];
            // The size test comes before the indexing, and a position with a third number is
            // refused rather than cut short.
            const auto x = point.is_array() && point.size() == 2 ? Number(point[0]) : std::nullopt;
            const auto y = point.is_array() && point.size() == 2 ? Number(point[1]) : std::nullopt;
            if (!x || !y) {
                error = strokeWhere + ", position " + std::to_string(p + 1) +
                        " must be [x, y] with two numbers";
                return std::nullopt;
            }
            points.push_back({*x, *y});
        }
        entry.strokes.push_back(std::move(points));
        entry.controls.emplace_back();
    }
    return entry;
}

}  // namespace

// Each point is taken relative to the recorded screen's centre, scaled, and set around the new
// centre, with y flipped to count from the bottom. From 540 x 960 to the same size, (210, 380)
// becomes (210, 580). If the fit on 1080 x 1920 is twice as large, it becomes (420, 1160).
std::vector<engine::Vec2> ReplayEntry::StrokeOn(std::size_t stroke, int width, int height) const {
    std::vector<engine::Vec2> out;
    // An index past the end gives an empty stroke instead of an error.
    if (stroke >= strokes.size()) return out;
    // The game's layout is centred and fitted to each screen's shape: a point keeps its place
    // in the layout, not its share of the screen.
    const engine::Vec2 reference{GameDrawLayout::CANVAS_REFERENCE_WIDTH,
                                 GameDrawLayout::CANVAS_REFERENCE_HEIGHT};
    const engine::Vec2 from{screenWidth, screenHeight};
    const engine::Vec2 to{static_cast<float>(width), static_cast<float>(height)};
    const float scale = ScreenFit::FitScale(to / 2, reference, true, true) /
                        ScreenFit::FitScale(from / 2, reference, true, true);
    out.reserve(strokes[stroke].size());
    for (engine::Vec2 p : strokes[stroke])
        out.push_back(
            {to.x / 2 + (p.x - from.x / 2) * scale, to.y / 2 - (p.y - from.y / 2) * scale});
    return out;
}

std::optional<std::vector<ReplayEntry>> ParseReplay(const std::string& text, std::string& error) {
    std::string why;
    const auto parsed = engine::ParseJson(text, why);
    if (!parsed) {
        error = "not JSON (" + why + ")";
        return std::nullopt;
    }
    const json& doc = *parsed;
    // An empty list is refused, so a replay that parses has at least one entry.
    if (!doc.is_array() || doc.empty()) {
        error = "expected a list of one or more entries";
        return std::nullopt;
    }
    std::vector<ReplayEntry> entries;
    for (std::size_t i = 0; i < doc.size(); ++i) {
        // ParseEntry has already filled in error when it returns none, so it is passed on as it
        // stands.
        auto entry = ParseEntry(doc[i], "entry " + std::to_string(i + 1), error);
        if (!entry) return std::nullopt;
        entries.push_back(std::move(*entry));
    }
    return entries;
}

std::optional<std::vector<ReplayEntry>> LoadReplay(const std::string& path, std::string& error) {
    // The limit goes to the reader, so an oversized file is turned away there and never reaches
    // the parser.
    engine::FileRead read = engine::ReadRegularFile(path, MAX_REPLAY_BYTES);
    if (!read.text) {
        error = read.error;
        return std::nullopt;
    }
    auto entries = ParseReplay(*read.text, error);
    // ParseReplay knows nothing of the file, so its message gets the path here; a read error is
    // passed on as the reader worded it.
    if (!entries) error = path + ": " + error;
    return entries;
}

}  // namespace app
