/*
 * Parses a tab-separated list of reviews and computes the pixel hash that such a list records for
 * a picture. ReadBlindReview gives back either all rows or none, with the reason in error, so a
 * caller cannot act on a half-read list. SpriteSha hashes one sprite's rectangle of a loaded atlas
 * into 64 hex digits, the length the reader demands of the third column.
 */
#include "BlindReview.h"

#include <glib.h>

#include <fstream>
#include <sstream>

namespace content {

std::optional<std::vector<BlindReviewLine>> ReadBlindReview(const std::filesystem::path& file,
                                                            std::string* error) {
    std::ifstream in(file);
    if (!in) {
        *error = "missing";
        return std::nullopt;
    }
    std::vector<BlindReviewLine> lines;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        // The header is skipped just on the first line and just when it matches exactly; otherwise
        // that line is parsed as a review.
        if (number == 1 && text == BLIND_REVIEW_HEADER) continue;
        if (text.empty()) continue;
        std::vector<std::string> cells;
        std::stringstream row(text);
        for (std::string cell; std::getline(row, cell, '\t');) cells.push_back(cell);
        BlindReviewLine line;
        char* end = nullptr;
        if (cells.size() == 6)
            line.stage = static_cast<int>(std::strtol(cells[0].c_str(), &end, 10));
        // end stays null unless there were six cells, so it is tested before it is read; a stage
        // of 12x leaves it on the x and is refused.
        if (cells.size() != 6 || !end || *end != '\0' || line.stage < 1 || cells[2].size() != 64 ||
            (cells[5] != "pass" && cells[5] != "fail")) {
            *error = "line " + std::to_string(number) +
                     " is not stage, picture, picture_sha, object_guess, part_guess, verdict";
            return std::nullopt;
        }
        line.picture = cells[1];
        line.pictureSha = cells[2];
        line.objectGuess = cells[3];
        line.partGuess = cells[4];
        line.verdict = cells[5];
        lines.push_back(std::move(line));
    }
    return lines;
}

std::string SpriteSha(cairo_surface_t* atlas, const AtlasSprite& sprite) {
    cairo_surface_flush(atlas);
    if (sprite.x < 0 || sprite.y < 0 || sprite.width <= 0 || sprite.height <= 0 ||
        sprite.x + sprite.width > cairo_image_surface_get_width(atlas) ||
        sprite.y + sprite.height > cairo_image_surface_get_height(atlas))
        return {};
    const unsigned char* data = cairo_image_surface_get_data(atlas);
    const int stride = cairo_image_surface_get_stride(atlas);
    GChecksum* sum = g_checksum_new(G_CHECKSUM_SHA256);
    // Rows are hashed without the rest of the stride, so the result does not depend on where in
    // the atlas the sprite lies: x 10 and width 100 take 400 bytes from byte 40 of each row.
    for (int y = sprite.y; y < sprite.y + sprite.height; ++y)
        g_checksum_update(sum, data + static_cast<std::ptrdiff_t>(y) * stride + sprite.x * 4,
                          static_cast<gssize>(sprite.width) * 4);
    // The text belongs to the checksum, so it is copied before the free.
    std::string hex = g_checksum_get_string(sum);
    g_checksum_free(sum);
    return hex;
}

}  // namespace content
