/*
 * Fetches pinned npm packages into a cache on disk and turns the SVG elements in their JSON into
 * path data. LoadIconPackages goes through ICON_SOURCES and gets each package's folder from
 * FetchNpmPackage, which runs npm and tar only when a wanted member is not cached. Each element of
 * the nodes file then passes through ElementPathData, and the strings it returns make up an Icon.
 * The cache folder is the only state kept between runs, and one failing source fails the whole
 * load.
 */
#include "IconPackage.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "JsonFile.h"

namespace content {

namespace {

namespace fs = std::filesystem;

// Inside single quotes the shell expands nothing, so only the quote itself needs care: it closes
// the string, adds an escaped quote and opens a new one. it's becomes 'it'\''s'.
std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// "@tabler/icons" keeps its cache folder "tabler-icons"; "lucide-static" is its own name.
std::string FolderName(const std::string& package) {
    std::string name = package[0] == '@' ? package.substr(1) : package;
    for (char& c : name)
        if (c == '/') c = '-';
    return name;
}

// The licence is asked for together with the nodes file, so a cached folder counts as complete
// only with both.
std::optional<fs::path> Install(const IconSource& source, const fs::path& cacheRoot) {
    return FetchNpmPackage(source.package, source.version, {"LICENSE", source.nodes}, cacheRoot);
}

// Four significant digits: 12.3456 becomes 12.35. Very small values come out with an exponent,
// which path data allows.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4g", value);
    return text;
}

}  // namespace

fs::path DefaultIconCache() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_CACHE_HOME counts as unset.
    fs::path base =
        xdg && *xdg ? xdg : (home ? fs::path(home) / ".cache" : fs::temp_directory_path());
    return base / "quillora";
}

std::optional<fs::path> FetchNpmPackage(const std::string& packageName, const std::string& version,
                                        const std::vector<std::string>& members,
                                        const fs::path& cacheRoot) {
    const fs::path dir = cacheRoot / FolderName(packageName) / version;
    const fs::path package = dir / "package";
    // Looks only at whether the members exist, not at what they contain.
    auto complete = [&] {
        for (const std::string& member : members)
            if (!fs::exists(package / member)) return false;
        return true;
    };
    if (complete()) return package;
    fs::create_directories(dir);
    // Unpacked beside the cache and renamed into place, so a second run at the same time (both
    // builds' checks) never reads a half-unpacked package.
    std::string scratch = (dir / "unpack-XXXXXX").string();
    // mkdtemp replaces the X's in place, so from here on scratch holds the real folder name.
    if (!mkdtemp(scratch.data())) {
        std::cerr << "cannot make a folder in " << dir << "\n";
        return std::nullopt;
    }
    const std::string name = packageName + "@" + version;
    std::string wanted;
    for (const std::string& member : members) wanted += " " + ShellQuote("package/" + member);
    // The steps are chained with &&, so a failure of npm or tar gives a non-zero status. The
    // scratch folder starts empty, so *.tgz matches just the archive npm pack leaves there.
    const std::string fetch = "cd " + ShellQuote(scratch) + " && npm pack --silent " +
                              ShellQuote(name) + " >/dev/null && tar xzf *.tgz" + wanted +
                              " && rm -f *.tgz";
    std::cout << "fetching " << name << " into " << dir << "\n";
    const bool fetched = std::system(fetch.c_str()) == 0;
    std::error_code ec;
    // When another run has already put its package here, this rename fails into ec without
    // throwing, and the check below accepts that run's files.
    if (fetched) fs::rename(fs::path(scratch) / "package", package, ec);
    fs::remove_all(scratch, ec);
    if (!complete()) {
        std::cerr << "could not fetch " << name << " with npm\n";
        return std::nullopt;
    }
    return package;
}

std::optional<std::string> ElementPathData(const std::string& element,
                                           const std::map<std::string, std::string>& attributes) {
    // The default of -1e300 means the attribute is required. Text that does not start with a
    // number gives nullopt even where a fallback exists; anything after the number is ignored, so
    // "2px" reads as 2.
    auto get = [&](const char* name, double fallback = -1e300) -> std::optional<double> {
        auto it = attributes.find(name);
        if (it == attributes.end()) {
            if (fallback > -1e300) return fallback;
            return std::nullopt;
        }
        char* end = nullptr;
        const double value = std::strtod(it->second.c_str(), &end);
        if (end == it->second.c_str()) return std::nullopt;
        return value;
    };
    if (element == "path") {
        auto it = attributes.find("d");
        if (it == attributes.end()) return std::nullopt;
        return it->second;
    }
    if (element == "circle" || element == "ellipse") {
        const auto cx = get("cx", 0), cy = get("cy", 0);
        const auto rx = element == "circle" ? get("r") : get("rx");
        const auto ry = element == "circle" ? get("r") : get("ry");
        if (!cx || !cy || !rx || !ry || *rx <= 0 || *ry <= 0) return std::nullopt;
        // Two half arcs, since an arc that ends where it starts draws nothing. With centre 12 12
        // and r 9: M3 12A9 9 0 1 0 21 12A9 9 0 1 0 3 12.
        const std::string r = Number(*rx) + " " + Number(*ry);
        return "M" + Number(*cx - *rx) + " " + Number(*cy) + "A" + r + " 0 1 0 " +
               Number(*cx + *rx) + " " + Number(*cy) + "A" + r + " 0 1 0 " + Number(*cx - *rx) +
               " " + Number(*cy);
    }
    if (element == "rect") {
        const auto x = get("x", 0), y = get("y", 0), w = get("width"), h = get("height");
        if (!x || !y || !w || !h || *w <= 0 || *h <= 0) return std::nullopt;
        // A radius given alone serves for both axes, and each is held to half its side: rx 8 on a
        // width of 10 becomes 5.
        const auto rxGiven = get("rx"), ryGiven = get("ry");
        double rx = rxGiven ? *rxGiven : (ryGiven ? *ryGiven : 0);
        double ry = ryGiven ? *ryGiven : rx;
        rx = std::min(std::max(rx, 0.0), *w / 2), ry = std::min(std::max(ry, 0.0), *h / 2);
        if (rx == 0 || ry == 0)
            return "M" + Number(*x) + " " + Number(*y) + "h" + Number(*w) + "v" + Number(*h) + "h" +
                   Number(-*w) + "Z";
        // Runs clockwise from the end of the top left corner, with sweep flag 1 as y points down.
        // A 16 by 16 rect at 4 4 with radius 2 starts M6 4H18A2 2 0 0 1 20 6V18.
        const std::string arc = "A" + Number(rx) + " " + Number(ry) + " 0 0 1 ";
        return "M" + Number(*x + rx) + " " + Number(*y) + "H" + Number(*x + *w - rx) + arc +
               Number(*x + *w) + " " + Number(*y + ry) + "V" + Number(*y + *h - ry) + arc +
               Number(*x + *w - rx) + " " + Number(*y + *h) + "H" + Number(*x + rx) + arc +
               Number(*x) + " " + Number(*y + *h - ry) + "V" + Number(*y + ry) + arc +
               Number(*x + rx) + " " + Number(*y) + "Z";
    }
    if (element == "line") {
        const auto x1 = get("x1", 0), y1 = get("y1", 0), x2 = get("x2", 0), y2 = get("y2", 0);
        return "M" + Number(*x1) + " " + Number(*y1) + "L" + Number(*x2) + " " + Number(*y2);
    }
    if (element == "polyline" || element == "polygon") {
        auto it = attributes.find("points");
        if (it == attributes.end()) return std::nullopt;
        // With commas made spaces the stream reads plain pairs: "1,2 3,4" becomes M1 2L3 4. A last
        // number without a partner is dropped.
        std::string points = it->second;
        for (char& c : points)
            if (c == ',') c = ' ';
        std::stringstream in(points);
        std::string d;
        double px = 0, py = 0;
        while (in >> px >> py) d += (d.empty() ? "M" : "L") + Number(px) + " " + Number(py);
        if (d.empty()) return std::nullopt;
        return element == "polygon" ? d + "Z" : d;
    }
    return std::nullopt;
}

std::optional<IconPackages> LoadIconPackages(const fs::path& cacheRoot) {
    IconPackages packages;
    for (const IconSource& source : ICON_SOURCES) {
        const auto folder = Install(source, cacheRoot);
        if (!folder) return std::nullopt;
        const auto nodes = ReadJsonFile(*folder / source.nodes);
        if (!nodes || !nodes->is_object()) return std::nullopt;
        packages.folders.push_back(*folder);
        for (const auto& [bareName, elements] : nodes->items()) {
            if (!elements.is_array()) continue;
            Icon icon{source.prefix + bareName, {}};
            for (const auto& element : elements) {
                // An element must be a pair of tag and attribute object; other entries are skipped
                // without failing the icon.
                if (!element.is_array() || element.size() != 2 || !element[0].is_string() ||
                    !element[1].is_object())
                    continue;
                std::map<std::string, std::string> attributes;
                for (const auto& [key, value] : element[1].items()) {
                    if (value.is_string()) attributes[key] = value.get<std::string>();
                    // Numbers become text because ElementPathData parses strings: 12 is passed as
                    // "12.000000".
                    if (value.is_number()) attributes[key] = std::to_string(value.get<double>());
                }
                if (auto d = ElementPathData(element[0].get<std::string>(), attributes))
                    icon.pathData.push_back(std::move(*d));
            }
            // An icon with no drawable element is left out, so each one in the map has at least
            // one path. On a repeated name emplace keeps the earlier icon.
            if (!icon.pathData.empty()) packages.icons.emplace(icon.name, std::move(icon));
        }
    }
    return packages;
}

}  // namespace content
