#pragma once
// In which builds or modes a feature is on; the members combine as flags.
enum class DebugModeFlag : int {
    NotSet = 0,
    Release = 1,
    DevBuild = 2,
    DebugMode = 4,
    DebugMode_DevBuild = 6,
};

constexpr DebugModeFlag operator|(DebugModeFlag a, DebugModeFlag b) {
    return static_cast<DebugModeFlag>(static_cast<int>(a) | static_cast<int>(b));
}

constexpr bool HasFlag(DebugModeFlag flags, DebugModeFlag flag) {
    return (static_cast<int>(flags) & static_cast<int>(flag)) != 0;
}
