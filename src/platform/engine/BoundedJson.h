#pragma once
// The one way the game parses JSON that it did not just write itself: nesting is checked
// before parsing, so no later copy, comparison or dump of the document can recurse deeply.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/BoundedRead.h"

namespace engine {

// The document, or none with `error` saying why (not JSON, or nested too deep).
template <class Json = nlohmann::json>
std::optional<Json> ParseJson(std::string_view text, std::string& error,
                              std::size_t maxDepth = MAX_NESTING_DEPTH) {
    error = JsonNestingError(text, maxDepth);
    if (!error.empty()) return std::nullopt;
    try {
        return Json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = e.what();
        return std::nullopt;
    }
}

}  // namespace engine
