/*
 * Turns a planned content set into the files the game loads solutions from: XML gesture libraries
 * built with pugixml and one JSON line per picture. For each picture the missing part is written
 * first, then a single gesture library in one of two folders, chosen by the judge the picture
 * uses. Both formats keep five decimals. The first failed write ends the run with false, and files
 * written before it stay on disk.
 */
#include "SolutionFiles.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>

#include "data/Const.h"

namespace content {

namespace {

void AddGesture(pugi::xml_node library, const std::string& name, const Polyline& points) {
    pugi::xml_node gesture = library.append_child("gesture");
    gesture.append_attribute("name") = name.c_str();
    for (P2 p : points) {
        pugi::xml_node point = gesture.append_child("point");
        point.append_attribute("x") = CoordinateText(p.x).c_str();
        point.append_attribute("y") = CoordinateText(p.y).c_str();
    }
}

bool Save(pugi::xml_document& doc, const std::filesystem::path& file) {
    if (!doc.save_file(file.c_str(), "  ", pugi::format_default, pugi::encoding_utf8)) {
        std::cerr << "cannot write " << file << "\n";
        return false;
    }
    return true;
}

pugi::xml_node NewLibrary(pugi::xml_document& doc) {
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "utf-8";
    return doc.append_child(LIBRARY_ELEMENT);
}

bool SaveMissingPart(const std::filesystem::path& file, const Polyline& line) {
    // Rounds to the same five decimals as the XML, so 1.234567 becomes 1.23457. The points end up
    // as [x, y] pairs under the single key "line".
    nlohmann::json points = nlohmann::json::array();
    // The precision of the solution files.
    for (P2 p : line)
        points.push_back({std::round(p.x * 100000) / 100000, std::round(p.y * 100000) / 100000});
    std::ofstream out(file);
    out << nlohmann::json{{"line", points}}.dump() << "\n";
    if (!out) std::cerr << "cannot write " << file << "\n";
    return static_cast<bool>(out);
}

}  // namespace

std::string CoordinateText(double value) {
    char text[32];
    // The fixed format leaves a decimal point in the text, and that point stops the loop below
    // before it reaches the zeros of a whole number: 100 goes from "100.00000" to "100." to "100",
    // and 1.5 ends as "1.5".
    std::snprintf(text, sizeof text, "%.5f", value);
    std::string s = text;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative such as -0.000001 prints as "-0.00000" and is stripped to "-0", so the sign
    // is dropped here.
    if (s == "-0") s = "0";
    return s;
}

bool WriteSolutionFiles(const std::filesystem::path& resources, const ContentSet& set) {
    const auto v3 = resources / Const::GESTURES_V3_FOLDER;
    const auto v4 = resources / Const::GESTURES_V4_FOLDER;
    const auto parts = resources / Const::MISSING_PARTS_FOLDER;
    std::filesystem::create_directories(v3);
    std::filesystem::create_directories(v4);
    std::filesystem::create_directories(parts);
    {
        pugi::xml_document doc;
        NewLibrary(doc);
        if (!Save(doc, v3 / "_TEMPLATE.xml")) return false;
    }
    for (const Picture& p : set.pictures) {
        if (!SaveMissingPart(parts / (p.name + ".json"), p.judge.missing)) return false;
        pugi::xml_document doc;
        pugi::xml_node library = NewLibrary(doc);
        // A dot-path picture gets one gesture with an empty name; a gesture picture gets one entry
        // per template, all sharing the picture's name.
        if (p.judge.useV4) {
            AddGesture(library, "", p.judge.solution);
            if (!Save(doc, v4 / (p.name + ".xml"))) return false;
        } else {
            for (const Polyline& t : p.judge.templates) AddGesture(library, p.name, t);
            if (!Save(doc, v3 / (p.name + ".xml"))) return false;
        }
    }
    return true;
}

}  // namespace content
