#pragma once
// Reading data that comes from disk or the network with limits, so a damaged or hostile file
// can make no reader recurse, allocate or block without bound. The JSON and XML readers on
// top of this are in BoundedJson.h and BoundedXml.h.
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// How deep arrays, objects and elements may nest. Our own documents stay below 6 levels;
// the parsers' results are copied, printed and walked recursively, so depth is what can
// overflow the stack.
inline constexpr std::size_t MAX_NESTING_DEPTH = 64;

struct FileRead {
    std::optional<std::string> text;  // the whole content, when it could be read
    std::string error;                // why not, naming the file
    bool missing = false;             // nothing at that path (a first run, for most files)
};

// The whole content of a regular file of at most maxBytes. A folder, a device, a FIFO or a
// socket is refused without waiting on it; so is a larger file, or one that grows past the
// limit while it is read.
FileRead ReadRegularFile(const std::filesystem::path& path, std::size_t maxBytes);

// Empty when the arrays and objects of the JSON text nest at most maxDepth deep, else the
// error. Exact for valid JSON; on text that is not JSON the parser stops no deeper than this.
std::string JsonNestingError(std::string_view text, std::size_t maxDepth = MAX_NESTING_DEPTH);

// At most `maxChars` of a text that goes into a log line, marked when cut.
std::string Excerpt(std::string_view text, std::size_t maxChars = 200);

}  // namespace engine
