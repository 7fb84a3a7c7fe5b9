/*
 * Turns the stage table of the content note into text and back. StageNoteRow formats one row, and
 * ReadStageNotes picks the rows out of the surrounding prose and parses them strictly, so one
 * damaged row rejects the whole file. Both share the two judge words, and the order of the columns
 * must change in both together.
 */
#include "ContentNotes.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace content {

namespace {

constexpr const char* DOT_PATH = "dot path";
constexpr const char* GESTURE = "gesture";

std::string Trimmed(const std::string& text) {
    const auto begin = text.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    // Only spaces are stripped: "  cat " has begin 2 and last character 4, so 3 characters remain.
    return text.substr(begin, text.find_last_not_of(' ') - begin + 1);
}

}  // namespace

std::string StageNoteRow(const StageNote& note) {
    return "| " + std::to_string(note.stage) + " | " + note.picture + " | " + note.emoji + " | " +
           (note.dotPath ? DOT_PATH : GESTURE) + " | " + note.missing.Text() + " |";
}

std::optional<std::vector<StageNote>> ReadStageNotes(const std::filesystem::path& file,
                                                     std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = "missing";
        return std::nullopt;
    }
    std::vector<StageNote> notes;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        // Any line containing three dashes is taken for the separator, so no cell may hold them.
        if (line.empty() || line.front() != '|' || line.find("---") != std::string::npos ||
            line.find("| stage |") == 0)
            continue;
        std::vector<std::string> cells;
        // Dropping the leading bar makes cells[0] the stage number. The closing bar adds no empty
        // cell, so a full row gives exactly five.
        std::stringstream row(line.substr(1));
        for (std::string cell; std::getline(row, cell, '|');) cells.push_back(Trimmed(cell));
        StageNote note;
        std::optional<EmojiPart> part;
        bool parsed = false;
        if (cells.size() >= 5) {
            note.picture = cells[1];
            note.emoji = cells[2];
            note.dotPath = cells[3] == DOT_PATH;
            parsed = std::sscanf(cells[0].c_str(), "%d", &note.stage) == 1 &&
                     (cells[3] == DOT_PATH || cells[3] == GESTURE);
            part = ParseEmojiPart(cells[4]);
        }
        if (!parsed || !part) {
            *error = "line " + std::to_string(lineNumber) + " is not a stage row";
            return std::nullopt;
        }
        note.missing = *part;
        notes.push_back(std::move(note));
    }
    return notes;
}

}  // namespace content
