/*
 * Draws numbered emoji puzzles onto 4 by 4 PNG sheets, each with a counterpart showing the
 * answers, and writes a tab-separated key that ties the numbers to the emoji. Both entry points
 * load the picture sources, gather cut emoji through AddCandidate, give them ids and pass pointers
 * to WriteSheets, which draws with WriteSheet and appends to the key. One takes its parts from a
 * list and stops at the first bad entry; the other ranks parts itself and counts the emoji it
 * passes over. Ids must be set before drawing, as they go under the pictures and into the key.
 */
#include "CandidateSheets.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>

#include "AtlasFile.h"
#include "EmojiArt.h"
#include "EmojiChoice.h"
#include "PictureArt.h"

namespace content {

namespace {

namespace fs = std::filesystem;

constexpr int CELL = 300;
constexpr int LABEL = 34;
constexpr int COLUMNS = 4, ROWS = 4;

// Serves both as the limit given to RankedParts and as the last rank put on sheets; if the two
// differed, candidates of higher ranks would be counted but not drawn.
constexpr int MAX_RANK = 5;

// The pictures are held as SVG text and become pixels only in WriteSheet. AddCandidate leaves the
// id empty for its caller to set.
struct Candidate {
    std::string id, name, hexcode;
    int rank = 1;  // the tool's first, second or third choice of part for this emoji
    std::string puzzleSvg, answerSvg;
    EmojiPart part;
    CutEmoji cut;
};

// A candidate with its two pictures, on a card of a hue of its own so neighbours differ.
void AddCandidate(std::vector<Candidate>& candidates, const Emoji& emoji, const EmojiEntry& entry,
                  const EmojiPart& part, CutEmoji cut, int rank) {
    Candidate c;
    c.rank = rank;
    c.name = entry.name;
    c.hexcode = entry.hexcode;
    c.part = part;
    c.cut = std::move(cut);
    // The size is read before the push, so it is this candidate's own index: candidates 0, 1 and 8
    // get hues 0, 47 and 16 (376 - 360).
    const double hue = std::fmod(static_cast<double>(candidates.size()) * 47.0, 360);
    c.puzzleSvg = EmojiPuzzleSvg(emoji, c.cut, hue, CELL);
    c.answerSvg = EmojiAnswerSvg(emoji, c.cut, hue, CELL);
    candidates.push_back(std::move(c));
}

// Takes at most 16 cells; with fewer, the rest of the sheet stays white. False when a picture
// cannot be rendered or the PNG cannot be written.
bool WriteSheet(const std::vector<const Candidate*>& cells, bool answers, const fs::path& file) {
    Surface sheet(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, COLUMNS * CELL, ROWS * (CELL + LABEL)));
    cairo_t* cr = cairo_create(sheet.get());
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_select_font_face(cr, "sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 22);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        // Cells fill row by row: cell 5 lands in column 1 of row 1, so its picture starts at 300,
        // 334 and the baseline of its id is at 660, inside the label strip.
        const int x = static_cast<int>(i % COLUMNS) * CELL;
        const int y = static_cast<int>(i / COLUMNS) * (CELL + LABEL);
        Surface art = RenderSvg(answers ? cells[i]->answerSvg : cells[i]->puzzleSvg, CELL, CELL);
        if (!art) {
            cairo_destroy(cr);
            return false;
        }
        cairo_set_source_surface(cr, art.get(), x, y);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_move_to(cr, x + 12, y + CELL + 26);
        cairo_show_text(cr, cells[i]->id.c_str());
    }
    cairo_destroy(cr);
    return WritePng(sheet.get(), file);
}

// Question and answer sheets are made from the same cells under the same file name, so they match
// one to one. Numbering starts at sheet-001 in each call, and a sheet's key rows are written only
// after both of its images.
bool WriteSheets(const std::vector<const Candidate*>& all, const fs::path& folder,
                 std::ostream& key) {
    fs::create_directories(folder / "sheets");
    fs::create_directories(folder / "answers");
    const std::size_t perSheet = COLUMNS * ROWS;
    for (std::size_t first = 0; first < all.size(); first += perSheet) {
        const std::vector<const Candidate*> cells(
            all.begin() + static_cast<std::ptrdiff_t>(first),
            all.begin() + static_cast<std::ptrdiff_t>(std::min(all.size(), first + perSheet)));
        char name[32];
        std::snprintf(name, sizeof name, "sheet-%03zu.png", first / perSheet + 1);
        if (!WriteSheet(cells, false, folder / "sheets" / name) ||
            !WriteSheet(cells, true, folder / "answers" / name))
            return false;
        // The fields must keep the order of the columns in KEY_HEADER.
        for (const Candidate* c : cells)
            key << c->id << "\t" << c->name << "\t" << c->hexcode << "\t" << c->part.Text() << "\t"
                << c->rank << "\t" << c->cut.lengthShare << "\t" << c->cut.colourShare << "\t"
                << c->cut.exposedShare << "\t" << c->cut.attachedEnds << "\t"
                << (c->cut.twin ? 1 : 0) << "\t" << name << "\n";
    }
    return true;
}

constexpr const char* KEY_HEADER =
    "id\temoji\thexcode\tpart\trank\tlength_share\tcolour_share\texposed_share\t"
    "attached_ends\ttwin\tsheet\n";

}  // namespace

int WriteListedSheets(const fs::path& iconCache, const fs::path& list, const std::string& prefix,
                      const fs::path& out) {
    const auto sources = PictureSources(iconCache);
    if (sources.empty()) return 1;
    std::map<std::string, const std::pair<EmojiEntry, std::string>*> byName;
    // These point into sources, which must outlive the map; if a name occurs twice, the later
    // entry wins.
    for (const auto& source : sources) byName[source.first.name] = &source;
    std::ifstream in(list);
    std::vector<Candidate> candidates;
    std::string name, partText;
    while (in >> name >> partText) {
        auto entry = byName.find(name);
        auto part = ParseEmojiPart(partText);
        std::string error;
        // Each step runs only if the one before succeeded, so the single test of cut below catches
        // an unknown name, an unreadable part, an emoji that does not parse and a part that cannot
        // be cut.
        auto emoji = entry != byName.end() && part ? ParseEmoji(entry->second->second, &error)
                                                   : std::nullopt;
        auto cut = emoji ? CutEmojiPart(*emoji, *part, &error) : std::nullopt;
        if (!cut) {
            std::cerr << name << " " << partText << ": not a part (" << error << ")\n";
            return 1;
        }
        char id[32];
        // The size is taken before the add, so numbering starts at 1: with prefix B the third
        // candidate is BC0003.
        std::snprintf(id, sizeof id, "%sC%04zu", prefix.c_str(), candidates.size() + 1);
        AddCandidate(candidates, *emoji, entry->second->first, *part, std::move(*cut), 1);
        candidates.back().id = id;
    }
    // Pointers are collected only once the vector is complete, since growing it could move the
    // candidates and leave earlier pointers dangling.
    std::vector<const Candidate*> all;
    for (const Candidate& c : candidates) all.push_back(&c);
    fs::create_directories(out);
    std::ofstream key(out / "key.tsv");
    key << KEY_HEADER;
    if (!WriteSheets(all, out, key)) return 1;
    // The 16 is COLUMNS * ROWS written out and has to change with them; 17 candidates round up to
    // 2 sheets.
    std::cout << candidates.size() << " candidates on " << (all.size() + 15) / 16 << " sheets\n";
    return key ? 0 : 1;
}

int WriteCandidateSheets(const fs::path& iconCache, const fs::path& out) {
    const auto sources = PictureSources(iconCache);
    if (sources.empty()) return 1;
    std::vector<Candidate> candidates;
    int tried = 0, unreadable = 0, noPart = 0;
    std::map<std::string, int> refusedBy;
    for (const auto& [entry, text] : sources) {
        if (!IsPictureSubject(entry)) continue;
        ++tried;
        std::string error;
        auto emoji = ParseEmoji(text, &error);
        if (!emoji) {
            ++unreadable;
            continue;
        }
        emoji->name = entry.name;
        emoji->hexcode = entry.hexcode;
        auto ranked = RankedParts(*emoji, MAX_RANK);
        if (ranked.empty()) {
            ++noPart;
            // The fault that stopped its nearest part, for seeing which rule holds most back.
            std::string nearest = "no outline line";
            std::size_t fewest = 99;
            for (const auto& [part, cut] : EmojiPartsOf(*emoji)) {
                const auto faults = PartFaults(cut);
                // The strict comparison keeps the earlier part on a tie: with 3, 1 and 1 faults,
                // the first fault of the second part is counted. An emoji with no parts keeps the
                // text set above.
                if (faults.size() < fewest) fewest = faults.size(), nearest = faults.front();
            }
            ++refusedBy[nearest];
            continue;
        }
        for (std::size_t rank = 0; rank < ranked.size(); ++rank)
            AddCandidate(candidates, *emoji, entry, ranked[rank].first,
                         std::move(ranked[rank].second), static_cast<int>(rank) + 1);
    }
    fs::create_directories(out);
    std::ofstream key(out / "key.tsv");
    key << KEY_HEADER;
    int sheets = 0;
    // Each rank on sheets of its own: a reviewer who saw one part of an emoji left out has seen
    // the others drawn.
    for (int rank = 1; rank <= MAX_RANK; ++rank) {
        // Ids start again in each rank, so the second candidate of rank 3 is R3C0002. A rank
        // without candidates still gets its folders, but no sheets.
        std::vector<const Candidate*> ofRank;
        for (Candidate& c : candidates) {
            if (c.rank != rank) continue;
            char id[32];
            std::snprintf(id, sizeof id, "R%dC%04zu", rank, ofRank.size() + 1);
            c.id = id;
            ofRank.push_back(&c);
        }
        if (!WriteSheets(ofRank, out / ("rank" + std::to_string(rank)), key)) return 1;
        sheets += static_cast<int>((ofRank.size() + COLUMNS * ROWS - 1) / (COLUMNS * ROWS));
    }
    std::cout << tried << " emoji tried, " << unreadable << " not drawable, " << noPart
              << " without a fair part, " << candidates.size() << " candidates on " << sheets
              << " sheets\n";
    for (const auto& [fault, count] : refusedBy)
        std::cout << "  " << count << ": " << fault << "\n";
    return key ? 0 : 1;
}

}  // namespace content
