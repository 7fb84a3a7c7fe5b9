/*
 * Loads a file as unchanged bytes, checking its size before opening it and reporting failure
 * through `error`.
 */
#include "platform/services/TextFile.h"

#include <fstream>
#include <sstream>

namespace services {

std::optional<std::string> ReadTextFile(const std::filesystem::path& path, std::size_t maxBytes,
                                        std::string& error) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = "cannot read " + path.string() + ": " + ec.message();
        return std::nullopt;
    }
    if (size > maxBytes) {
        error = path.string() + " is larger than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Tests the input stream, not `text`: an empty file sets the fail state on `text` only, and so
    // returns an empty string.
    if (!in) {
        error = "cannot read " + path.string();
        return std::nullopt;
    }
    return text.str();
}

}  // namespace services
