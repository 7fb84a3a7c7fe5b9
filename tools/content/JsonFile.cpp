/*
 * Parses a file as JSON, turning both a failed open and the parser's exceptions into an empty
 * result, so callers need only one check.
 */
#include "JsonFile.h"

#include <fstream>
#include <iostream>

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        std::cerr << "cannot read " << path << "\n";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(in);
    } catch (const std::exception& e) {
        std::cerr << path << " is not valid JSON: " << e.what() << "\n";
        return std::nullopt;
    }
}
