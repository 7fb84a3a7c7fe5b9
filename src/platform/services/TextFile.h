#pragma once
// Reads a whole text file the services were pointed at, refusing one larger than `maxBytes`, so
// a wrong path (a device, a huge log) cannot make a stand-in allocate without limit.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace services {

// Null with the reason in `error` when the file cannot be read or is too large.
std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string& error);

}  // namespace services
