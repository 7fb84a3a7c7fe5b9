#pragma once
// The local stand-in for the installations service: a token made the first time it is asked
// for and kept in the persistent data folder, so every later run reports the same one.
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/MainThreadQueue.h"
#include "platform/services/BackgroundTask.h"

namespace services::Installations {

inline constexpr const char* TOKEN_FILE = "installation_token";

// Read (or made and stored) on a worker; `done` gets null when the token cannot be kept.
BackgroundTask GetTokenAsync(engine::MainThreadQueue& queue,
                             std::function<void(std::optional<std::string>)> done);

}  // namespace services::Installations
