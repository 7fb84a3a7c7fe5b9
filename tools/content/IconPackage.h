#pragma once
// The line icons the interface symbols are drawn from: an npm package of outline icons (a
// 24-unit grid, strokes 2 units wide with round ends) at a pinned version, unpacked into a cache
// outside the repository.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace content {

struct IconSource {
    const char* package;  // npm name
    const char* version;
    const char* prefix;       // put before its icon names
    const char* nodes;        // the package's JSON of every icon's SVG elements
    const char* licenceNote;  // the licence file written beside the content
};
inline constexpr IconSource ICON_SOURCES[] = {
    {"@tabler/icons", "3.51.0", "", "tabler-nodes-outline.json", "LICENSE-tabler-icons.txt"},
};

struct Icon {
    std::string name;
    std::vector<std::string> pathData;  // the outline of each element as path data, in order
};

struct IconPackages {
    std::vector<std::filesystem::path> folders;  // each source's unpacked package, in order
    std::map<std::string, Icon> icons;           // every icon of every source, by name
};

std::filesystem::path DefaultIconCache();
// The npm package at this version unpacked into the cache (only the listed members of it),
// fetched with npm when not there yet; nullopt (with the reason printed) when that fails.
std::optional<std::filesystem::path> FetchNpmPackage(const std::string& package,
                                                     const std::string& version,
                                                     const std::vector<std::string>& members,
                                                     const std::filesystem::path& cacheRoot);
// Fetches with npm what is not cached yet and reads every source; nullopt (with the reason
// printed) when npm, tar or a package's file fails.
std::optional<IconPackages> LoadIconPackages(const std::filesystem::path& cacheRoot);

// An SVG element ("path", "circle", "ellipse", "rect", "line", "polyline", "polygon") as
// path data; nullopt for other elements or missing geometry.
std::optional<std::string> ElementPathData(const std::string& element,
                                           const std::map<std::string, std::string>& attributes);

}  // namespace content
