#pragma once
// The resource store: text resources read from assets/Resources by path (the extension may be
// left out, as callers name resources, not files), and object templates registered in code by
// resource path and instantiated on demand.
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace engine {

class GameObject;
class Transform;
class World;

using TemplateBuilder = std::function<void(GameObject& root)>;

class Resources {
public:
    Resources(World& world, std::filesystem::path root) : m_world(world), m_root(std::move(root)) {}

    const std::filesystem::path& root() const { return m_root; }
    void SetRoot(std::filesystem::path root) { m_root = std::move(root); }

    // "Data/LocalizedData" finds Data/LocalizedData.json. Null when missing or unreadable, and
    // for paths that would leave the resource folder.
    std::optional<std::string> LoadText(const std::string& path) const;
    std::optional<std::filesystem::path> Resolve(const std::string& path) const;

    void RegisterTemplate(const std::string& path, TemplateBuilder builder);
    bool HasTemplate(const std::string& path) const { return m_templates.contains(path); }
    // A new object named after the path's last segment, built by the template. Its components
    // wake once the whole template is built. Null (with an error) for an unknown path.
    GameObject* Instantiate(const std::string& path, Transform* parent = nullptr);

private:
    World& m_world;
    std::filesystem::path m_root;
    std::map<std::string, TemplateBuilder> m_templates;
};

}  // namespace engine
