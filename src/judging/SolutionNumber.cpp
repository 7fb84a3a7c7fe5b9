/*
 * Parsing tidies the text until std::from_chars can read it and then demands that every character
 * was used; formatting leaves the choice of digits to std::to_chars.
 */
#include "judging/SolutionNumber.h"

#include <charconv>
#include <cmath>

std::optional<float> ParseSolutionNumber(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    // A leading "+" is valid in the writers' format but not for from_chars.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // With the first sign removed, "+-5" would otherwise be read as -5.
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;

    // Commas are not treated as digit grouping: "1,234" gives 1.234, and "1,234.5" becomes
    // "1.234.5", where from_chars stops at the second dot and the text is rejected.
    std::string normalised(text);
    for (char& c : normalised)
        if (c == ',') c = '.';

    double value = 0;
    const char* begin = normalised.data();
    const char* end = begin + normalised.size();
    auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end) return std::nullopt;
    // Stored as a 32-bit float, like every coordinate of a stroke.
    float narrowed = static_cast<float>(value);
    // from_chars accepts "inf" and "nan", and 1e39 fits a double but not a float; all three are
    // turned down here.
    if (!std::isfinite(value) || !std::isfinite(narrowed)) return std::nullopt;
    return narrowed;
}

std::string FormatSolutionNumber(float value) {
    char buffer[32];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc()) return "0";
    return std::string(buffer, end);
}
