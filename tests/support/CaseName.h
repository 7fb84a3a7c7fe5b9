#pragma once
// Test names for cases given by a text (a number to parse, a file name to refuse): letters and
// digits as they are, every other character spelt out, so that "1.5" and "1,5" stay apart
// (1_dot_5, 1_comma_5) and the names read well in the test list. "" is "empty".
#include <cctype>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace testing_support {

inline std::string CaseName(std::string_view text) {
    auto spelt = [](char c) -> std::string {
        switch (c) {
            case '.':
                return "dot";
            case ',':
                return "comma";
            case '-':
                return "minus";
            case '+':
                return "plus";
            case ' ':
                return "space";
            case '/':
                return "slash";
            case '\\':
                return "backslash";
            case '_':
                return "underscore";
            default: {
                char hex[8];
                std::snprintf(hex, sizeof hex, "x%02X", static_cast<unsigned char>(c));
                return hex;
            }
        }
    };
    std::vector<std::string> parts;
    std::string word;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            word += c;
            continue;
        }
        if (!word.empty()) parts.push_back(std::move(word));
        word.clear();
        parts.push_back(spelt(c));
    }
    if (!word.empty()) parts.push_back(std::move(word));
    if (parts.empty()) return "empty";
    std::string name = parts[0];
    for (std::size_t i = 1; i < parts.size(); ++i) name += "_" + parts[i];
    return name;
}

}  // namespace testing_support
