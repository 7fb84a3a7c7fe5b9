#pragma once
// Facts about the running application and where its files live.
#include <filesystem>
#include <optional>
#include <string>

namespace engine::Application {

// The folder for the player's data: --data-dir when given, else $XDG_DATA_HOME/quillora
// (~/.local/share/quillora when XDG_DATA_HOME is unset). Created on first use.
std::filesystem::path PersistentDataPath();
void SetPersistentDataPath(std::filesystem::path path);

// The shipped content: assets/ next to an installed binary (../share/quillora/assets) when it
// exists, else the source tree's assets/.
std::filesystem::path DataPath();
void SetDataPath(std::filesystem::path path);

std::string Version();
int BuildCode();
bool IsDevelopmentBuild();
// Lets one test binary run the code of both build kinds; empty restores the build's own flag.
void OverrideDevelopmentBuild(std::optional<bool> isDevelopment);

}  // namespace engine::Application
