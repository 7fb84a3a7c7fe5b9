/*
 * Measures how a picture looks with one stroke left out and turns the measurements into worded
 * faults. Assess takes lengths in world units, compares ink masks with the whole icon and with the
 * gallery, and counts the strokes shaped like the missing one. Faults then holds the resulting
 * PuzzleLook against the limits in the header.
 */
#include "PuzzleRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <sstream>

#include "ContentPlan.h"

namespace content {

namespace {

// Icon names end in these words when the icon is a base icon with a badge or a state added.
const std::set<std::string>& BadgeWords() {
    static const std::set<std::string> words = {
        "ai",       "bitcoin", "bolt",     "cancel",   "check",   "code",    "cog",
        "discount", "dollar",  "dots",     "down",     "edit",    "euro",    "exclamation",
        "flame",    "heart",   "key",      "link",     "lock",    "message", "minus",
        "move",     "off",     "pause",    "pin",      "plus",    "pound",   "question",
        "rupee",    "search",  "share",    "spark",    "sparkle", "star",    "up",
        "x",        "yen",     "yuan",     "signal",   "stats",   "eco",     "infinity",
        "user",     "filled",  "forbid",   "bookmark", "play",    "upload",  "download",
        "sync",     "refresh", "settings", "clock",    "ribbon",  "hand"};
    return words;
}

// Rounds for the messages, after the comparison: a likeness of 0.951 breaks the 0.95 limit and
// still reads 0.95.
std::string Fixed(double value) {
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// A stroke's shape, enough to tell a repeated part: its length, how far its points lie from
// their middle on average, and how much it turns.
struct Shape {
    double length = 0, spread = 0, turning = 0;
};

Shape ShapeOf(const Polyline& line) {
    Shape shape;
    shape.length = PathLength(line);
    // Even spacing keeps a stretch with densely placed points from pulling the centre and the
    // spread towards itself.
    const Polyline even = ResampleEven(line, 32);
    P2 centre{};
    for (P2 p : even) centre = centre + p;
    centre = centre * (1.0 / static_cast<double>(even.size()));
    for (P2 p : even) shape.spread += Distance(p, centre) / static_cast<double>(even.size());
    shape.turning = TotalTurning(even);
    return shape;
}

// Length and spread are compared relative to the larger value: lengths 10 and 9.5 match (0.5 is
// within 0.6), 10 and 9.3 do not. Turning has an absolute limit because it is near zero for
// straight strokes, where a relative one would reject tiny differences.
bool Alike(const Shape& a, const Shape& b) {
    auto near = [](double x, double y, double share) {
        return std::abs(x - y) <= share * std::max(x, y);
    };
    return near(a.length, b.length, 0.06) && near(a.spread, b.spread, 0.08) &&
           std::abs(a.turning - b.turning) <= 0.35;
}

}  // namespace

// Whole words after the first are looked up, so "heart" is a thing of its own while "device-heart"
// is badged.
bool IsBadged(const std::string& icon) {
    std::stringstream words(icon);
    std::string word;
    std::getline(words, word, '-');  // the first word names the thing itself
    while (std::getline(words, word, '-'))
        if (BadgeWords().contains(word)) return true;
    return false;
}

PuzzleLook Assess(const std::string& icon, const std::vector<SubPath>& strokes, int missing,
                  const IconGallery& gallery) {
    PuzzleLook look;
    std::vector<Polyline> world;
    double total = 0;
    // Converts and sums in one pass; world keeps the order of strokes, so `missing` indexes both
    // and must be a valid index.
    for (const SubPath& s : strokes) total += PathLength(world.emplace_back(StrokeToWorld(s)));
    look.missingLength = PathLength(world[missing]);
    // A drawing without length gets share 1, which is over the limit, instead of a division by
    // zero.
    look.missingShare = total > 0 ? look.missingLength / total : 1;

    std::vector<const SubPath*> drawn;
    for (int k = 0; k < static_cast<int>(strokes.size()); ++k)
        if (k != missing) drawn.push_back(&strokes[k]);
    look.puzzle = InkMask::Of(drawn);
    const InkMask whole = InkMask::Of(strokes);
    look.likenessToWhole = Likeness(look.puzzle, whole);
    // Icons drawn exactly like this one under another name do not count as other icons.
    for (const LookAlike& other : MostAlike(look.puzzle, gallery, 8)) {
        if (other.icon == icon) continue;
        // The position in names is also the position in masks, so the two lists must stay
        // parallel.
        const auto it = std::find(gallery.names.begin(), gallery.names.end(), other.icon);
        if (Likeness(gallery.masks[static_cast<std::size_t>(it - gallery.names.begin())], whole) >=
            0.99)
            continue;
        // The first candidate that survives is kept, which relies on MostAlike listing the best
        // match first. If all eight are skipped, mostAlike keeps its default.
        look.mostAlike = other;
        break;
    }
    const Shape part = ShapeOf(world[missing]);
    // The missing stroke is compared with itself too, so a unique part counts 1, one of a pair 2
    // and one of three arms 3, which is over MAX_ALIKE_PARTS.
    for (const Polyline& line : world) look.alikeParts += Alike(part, ShapeOf(line)) ? 1 : 0;
    return look;
}

// The rules are tested independently, so one puzzle can collect several faults. A value exactly on
// a limit passes.
std::vector<std::string> Faults(const std::string& icon, const PuzzleLook& look) {
    std::vector<std::string> faults;
    if (IsBadged(icon)) faults.push_back("the icon is a base icon with a badge");
    if (look.missingLength < MIN_MISSING_LENGTH)
        faults.push_back("the missing part is a speck (" + Fixed(look.missingLength) + " units)");
    if (look.missingShare > MAX_MISSING_SHARE)
        faults.push_back("the missing part is most of the drawing (" + Fixed(look.missingShare) +
                         ")");
    if (look.likenessToWhole > MAX_LIKENESS_TO_WHOLE)
        faults.push_back("the puzzle looks like the complete picture (" +
                         Fixed(look.likenessToWhole) + ")");
    if (look.mostAlike.likeness > MAX_LIKENESS_TO_OTHER)
        faults.push_back("the puzzle looks like the complete icon " + look.mostAlike.icon + " (" +
                         Fixed(look.mostAlike.likeness) + ")");
    if (look.alikeParts > MAX_ALIKE_PARTS)
        faults.push_back("the missing part is one of " + std::to_string(look.alikeParts) +
                         " alike parts");
    return faults;
}

}  // namespace content
