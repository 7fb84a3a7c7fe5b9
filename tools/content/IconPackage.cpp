#include "IconPackage.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "JsonFile.h"

namespace content {

namespace {

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

}  // namespace

std::filesystem::path DefaultIconCache() {
    const char* xdg = std::getenv("XDG_CACHE_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path base = xdg && *xdg ? xdg
                                             : (home ? std::filesystem::path(home) / ".cache"
                                                     : std::filesystem::temp_directory_path());
    return base / "quillora" / "tabler-icons";
}

std::optional<std::filesystem::path> InstallIconPackage(const std::filesystem::path& cacheRoot) {
    namespace fs = std::filesystem;
    const fs::path dir = cacheRoot / ICON_PACKAGE_VERSION;
    const fs::path package = dir / "package";
    auto complete = [&] {
        return fs::exists(package / "icons.json") &&
               fs::exists(package / "tabler-nodes-outline.json");
    };
    if (complete()) return package;
    fs::create_directories(dir);
    // Unpacked beside the cache and renamed into place, so a second run at the same time (both
    // builds' checks) never reads a half-unpacked package.
    std::string scratch = (dir / "unpack-XXXXXX").string();
    if (!mkdtemp(scratch.data())) {
        std::cerr << "cannot make a folder in " << dir << "\n";
        return std::nullopt;
    }
    const std::string packageName = std::string(ICON_PACKAGE) + "@" + ICON_PACKAGE_VERSION;
    const std::string tarball = "tabler-icons-" + std::string(ICON_PACKAGE_VERSION) + ".tgz";
    const std::string fetch = "cd " + ShellQuote(scratch) + " && npm pack --silent " +
                              ShellQuote(packageName) + " >/dev/null && tar xzf " +
                              ShellQuote(tarball) + " && rm -f " + ShellQuote(tarball);
    std::cout << "fetching " << packageName << " into " << dir << "\n";
    const bool fetched =
        std::system(fetch.c_str()) == 0 && fs::exists(fs::path(scratch) / "package" / "icons.json");
    std::error_code ec;
    if (fetched) fs::rename(fs::path(scratch) / "package", package, ec);
    fs::remove_all(scratch, ec);
    if (!complete()) {
        std::cerr << "could not fetch " << packageName << " with npm\n";
        return std::nullopt;
    }
    return package;
}

std::optional<std::map<std::string, Icon>> LoadIcons(const std::filesystem::path& packageDir) {
    auto meta = ReadJsonFile(packageDir / "icons.json");
    auto nodes = ReadJsonFile(packageDir / "tabler-nodes-outline.json");
    if (!meta || !nodes || !meta->is_object() || !nodes->is_object()) return std::nullopt;
    std::map<std::string, Icon> icons;
    for (const auto& [name, elements] : nodes->items()) {
        if (!elements.is_array()) continue;
        Icon icon{name, "", {}};
        bool plain = true;
        for (const auto& element : elements) {
            if (!element.is_array() || element.size() != 2 || element[0] != "path" ||
                !element[1].is_object() || element[1].size() != 1 || !element[1].contains("d") ||
                !element[1]["d"].is_string()) {
                plain = false;
                break;
            }
            icon.pathData.push_back(element[1]["d"].get<std::string>());
        }
        if (!plain || icon.pathData.empty()) continue;
        if (auto it = meta->find(name); it != meta->end() && it->is_object())
            icon.category = it->value("category", "");
        icons.emplace(name, std::move(icon));
    }
    return icons;
}

}  // namespace content
