#pragma once
// Which part of an emoji a stage leaves out, and what that takes away: the outline elements the
// player draws again, and every element bounded by or lying on them (the part's own colours, a
// coloured copy of its outline). Also where an emoji sits on the picture card.
#include <optional>
#include <string>
#include <vector>

#include "EmojiSource.h"
#include "Geometry.h"

namespace content {

// Emoji grid units to the 24-unit icon grid the game's layout maps to world units: the emoji's
// drawing is scaled to fill the grid, centred.
struct EmojiFit {
    double scale = 1, offsetX = 0, offsetY = 0;
    P2 ToGrid(P2 p) const { return {p.x * scale + offsetX, p.y * scale + offsetY}; }
    std::string SvgTransform() const;
};
EmojiFit FitOf(const Emoji& emoji);

// A part: outline elements (indices into Emoji::elements), or single subpaths of them, that
// join into one line.
struct PartPiece {
    int element = 0;
    int subpath = -1;  // -1: the whole element
    bool operator==(const PartPiece&) const = default;
};
struct EmojiPart {
    std::vector<PartPiece> pieces;
    // "7", "7+8", or "7.2" for the second subpath of element 7; counted from 1.
    std::string Text() const;
    bool operator==(const EmojiPart&) const = default;
};
std::optional<EmojiPart> ParseEmojiPart(const std::string& text);

struct CutEmoji {
    // The emoji's elements, those the part takes a subpath of split into one element per
    // subpath (drawn the same), and which of them the puzzle leaves out.
    std::vector<EmojiElement> elements;
    std::vector<bool> removed;
    Polyline missing;             // the part's line, world units (unlifted)
    std::vector<Polyline> drawn;  // the outlines still shown, world units
    double colourShare = 0;       // of the coloured area, how much leaves with the part
    int attachedEnds = 0;         // ends of the part's line that meet the rest of the outline
    bool twin = false;            // another outline element of the same shape and size is shown
    double lengthShare = 0;       // of the whole outline's length
    // Of the part's line, how much runs along colour that stays: an outline taken off a patch
    // of colour that is still shown, rather than a part taken away.
    double exposedShare = 0;
    // The area the part closes (its ends joined by a chord), emoji units: the colour inside it
    // goes with the part. Empty when the part takes only whole elements.
    Polyline hole;
    bool notches = false;  // the hole cuts into a colour the part's line does not bound
};
// Nullopt (with the reason) when the part is not one drawable line of the outline layer.
std::optional<CutEmoji> CutEmojiPart(const Emoji& emoji, const EmojiPart& part,
                                     std::string* reason);

// Every single outline element that could be a part, each cut out.
std::vector<std::pair<EmojiPart, CutEmoji>> EmojiPartsOf(const Emoji& emoji);

}  // namespace content
