#pragma once
// The rich-text markup of labels: `<color=#RRGGBB>`, `#RRGGBBAA`, `#RGB`, `#RGBA` or a colour
// name (red, green, ...), closed by `</color>`, nesting allowed; `<b>`, `<i>` and `<size=..>`
// are accepted and dropped. Anything else that looks like a tag, and a `</color>` with nothing
// open, stays as literal text, so a stray "<" in a translation never eats words.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Color.h"

namespace ui {

struct TextSpan {
    std::string text;
    std::optional<render::Color> color;  // none: the label's own colour
    bool operator==(const TextSpan&) const = default;
};

std::vector<TextSpan> ParseRichText(std::string_view text);
std::optional<render::Color> ParseColor(std::string_view value);

}  // namespace ui
