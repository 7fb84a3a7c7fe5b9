/*
 * Finds text files below a root folder and builds objects from templates held in a map. LoadText
 * reads the file that Resolve finds, and Resolve turns down a path that StaysInside rejects before
 * it touches the disk. Instantiate runs the template's builder between the World's BeginBuild and
 * EndBuild, which must stay paired.
 */
#include "platform/engine/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"
#include "platform/engine/World.h"

namespace engine {
namespace {

bool StaysInside(const std::filesystem::path& relative) {
    if (relative.empty() || relative.is_absolute()) return false;
    // Any ".." is refused, even in "a/../b", which would end up inside.
    for (const auto& part : relative)
        if (part == "..") return false;
    return true;
}

}  // namespace

std::optional<std::filesystem::path> Resources::Resolve(const std::string& path) const {
    std::filesystem::path relative(path);
    if (!StaysInside(relative)) return std::nullopt;
    std::error_code ec;
    auto exact = m_root / relative;
    if (std::filesystem::is_regular_file(exact, ec)) return exact;
    // The order decides between files that differ only in extension: x.xml wins over x.json.
    for (const char* ext : {".xml", ".json", ".txt", ".bytes"}) {
        auto candidate = m_root / (path + ext);
        if (std::filesystem::is_regular_file(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(const std::string& path) const {
    auto file = Resolve(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file gives an empty string, not null.
    return content.str();
}

void Resources::RegisterTemplate(const std::string& path, TemplateBuilder builder) {
    m_templates[path] = std::move(builder);
}

GameObject* Resources::Instantiate(const std::string& path, Transform* parent) {
    auto it = m_templates.find(path);
    if (it == m_templates.end()) {
        Log::Error("No template at resource path '" + path + "'");
        return nullptr;
    }
    auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    m_world.BeginBuild();
    GameObject& root = m_world.CreateObject(name, parent);
    try {
        it->second(root);
    } catch (const std::exception& e) {
        // A failed build is logged and still reaches EndBuild; the caller gets the object as far
        // as it was built.
        Log::Exception(e);
    }
    m_world.EndBuild();
    return &root;
}

}  // namespace engine
