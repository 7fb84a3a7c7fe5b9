#include "EmojiChoice.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>

namespace content {

namespace {

const std::set<std::string> GROUPS = {"objects",        "travel-places", "food-drink",
                                      "animals-nature", "activities",    "smileys-emotion"};
// Of the people, only those doing a sport or a pastime (their bicycle, boat or ball is a part).
const std::set<std::string> PEOPLE_SUBGROUPS = {"person-sport", "person-activity"};
// OpenMoji's own additions: only the groups of everyday things.
const std::set<std::string> EXTRA_SUBGROUPS = {"animals-nature", "food-drink", "gardening",
                                               "objects",        "technology", "travel-places"};
const std::set<std::string> SUBGROUPS_LEFT_OUT = {
    "award-medal",     "place-map", "time",    "event",     "hotel",
    "place-religious", "heart",     "emotion", "face-hand", "face-negative"};
// Words of a name that mark a sign, a symbol, people or a thing not for children.
const std::set<std::string> WORDS_LEFT_OUT = {
    "flag",    "sign",     "symbol",    "button",  "arrow",      "clock",      "thirty",  "mark",
    "logo",    "text",     "keycap",    "facing",  "man",        "woman",      "men",     "women",
    "people",  "family",   "couple",    "hand",    "hands",      "bomb",       "pistol",  "gun",
    "dagger",  "swords",   "cigarette", "coffin",  "skull",      "urn",        "blood",   "atom",
    "nuclear", "evacuate", "spill",     "exhaust", "quarantine", "distancing", "syringe", "pill",
    "drop",    "tokyo",    "japanese",  "statue",  "liberty",    "oncoming",   "without"};

}  // namespace

bool IsPictureSubject(const EmojiEntry& entry) {
    const bool group =
        GROUPS.contains(entry.group) ||
        (entry.group == "extras-openmoji" && EXTRA_SUBGROUPS.contains(entry.subgroup)) ||
        (entry.group == "people-body" && PEOPLE_SUBGROUPS.contains(entry.subgroup));
    if (!group || SUBGROUPS_LEFT_OUT.contains(entry.subgroup)) return false;
    std::stringstream words(entry.name);
    std::string word;
    while (std::getline(words, word, '-'))
        if (WORDS_LEFT_OUT.contains(word)) return false;
    return true;
}

std::vector<std::string> PartFaults(const CutEmoji& cut) {
    std::vector<std::string> faults;
    if (PathLength(cut.missing) < MIN_PART_LENGTH) faults.push_back("too short to draw");
    if (cut.lengthShare > MAX_PART_SHARE) faults.push_back("most of the outline");
    if (cut.colourShare > MAX_COLOUR_SHARE) faults.push_back("most of the colour");
    if (cut.twin) faults.push_back("its twin is still shown");
    if (cut.exposedShare > MAX_EXPOSED_SHARE) faults.push_back("its colours stay behind");
    if (cut.notches) faults.push_back("it leaves a hole in another colour");
    // An open line that meets nothing is a detail: leaving it out leaves no gap to see.
    const bool closed = Distance(cut.missing.front(), cut.missing.back()) < 0.3;
    if (!closed && cut.attachedEnds == 0) faults.push_back("it meets nothing");
    return faults;
}

double PartPreference(const CutEmoji& cut) {
    const bool closed = Distance(cut.missing.front(), cut.missing.back()) < 0.3;
    double score = std::abs(cut.lengthShare - 0.2);
    // A part that takes a patch of colour with it leaves a gap a child sees.
    if (cut.colourShare < 0.04) score += 0.25;
    score += std::max(0.0, cut.colourShare - 0.3);
    // An open part should meet the rest at its ends: a floating stroke reads as a detail.
    if (!closed) score += 0.12 * (2 - cut.attachedEnds);
    return score;
}

std::vector<std::pair<EmojiPart, CutEmoji>> RankedParts(const Emoji& emoji, int count) {
    std::vector<std::pair<double, std::pair<EmojiPart, CutEmoji>>> fair;
    for (auto& candidate : EmojiPartsOf(emoji))
        if (PartFaults(candidate.second).empty())
            fair.push_back({PartPreference(candidate.second), std::move(candidate)});
    std::stable_sort(fair.begin(), fair.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<std::pair<EmojiPart, CutEmoji>> ranked;
    std::set<int> used;
    for (auto& [score, candidate] : fair) {
        if (static_cast<int>(ranked.size()) >= count) break;
        bool overlaps = false;
        for (std::size_t k = 0; k < candidate.second.removed.size(); ++k)
            if (candidate.second.removed[k] && used.contains(static_cast<int>(k))) overlaps = true;
        if (overlaps) continue;
        for (std::size_t k = 0; k < candidate.second.removed.size(); ++k)
            if (candidate.second.removed[k]) used.insert(static_cast<int>(k));
        ranked.push_back(std::move(candidate));
    }
    return ranked;
}

std::optional<std::pair<EmojiPart, CutEmoji>> BestPart(const Emoji& emoji) {
    auto ranked = RankedParts(emoji, 1);
    if (ranked.empty()) return std::nullopt;
    return std::move(ranked.front());
}

}  // namespace content
