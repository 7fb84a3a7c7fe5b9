/*
 * Turns label markup into a list of coloured text spans in one pass from left to right.
 * ParseRichText looks for tags, keeps the open colours on a stack and, at each tag it accepts,
 * hands the literal text before it to Append in the colour on top of the stack. ParseColor decides
 * whether a colour tag is valid; a value it can't read leaves the tag as text. A colour still open
 * at the end covers the rest of the text.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <cctype>
#include <utility>

namespace ui {
namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative values, which bytes above 127 become
    // where char is signed.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Joins text to the last span when the colours match, so a dropped tag doesn't split it: "ab", a
// bold tag, then "cd" gives one span "abcd".
void Append(std::vector<TextSpan>& spans, std::string_view text,
            const std::optional<render::Color>& color) {
    if (text.empty()) return;
    if (!spans.empty() && spans.back().color == color)
        spans.back().text += text;
    else
        spans.push_back({std::string(text), color});
}

}  // namespace

std::optional<render::Color> ParseColor(std::string_view value) {
    // Quotes go only as a matching pair, and the size check keeps a lone quote from counting as
    // both ends.
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        std::array<int, 8> d{};
        // The index is tested before d[i] is written, so a ninth digit fails instead of running
        // past the array.
        for (std::size_t i = 0; i < hex.size(); ++i)
            if (i >= d.size() || (d[i] = HexDigit(hex[i])) < 0) return std::nullopt;
        auto pair = [&](int i) { return static_cast<std::uint8_t>(d[i] * 16 + d[i + 1]); };
        // Multiplying by 17 doubles a digit: f gives 15 * 17 = 255 and 8 gives 136, the same as ff
        // and 88.
        auto single = [&](int i) { return static_cast<std::uint8_t>(d[i] * 17); };
        switch (hex.size()) {
            case 3:
                return render::Color::FromBytes(single(0), single(1), single(2));
            case 4:
                return render::Color::FromBytes(single(0), single(1), single(2), single(3));
            case 6:
                return render::Color::FromBytes(pair(0), pair(2), pair(4));
            case 8:
                return render::Color::FromBytes(pair(0), pair(2), pair(4), pair(6));
            default:
                return std::nullopt;
        }
    }
    static const std::pair<const char*, render::Color> NAMES[] = {
        {"aqua", render::Color::FromBytes(0, 255, 255)},
        {"black", render::Color::FromBytes(0, 0, 0)},
        {"blue", render::Color::FromBytes(0, 0, 255)},
        {"brown", render::Color::FromBytes(165, 42, 42)},
        {"cyan", render::Color::FromBytes(0, 255, 255)},
        {"darkblue", render::Color::FromBytes(0, 0, 160)},
        {"fuchsia", render::Color::FromBytes(255, 0, 255)},
        {"green", render::Color::FromBytes(0, 128, 0)},
        {"grey", render::Color::FromBytes(128, 128, 128)},
        {"gray", render::Color::FromBytes(128, 128, 128)},
        {"lightblue", render::Color::FromBytes(173, 216, 230)},
        {"lime", render::Color::FromBytes(0, 255, 0)},
        {"magenta", render::Color::FromBytes(255, 0, 255)},
        {"maroon", render::Color::FromBytes(128, 0, 0)},
        {"navy", render::Color::FromBytes(0, 0, 128)},
        {"olive", render::Color::FromBytes(128, 128, 0)},
        {"orange", render::Color::FromBytes(255, 165, 0)},
        {"purple", render::Color::FromBytes(128, 0, 128)},
        {"red", render::Color::FromBytes(255, 0, 0)},
        {"silver", render::Color::FromBytes(192, 192, 192)},
        {"teal", render::Color::FromBytes(0, 128, 128)},
        {"white", render::Color::FromBytes(255, 255, 255)},
        {"yellow", render::Color::FromBytes(255, 255, 0)},
    };
    const std::string name = Lower(value);
    for (const auto& [n, c] : NAMES)
        if (name == n) return c;
    return std::nullopt;
}

std::vector<TextSpan> ParseRichText(std::string_view text) {
    std::vector<TextSpan> spans;
    std::vector<render::Color> stack;
    auto current = [&]() -> std::optional<render::Color> {
        if (stack.empty()) return std::nullopt;
        return stack.back();
    };
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        // With no ">" left there can be no further tag, so the rest is literal.
        if (close == std::string_view::npos) break;
        const std::string_view inner = text.substr(i + 1, close - i - 1);
        const std::string tag = Lower(inner);
        bool consumed = true;
        std::optional<render::Color> opened;
        if (tag.starts_with("color=")) {
            opened = ParseColor(inner.substr(6));
            consumed = opened.has_value();
        } else if (tag == "/color") {
            consumed = !stack.empty();
        } else {
            consumed = tag == "b" || tag == "/b" || tag == "i" || tag == "/i" ||
                       tag.starts_with("size=") || tag == "/size";
        }
        if (!consumed) {
            // Steps over the "<" alone, not to `close`, because a real tag may begin before that
            // ">". In "a < b" followed by a colour tag, the first "<" pairs with the colour tag's
            // ">", fails, and the scan still finds the tag. literalStart stays put, which keeps
            // the "<" in the text.
            ++i;
            continue;
        }
        // Must run before the stack changes: this text precedes the tag and takes the colour in
        // force until then.
        Append(spans, text.substr(literalStart, i - literalStart), current());
        if (opened)
            stack.push_back(*opened);
        else if (tag == "/color")
            stack.pop_back();
        i = close + 1;
        literalStart = i;
    }
    Append(spans, text.substr(literalStart), current());
    return spans;
}

}  // namespace ui
