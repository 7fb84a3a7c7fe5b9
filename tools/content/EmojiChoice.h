#pragma once
// Which emoji become pictures and which of their parts the tool proposes to leave out: things a
// child can name (no flags, symbols or signs; people only at a sport or a pastime), and a part
// that carries weight: long enough to draw, never most of the outline or the colour, taking its
// own colours with it, meeting the rest, with no twin left in the picture.
#include <optional>
#include <utility>

#include "EmojiPart.h"
#include "EmojiSource.h"

namespace content {

inline constexpr double MIN_PART_LENGTH = 1.8;   // world units
inline constexpr double MAX_PART_SHARE = 0.45;   // of the outline's length
inline constexpr double MAX_COLOUR_SHARE = 0.5;  // of the coloured area
inline constexpr double MAX_EXPOSED_SHARE = 0.8;

bool IsPictureSubject(const EmojiEntry& entry);
// The rules a part breaks, in words; empty when it may be proposed.
std::vector<std::string> PartFaults(const CutEmoji& cut);
// The part the tool prefers, lowest first.
double PartPreference(const CutEmoji& cut);
std::optional<std::pair<EmojiPart, CutEmoji>> BestPart(const Emoji& emoji);
// Up to `count` parts the tool would propose, best first, no two sharing an element.
std::vector<std::pair<EmojiPart, CutEmoji>> RankedParts(const Emoji& emoji, int count);

}  // namespace content
