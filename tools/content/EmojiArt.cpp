/*
 * Builds the SVG text of a picture as nested strings: the emoji's elements go in a group that
 * scales them from emoji units to the card's grid, and that group goes on a coloured card. The
 * puzzle, the solution and the answer share this path and differ in whether a cut is passed and
 * whether a line is added on top. The fit comes from the whole emoji even when a part is cut, so
 * the pictures line up exactly.
 */
#include "EmojiArt.h"

#include <cstdio>

#include "PictureArt.h"
#include "screens/GameDrawLayout.h"

namespace content {

namespace {

namespace L = GameDrawLayout;

std::string Card(double hue, int pixels, const std::string& inside) {
    const GroupColours colours = ColoursFor(hue);
    const double margin = L::ICON_CARD_MARGIN;
    // The view box starts at -margin, so content keeps plain grid coordinates from 0 to ICON_GRID.
    // The card is inset by 0.25, more than half its 0.35 border, so the border is not clipped.
    const double span = L::ICON_GRID + 2 * margin;
    char head[512];
    std::snprintf(head, sizeof head,
                  "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
                  "viewBox=\"%.4f %.4f %.4f %.4f\">"
                  "<rect x=\"%.4f\" y=\"%.4f\" width=\"%.4f\" height=\"%.4f\" rx=\"2.4\" "
                  "fill=\"%s\" stroke=\"%s\" stroke-width=\"0.35\"/>",
                  pixels, pixels, -margin, -margin, span, span, -margin + 0.25, -margin + 0.25,
                  span - 0.5, span - 0.5, Hex(colours.card).c_str(), Hex(colours.border).c_str());
    return std::string(head) + inside + "</svg>";
}

std::string Elements(const Emoji& emoji, const CutEmoji* cut) {
    std::string out = "<g transform=\"" + FitOf(emoji).SvgTransform() + "\">";
    const bool hole = cut && !cut->hole.empty();
    if (hole) {
        // The colour inside the part's area goes with it: painted through a mask with that
        // area cut out, a little beyond the line, so no sliver of the colour's edge is left.
        std::string d;
        for (P2 p : cut->hole) {
            char point[48];
            std::snprintf(point, sizeof point, "%s%.3f %.3f", d.empty() ? "M" : "L", p.x, p.y);
            d += point;
        }
        // The mask sits inside the scaled group, so its numbers are emoji units; the 1.4 stroke
        // widens the hole by 0.7 on each side.
        out +=
            "<mask id=\"hole\" maskUnits=\"userSpaceOnUse\" x=\"-8\" y=\"-8\" width=\"88\" "
            "height=\"88\"><rect x=\"-8\" y=\"-8\" width=\"88\" height=\"88\" "
            "fill=\"#fff\"/><path d=\"" +
            d +
            "Z\" fill=\"#000\" fill-rule=\"evenodd\" stroke=\"#000\" stroke-width=\"1.4\" "
            "stroke-linejoin=\"round\"/></mask>";
    }
    // A cut may have split an element into its subpaths, so `removed` matches the cut's own list
    // and not the emoji's.
    const std::vector<EmojiElement>& elements = cut ? cut->elements : emoji.elements;
    for (std::size_t k = 0; k < elements.size(); ++k) {
        if (cut && cut->removed[k]) continue;
        const EmojiElement& e = elements[k];
        // Outlines skip the mask, so a remaining line that crosses the hole stays whole.
        const bool colour = e.layer != "line" && e.layer != "line-supplement";
        out += hole && colour ? "<g mask=\"url(#hole)\">" + e.Markup() + "</g>" : e.Markup();
    }
    return out + "</g>";
}

}  // namespace

std::string EmojiPuzzleSvg(const Emoji& emoji, const CutEmoji& cut, double hue, int pixels) {
    return Card(hue, pixels, Elements(emoji, &cut));
}

std::string EmojiSolutionSvg(const Emoji& emoji, double hue, int pixels) {
    return Card(hue, pixels, Elements(emoji, nullptr));
}

std::string EmojiAnswerSvg(const Emoji& emoji, const CutEmoji& cut, double hue, int pixels) {
    std::string line;
    for (P2 p : cut.missing) {
        char point[64];
        // World units back to the card's grid units (y down).
        std::snprintf(point, sizeof point, "%s%.3f %.3f", line.empty() ? "M" : "L",
                      (p.x - L::PICTURE_CENTER_X) / L::WORLD_PER_ICON_UNIT + L::ICON_GRID / 2,
                      L::ICON_GRID / 2 - (p.y - L::PICTURE_CENTER_Y) / L::WORLD_PER_ICON_UNIT);
        line += point;
    }
    // The line is already in grid units, so it goes after the scaled group, not in it; a point one
    // grid unit above the picture's centre gets y = ICON_GRID / 2 - 1.
    return Card(hue, pixels,
                Elements(emoji, &cut) + "<path d=\"" + line +
                    "\" fill=\"none\" stroke=\"#e0107a\" stroke-width=\"0.9\" "
                    "stroke-linecap=\"round\" stroke-linejoin=\"round\"/>");
}

}  // namespace content
