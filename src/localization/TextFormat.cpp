/*
 * Both functions scan the text once and build a new string. Inserted arguments are not scanned
 * again, so "{1}" inside an argument stays literal.
 */
#include "localization/TextFormat.h"

#include <charconv>

namespace TextFormat {

std::string Lines(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string Format(std::string_view text, const std::vector<std::string>& args) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '{') {
            const std::size_t close = text.find('}', i + 1);
            std::size_t index = 0;
            if (close != std::string_view::npos && close > i + 1) {
                const char* first = text.data() + i + 1;
                const char* last = text.data() + close;
                auto [end, ec] = std::from_chars(first, last, index);
                // The number must fill the braces: "{1a}", "{-1}" and an index past the arguments
                // fail. Then just the brace is copied and scanning resumes behind it, so "{{0}"
                // gives a brace followed by args[0].
                if (ec == std::errc() && end == last && index < args.size()) {
                    out += args[index];
                    i = close + 1;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}

}  // namespace TextFormat
