#pragma once
// Texts from the stores hold line breaks as the two characters backslash and n, and
// placeholders {0}, {1}, ... that the game fills in. Translations are outside input: a brace
// that is not a placeholder of a given argument stays as it is, and nothing here throws.
#include <string>
#include <string_view>
#include <vector>

namespace TextFormat {

// Every backslash-n pair becomes a line break.
std::string Lines(std::string_view text);

// "{N}" becomes args[N] for every N that has an argument; everything else is kept.
std::string Format(std::string_view text, const std::vector<std::string>& args);

}  // namespace TextFormat
