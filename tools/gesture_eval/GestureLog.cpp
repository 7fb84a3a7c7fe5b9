/*
 * Turns a tree of person and speed folders into groups of strokes, one group for each speed folder
 * that yields a stroke. ReadGestureLogs walks the tree and hands each .xml file to
 * ReadLoggedStroke, which parses it or reports on stderr why it was skipped, and the walk goes on.
 * Folders and files are sorted because directory iteration has no fixed order, and a seeded pick
 * by index repeats only if the list does.
 */
#include "gesture_eval/GestureLog.h"

#include <algorithm>
#include <cstdio>
#include <pugixml.hpp>

#include "judging/SolutionNumber.h"

std::optional<LoggedStroke> ReadLoggedStroke(const std::filesystem::path& file) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(file.c_str());
    pugi::xml_node gesture = doc.child("Gesture");
    if (!parsed || !gesture) {
        std::fprintf(stderr, "skipped %s: not a gesture log\n", file.c_str());
        return std::nullopt;
    }
    std::string name = gesture.attribute("Name").value();
    if (name.empty()) name = file.stem().string();
    // "arrow01" is the first arrow: the type is what precedes the repetition number.
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') name.pop_back();

    LoggedStroke stroke{name, {}};
    for (pugi::xml_node point : gesture.children("Point")) {
        auto x = ParseSolutionNumber(point.attribute("X").value());
        auto y = ParseSolutionNumber(point.attribute("Y").value());
        // One bad point drops the whole stroke, so a path with a gap is never returned.
        if (!x || !y) {
            std::fprintf(stderr, "skipped %s: a point without numeric X and Y\n", file.c_str());
            return std::nullopt;
        }
        stroke.points.push_back({*x, *y});
    }
    return stroke;
}

std::vector<StrokeGroup> ReadGestureLogs(const std::filesystem::path& root, bool includePilot) {
    auto sortedFolders = [](const std::filesystem::path& parent) {
        std::vector<std::filesystem::path> found;
        std::error_code ec;
        // With the error code, a folder that cannot be opened gives an empty list instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(parent, ec))
            if (entry.is_directory()) found.push_back(entry.path());
        std::sort(found.begin(), found.end());
        return found;
    };

    std::vector<StrokeGroup> groups;
    for (const auto& person : sortedFolders(root)) {
        const std::string name = person.filename().string();
        if (!includePilot && name.find("pilot") != std::string::npos) continue;
        for (const auto& speed : sortedFolders(person)) {
            std::vector<std::filesystem::path> files;
            for (const auto& entry : std::filesystem::directory_iterator(speed))
                if (entry.path().extension() == ".xml") files.push_back(entry.path());
            std::sort(files.begin(), files.end());
            StrokeGroup group{name, speed.filename().string(), {}};
            for (const auto& file : files)
                if (auto stroke = ReadLoggedStroke(file))
                    group.strokes.push_back(std::move(*stroke));
            // Leaving out empty groups lets a caller take an empty result to mean that no stroke
            // was read.
            if (!group.strokes.empty()) groups.push_back(std::move(group));
        }
    }
    return groups;
}
