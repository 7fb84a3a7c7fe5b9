/*
 * Parses the XML, then measures how deep its elements nest, and empties the document if either
 * step fails, so the caller is not left with a partial or too deep tree.
 */
#include "platform/engine/BoundedXml.h"

namespace engine {
namespace {

// The depth of the deepest element, walked without recursion; stops counting past `limit`.
std::size_t ElementDepth(const pugi::xml_document& doc, std::size_t limit) {
    std::size_t depth = 1, deepest = 0;
    for (pugi::xml_node node = doc.first_child(); node;) {
        // Only elements count: when a holds b and b holds text, the text is visited at depth 3 but
        // the result is 2.
        if (node.type() == pugi::node_element && depth > deepest) {
            deepest = depth;
            if (deepest > limit) return deepest;
        }
        if (pugi::xml_node child = node.first_child()) {
            node = child;
            ++depth;
            continue;
        }
        // Climbs until a node has a next sibling; arriving at the document itself means the whole
        // tree was visited, and the null node then ends the loop.
        while (node != doc && !node.next_sibling()) {
            node = node.parent();
            --depth;
        }
        node = node == doc ? pugi::xml_node() : node.next_sibling();
    }
    return deepest;
}

}  // namespace

std::string LoadXml(pugi::xml_document& doc, std::string_view text, unsigned options,
                    std::size_t maxDepth) {
    const pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size(), options);
    if (!parsed) {
        doc.reset();
        return std::string("not valid XML (") + parsed.description() + " at offset " +
               std::to_string(parsed.offset) + ")";
    }
    if (ElementDepth(doc, maxDepth) > maxDepth) {
        doc.reset();
        return "nested deeper than " + std::to_string(maxDepth) + " levels";
    }
    return {};
}

}  // namespace engine
