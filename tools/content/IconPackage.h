#pragma once
// The line icons the pictures are drawn from: the npm package @tabler/icons at a pinned version,
// unpacked into a cache outside the repository.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace content {

inline constexpr const char* ICON_PACKAGE = "@tabler/icons";
inline constexpr const char* ICON_PACKAGE_VERSION = "3.51.0";

struct Icon {
    std::string name;
    std::string category;
    std::vector<std::string> pathData;  // the "d" of each path element, in document order
};

// The unpacked package folder (holding icons.json), fetched with npm when not cached yet.
// Nullopt (with the reason printed) when npm or tar fails.
std::optional<std::filesystem::path> InstallIconPackage(const std::filesystem::path& cacheRoot);
std::filesystem::path DefaultIconCache();

// Outline icons by name. Icons whose elements carry their own fill or stroke are left out: they
// would not follow the pictures' one-colour stroke style.
std::optional<std::map<std::string, Icon>> LoadIcons(const std::filesystem::path& packageDir);

}  // namespace content
