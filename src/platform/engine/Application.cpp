/*
 * Answers where the player's data and the shipped assets live, and which build is running. Each
 * path is worked out on first request and kept in a global, unless a setter has filled it already.
 * Version facts come from build-time macros; of these, the development flag alone can be
 * overridden at run time.
 */
#include "platform/engine/Application.h"

#include <unistd.h>

#include <atomic>
#include <cstdlib>

namespace engine::Application {
namespace {

std::filesystem::path g_persistent;
std::filesystem::path g_data;
// -1: no override; otherwise 0 or 1. Atomic, as worker threads may ask.
std::atomic<int> g_developmentOverride{-1};

std::filesystem::path DefaultPersistentPath() {
    // A variable set to an empty string counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "quillora";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "quillora";
    return std::filesystem::current_path() / "quillora-data";
}

// An installed game reads the assets installed beside it (<exe>/../share/quillora/assets), so
// a moved prefix keeps working; only an executable in the build tree reads the source tree's.
std::filesystem::path DefaultDataPath() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // When the comparison itself fails, as when the build folder does not exist, it yields false
    // and the installed path is used.
    if (ec || std::filesystem::equivalent(exe.parent_path(), QUILLORA_BUILD_BIN_DIR, ec))
        return QUILLORA_SOURCE_ASSETS_DIR;
    return (exe.parent_path() / QUILLORA_ASSETS_FROM_EXE).lexically_normal();
}

}  // namespace

std::filesystem::path PersistentDataPath() {
    if (g_persistent.empty()) g_persistent = DefaultPersistentPath();
    std::error_code ec;
    // Runs on every call, so a folder deleted meanwhile comes back; a failure is dropped and the
    // path returned all the same.
    std::filesystem::create_directories(g_persistent, ec);
    return g_persistent;
}

void SetPersistentDataPath(std::filesystem::path path) {
    g_persistent = std::move(path);
}

std::filesystem::path DataPath() {
    if (g_data.empty()) g_data = DefaultDataPath();
    return g_data;
}

void SetDataPath(std::filesystem::path path) {
    // An empty path makes the next DataPath() work out the default again.
    g_data = std::move(path);
}

std::string Version() {
    return QUILLORA_VERSION;
}
int BuildCode() {
    return QUILLORA_BUILD_CODE;
}
bool IsDevelopmentBuild() {
    const int override = g_developmentOverride.load(std::memory_order_relaxed);
    return override < 0 ? QUILLORA_DEVELOPMENT_BUILD != 0 : override != 0;
}

void OverrideDevelopmentBuild(std::optional<bool> isDevelopment) {
    g_developmentOverride.store(isDevelopment ? (*isDevelopment ? 1 : 0) : -1,
                                std::memory_order_relaxed);
}

}  // namespace engine::Application
