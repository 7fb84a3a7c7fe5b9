/*
 * Reads the review list into a map by stage, stopping at the first bad line with a reason in
 * *error.
 */
#include "ReviewList.h"

#include <fstream>
#include <sstream>

namespace content {

std::optional<std::map<int, ReviewLine>> ReadReviewList(const std::filesystem::path& file,
                                                        std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = "missing";
        return std::nullopt;
    }
    std::map<int, ReviewLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        // Comments and blank lines are counted too, so the number matches what an editor shows.
        ++number;
        if (text.empty() || text.front() == '#') continue;
        std::stringstream words(text);
        ReviewLine line;
        words >> line.stage >> line.picture >> line.icon >> line.part;
        // The subject is the rest of the line and may contain spaces.
        std::getline(words >> std::ws, line.subject);
        // A stage that is not a number is read as 0, so the range test catches it as well.
        if (line.stage < 1 || line.part.empty() || line.subject.empty()) {
            *error =
                "line " + std::to_string(number) + " is not \"stage picture icon part subject\"";
            return std::nullopt;
        }
        if (!lines.emplace(line.stage, line).second) {
            *error = "stage " + std::to_string(line.stage) + " is listed twice";
            return std::nullopt;
        }
    }
    return lines;
}

}  // namespace content
