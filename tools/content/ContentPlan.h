#pragma once
// The plan of the game's content: which emoji become pictures and which part of each is missing
// (the reviewed choice in groups.json), how each picture is judged and in which order the
// stages show them.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "EmojiPart.h"
#include "EmojiSource.h"
#include "JudgeTuning.h"

namespace content {

inline constexpr int STAGE_COUNT = 490;
inline constexpr int MAX_GROUP_PICTURES = 10;  // 20 sprites: an atlas of 5 x 4 cells
inline constexpr int FIRST_V3_STAGE = 21;      // the first 20 stages are the easy ones
inline constexpr int V3_STAGE_SPACING = 6;
inline constexpr int NEXT_STAGES_CHECKED = 5;
inline constexpr int EASY_STAGES = 20;  // the first stages: one simple stroke, a familiar thing

struct PictureRecipe {
    std::string emoji;
    std::optional<EmojiPart> part;  // nullopt: the planner chooses
};
struct GroupRecipe {
    std::string name;
    double hue = 0;
    std::vector<PictureRecipe> pictures;
};
struct ContentRecipe {
    std::vector<GroupRecipe> groups;
    std::vector<std::string> familiar;  // emoji every child knows, for the first stages
};
std::optional<ContentRecipe> LoadContentRecipe(const std::filesystem::path& file);

struct Picture {
    std::string name;  // GROUP_NN
    std::string group;
    std::string emoji;
    double hue = 0;
    EmojiPart part;
    Emoji source;
    CutEmoji cut;
    JudgedPart judge;
    std::optional<JudgedPart> gestureJudge;  // when the part is also told by its shape
    double difficulty = 0;
    bool shaped = false;  // turns enough to be told by its shape alone
};

// Whether a part suits the first stages: a line a child draws at once (a loop, or one turning no
// more than a handle's U, 2 to 8 units long) on a picture of little detail, taking a patch of
// colour with it so the gap shows at a glance (not a seam or a facet line).
bool IsEasyPart(const Polyline& world, const CutEmoji& cut, std::size_t elements);

struct ContentSet {
    std::vector<GroupRecipe> groups;  // the groups that made it, in order
    std::vector<Picture> pictures;    // in group order
    std::vector<std::string> stages;  // picture name of stage 1, 2, ...
};

// Nullopt (with the reason printed) when the pictures cannot fill the stages.
std::optional<ContentSet> PlanContent(const std::map<std::string, Emoji>& emoji,
                                      const ContentRecipe& recipe);

}  // namespace content
