#pragma once
// tools/content/blind-review.tsv: what reviewers who never saw a stage's answer made of its
// puzzle picture. One line per review: stage, picture, picture_sha (SHA-256 of the shipped
// puzzle sprite's pixels, so a changed picture needs a new review), object_guess, part_guess
// and the verdict ("pass" when both guesses were right, else "fail"). `check` requires a
// passing review of every stage's current picture.
#include <cairo.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "AtlasFile.h"

namespace content {

struct BlindReviewLine {
    int stage = 0;
    std::string picture, pictureSha, objectGuess, partGuess, verdict;
};

inline constexpr const char* BLIND_REVIEW_FILE = "blind-review.tsv";
inline constexpr const char* BLIND_REVIEW_HEADER =
    "stage\tpicture\tpicture_sha\tobject_guess\tpart_guess\tverdict";

// Nullopt with the reason when the file is missing or a line is damaged.
std::optional<std::vector<BlindReviewLine>> ReadBlindReview(const std::filesystem::path& file,
                                                            std::string* error);
// SHA-256 (hex) of a sprite's pixels, cut from its atlas surface (ARGB32).
std::string SpriteSha(cairo_surface_t* atlas, const AtlasSprite& sprite);

}  // namespace content
