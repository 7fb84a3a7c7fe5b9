#pragma once
// The look of an emoji picture on its card: the puzzle leaves the part out (its outline and
// the colours it bounds); the solved picture is the whole emoji, the part back in its own
// colours.
#include <string>

#include "EmojiPart.h"

namespace content {

// SVG documents `pixels` wide and high on a card of the given hue.
std::string EmojiPuzzleSvg(const Emoji& emoji, const CutEmoji& cut, double hue, int pixels);
std::string EmojiSolutionSvg(const Emoji& emoji, double hue, int pixels);
// The puzzle with the part's line drawn over it, for the people who check the answers.
std::string EmojiAnswerSvg(const Emoji& emoji, const CutEmoji& cut, double hue, int pixels);

}  // namespace content
