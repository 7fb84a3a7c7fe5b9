#pragma once
// The one way the game parses XML data files. pugixml parses without recursion; what walks
// the tree afterwards may recurse, so a document nested deeper than the limit is refused.
#include <pugixml.hpp>
#include <string>
#include <string_view>

#include "platform/engine/BoundedRead.h"

namespace engine {

// Parses `text` into `doc`. Empty on success, else what is wrong (the document is then reset).
std::string LoadXml(pugi::xml_document& doc, std::string_view text,
                    unsigned options = pugi::parse_default,
                    std::size_t maxDepth = MAX_NESTING_DEPTH);

}  // namespace engine
