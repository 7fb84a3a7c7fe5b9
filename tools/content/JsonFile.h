#pragma once
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

// A whole JSON file; null (with the reason on stderr) when it cannot be read or parsed.
std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path);
