/*
 * Turns the recipe and the emoji drawings into the final set of named pictures and the order of
 * stages that shows them. MakePicture cuts and scores each picture, then PlanContent hands some of
 * them to gesture judging, sorts the rest into pools by difficulty and fills the stages one at a
 * time. Pools and the placed list hold indices into one picture vector, which therefore must not
 * be resized or reordered before the stages have been named. A stage's judge may still change
 * while the next few are placed, because neighbouring stages must refuse each other's solutions.
 */
#include "ContentPlan.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "EmojiChoice.h"
#include "FingerModel.h"
#include "JsonFile.h"

namespace content {

namespace {

// A missing line must reach all three SHAPED limits before gesture judging is tried on it.
constexpr double SHAPED_MIN_LENGTH = 5.0;  // world units
constexpr double SHAPED_MIN_TURNING = 1.2;
constexpr double SHAPED_MIN_ASPECT = 0.25;
constexpr double SIMPLE_MIN_LENGTH = 2.0, SIMPLE_MAX_LENGTH = 7.0;
constexpr double SIMPLE_MAX_TURNING = 3.4;  // a handle's U at most
constexpr double PREFERRED_SHARE = 0.22;
// How many entries from the easy end of a pool compete for a stage; the second and third attempts
// look at 48 and 72.
constexpr std::size_t ORDER_WINDOW = 24;
constexpr double EASY_MIN_COLOUR_SHARE = 0.05;
constexpr std::size_t EASY_MAX_ELEMENTS = 30;
constexpr double EASY_MAX_LENGTH = 8.0;
// Halved at each relaxed attempt: 60, then 30, then 15 stages.
constexpr std::size_t SAME_THING_SPAN = 60;  // stages between two pictures of one thing

// The thing an emoji shows: Streamline's "streamline/cat-2" and OpenMoji's "cat" are one.
std::string ThingOf(const std::string& emoji) {
    // Without a slash, find gives npos and npos + 1 wraps to 0, so the whole name is kept.
    std::string thing = emoji.substr(emoji.find('/') + 1);
    const auto dash = thing.find_last_of('-');
    // Only a purely numeric ending of a name with a slash is dropped: streamline/cat-2 becomes
    // cat, while streamline/hot-dog stays hot-dog because "dog" is not a number.
    if (emoji.find('/') != std::string::npos && dash != std::string::npos &&
        thing.find_first_not_of("0123456789", dash + 1) == std::string::npos)
        thing.resize(dash);
    return thing;
}

double TurningOf(const Polyline& world) {
    // Resampling first keeps the result from depending on how densely the line was sampled.
    return TotalTurning(ResampleEven(world, 24));
}

// Cuts the part named in the recipe, or the best one found, and returns a scored picture with a
// tuned dot-path judge. On failure it prints the reason and returns nullopt, and PlanContent
// counts that and goes on.
std::optional<Picture> MakePicture(const Emoji& emoji, const PictureRecipe& recipe,
                                   const GroupRecipe& group) {
    std::optional<std::pair<EmojiPart, CutEmoji>> chosen;
    std::string reason;
    if (recipe.part) {
        if (auto cut = CutEmojiPart(emoji, *recipe.part, &reason))
            chosen.emplace(*recipe.part, std::move(*cut));
    } else {
        chosen = BestPart(emoji);
        // Set in advance, and printed only if BestPart found nothing.
        reason = "no part is fair";
    }
    if (!chosen) {
        std::cerr << "emoji " << emoji.name << ": " << reason << "\n";
        return std::nullopt;
    }
    // Applied to parts named by hand as well, so a recipe cannot force an unfair cut.
    if (const auto faults = PartFaults(chosen->second); !faults.empty()) {
        std::cerr << "emoji " << emoji.name << " part " << chosen->first.Text() << ": "
                  << faults.front() << "\n";
        return std::nullopt;
    }
    Picture p;
    p.group = group.name;
    p.emoji = emoji.name;
    p.hue = group.hue;
    p.part = chosen->first;
    p.source = emoji;
    p.cut = std::move(chosen->second);
    p.judge.name = emoji.name;
    // Both lines must be in place before TuneDotPath, which is given nothing but this judge.
    p.judge.missing = p.cut.missing;
    p.judge.drawn = p.cut.drawn;
    // Required of each picture, including those that later become gesture stages, since that
    // choice is made only when the whole set is known.
    if (!TuneDotPath(p.judge)) {
        std::cerr << "emoji " << emoji.name << " part " << p.part.Text()
                  << ": no radius judges it fairly\n";
        return std::nullopt;
    }
    const Polyline& missing = p.judge.missing;
    // Length and turning feed both the score and the shaped test. An open line of length 6 and
    // turning 2 in an emoji of 10 elements scores 3.6 + 1.0 + 0 + 0.4 = 5.0.
    const double length = PathLength(missing);
    const double turning = TurningOf(missing);
    const Box box = BoundsOf(missing);
    // Short side over long side, so a 4 by 1 box gives 0.25 and just meets the limit. The tiny
    // floor avoids dividing by zero when the line has no extent.
    const double aspect =
        std::min(box.Width(), box.Height()) / std::max(1e-9, std::max(box.Width(), box.Height()));
    // Harder with a longer, more turning line to draw and a busier picture around it.
    p.difficulty = 0.6 * length + 0.5 * turning + (IsClosed(missing) ? 0.5 : 0.0) +
                   0.04 * static_cast<double>(emoji.elements.size());
    p.shaped =
        length >= SHAPED_MIN_LENGTH && aspect >= SHAPED_MIN_ASPECT && turning >= SHAPED_MIN_TURNING;
    if (p.shaped) {
        // Tuned on a copy, so the dot-path judge stays in use unless PlanContent picks this
        // picture for a gesture stage.
        JudgedPart gesture = p.judge;
        if (TuneGesture(gesture)) p.gestureJudge = std::move(gesture);
    }
    return p;
}

// Depends on the current judge: once a picture has been switched to gesture judging, it no longer
// counts as easy.
bool IsEasy(const Picture& p, const std::set<std::string>& familiar) {
    return familiar.contains(p.emoji) && p.judge.useV4 &&
           IsEasyPart(p.judge.missing, p.cut, p.cut.elements.size());
}

// Whether `candidate` may stand at `position` of the sequence: it refuses the solutions of the
// stages after it, and the stages before it refuse its solution.
bool FitsAt(const std::vector<Picture>& pictures, const std::vector<int>& sequence,
            std::size_t position, int candidate) {
    // Near either end of the sequence fewer neighbours exist, and the missing ones are not tested.
    // Comparing position with k first keeps the unsigned subtraction from wrapping.
    for (std::size_t k = 1; k <= NEXT_STAGES_CHECKED; ++k) {
        if (position >= k &&
            !Refuses(pictures[static_cast<std::size_t>(sequence[position - k])].judge,
                     pictures[static_cast<std::size_t>(candidate)].judge))
            return false;
        if (position + k < sequence.size() &&
            !Refuses(pictures[static_cast<std::size_t>(candidate)].judge,
                     pictures[static_cast<std::size_t>(sequence[position + k])].judge))
            return false;
    }
    return true;
}

}  // namespace

// Expects the line in world units. Lengths of exactly 2 and 8 still pass.
bool IsEasyPart(const Polyline& world, const CutEmoji& cut, std::size_t elements) {
    const double length = PathLength(world);
    // A closed loop is exempt from the turning limit, because even a plain circle turns by about
    // 6.28, well over 3.4.
    const bool line = IsClosed(world) || TurningOf(world) <= SIMPLE_MAX_TURNING;
    return line && length >= SIMPLE_MIN_LENGTH && length <= EASY_MAX_LENGTH &&
           cut.colourShare >= EASY_MIN_COLOUR_SHARE && elements <= EASY_MAX_ELEMENTS;
}

// A missing member or a wrong type throws inside the try block and ends as one message with the
// file's name and nullopt.
std::optional<ContentRecipe> LoadContentRecipe(const std::filesystem::path& file) {
    const auto read = ReadJsonFile(file);
    if (!read) return std::nullopt;
    try {
        const nlohmann::json& doc = *read;
        ContentRecipe recipe;
        recipe.familiar = doc.at("familiar").get<std::vector<std::string>>();
        for (const auto& g : doc.at("groups")) {
            GroupRecipe group{g.at("name").get<std::string>(), g.at("hue").get<double>(), {}};
            for (const auto& entry : g.at("pictures")) {
                const std::string text = entry.get<std::string>();
                // "cat:7+8" splits into the emoji cat and the part 7+8. Without a colon the whole
                // text is the emoji and the part stays empty, which leaves the choice to BestPart.
                const auto colon = text.find(':');
                PictureRecipe picture{text.substr(0, colon), std::nullopt};
                if (colon != std::string::npos) {
                    picture.part = ParseEmojiPart(text.substr(colon + 1));
                    if (!picture.part) throw std::runtime_error("bad part in \"" + text + "\"");
                }
                group.pictures.push_back(std::move(picture));
            }
            recipe.groups.push_back(std::move(group));
        }
        return recipe;
    } catch (const std::exception& e) {
        std::cerr << file << ": " << e.what() << "\n";
        return std::nullopt;
    }
}

// Works in phases that build on each other: make the pictures, choose the gesture stages, fill the
// pools, place the stages, then name and trim. A nullopt comes with a message on the error stream.
std::optional<ContentSet> PlanContent(const std::map<std::string, Emoji>& emoji,
                                      const ContentRecipe& recipe) {
    ContentSet set;
    std::set<std::string> used;
    int unfair = 0;
    for (const GroupRecipe& group : recipe.groups) {
        int made = 0;
        for (const PictureRecipe& entry : group.pictures) {
            // made counts only pictures that passed, so unfair entries do not use up room in the
            // group.
            if (made >= MAX_GROUP_PICTURES) {
                std::cerr << "group " << group.name << " is full: " << entry.emoji << " left out\n";
                return std::nullopt;
            }
            auto source = emoji.find(entry.emoji);
            // The key joins emoji and part, so cat:7 and cat:8 may both be listed but cat:7 only
            // once. The emoji is looked up first, so an unknown name never enters the set.
            if (source == emoji.end() ||
                !used.insert(entry.emoji + ":" + (entry.part ? entry.part->Text() : "")).second) {
                std::cerr << "emoji " << entry.emoji << " is missing or listed twice\n";
                return std::nullopt;
            }
            auto picture = MakePicture(source->second, entry, group);
            if (!picture) {
                ++unfair;  // told; the others are still tried, so one run names them all
                continue;
            }
            set.pictures.push_back(std::move(*picture));
            ++made;
        }
        if (made > 0) set.groups.push_back(group);
    }
    if (unfair > 0) {
        std::cerr << unfair << " pictures of groups.json are not fair puzzles\n";
        return std::nullopt;
    }
    // The surplus matters: the placement below needs spare pictures to choose from, and those it
    // does not use are left out at the end.
    if (set.pictures.size() < static_cast<std::size_t>(STAGE_COUNT)) {
        std::cerr << "only " << set.pictures.size() << " pictures for " << STAGE_COUNT
                  << " stages\n";
        return std::nullopt;
    }
    const std::set<std::string> familiar(recipe.familiar.begin(), recipe.familiar.end());
    std::vector<Picture>& pictures = set.pictures;

    // Every sixth stage from FIRST_V3_STAGE on is a gesture stage, spread over the difficulty
    // range; the easy pictures stay dot-path pictures for the first stages.
    std::vector<int> byDifficulty(pictures.size());
    // Indices are sorted instead of the pictures, so a number keeps its meaning in each list
    // below. The stable sort leaves equal difficulties in recipe order, which makes the result
    // repeatable.
    for (std::size_t i = 0; i < byDifficulty.size(); ++i) byDifficulty[i] = static_cast<int>(i);
    std::stable_sort(byDifficulty.begin(), byDifficulty.end(), [&](int a, int b) {
        return pictures[static_cast<std::size_t>(a)].difficulty <
               pictures[static_cast<std::size_t>(b)].difficulty;
    });
    // One element longer than the number of stages, so that it is indexed by stage number; entry 0
    // is unused.
    std::vector<bool> gestureSlot(STAGE_COUNT + 1, false);
    int gestureSlots = 0;
    for (int s = FIRST_V3_STAGE; s <= STAGE_COUNT; s += V3_STAGE_SPACING)
        gestureSlot[static_cast<std::size_t>(s)] = true, ++gestureSlots;
    std::vector<int> capable;
    for (int i : byDifficulty) {
        const Picture& p = pictures[static_cast<std::size_t>(i)];
        // Easy pictures are held back even if they could be judged by gesture, so the opening
        // stages do not lose them.
        if (p.gestureJudge && !IsEasy(p, familiar)) capable.push_back(i);
    }
    std::cout << capable.size() << " pictures judge fairly by gesture\n";
    // Gesture stages come as often as the pictures allow, at most every sixth stage.
    if (static_cast<int>(capable.size()) < gestureSlots) {
        // Too few capable pictures, so their stages are spread evenly instead: 4 slots over a span
        // of 100 stages land at offsets 0, 25, 50 and 75.
        std::fill(gestureSlot.begin(), gestureSlot.end(), false);
        const int slots = static_cast<int>(capable.size());
        for (int k = 0; k < slots; ++k)
            gestureSlot[static_cast<std::size_t>(
                FIRST_V3_STAGE + k * (STAGE_COUNT - FIRST_V3_STAGE) / std::max(1, slots))] = true;
        gestureSlots = slots;
    }
    for (int k = 0; k < gestureSlots; ++k) {
        // Steps evenly through the difficulty order: 10 capable pictures for 4 slots give
        // positions 0, 2, 5 and 7. There are at least as many pictures as slots here, so no
        // picture is taken twice.
        const std::size_t pick =
            static_cast<std::size_t>(capable[static_cast<std::size_t>(k) * capable.size() /
                                             static_cast<std::size_t>(gestureSlots)]);
        // The swap has to precede the pools, which are divided by judge.useV4.
        pictures[pick].judge = std::move(*pictures[pick].gestureJudge);
        pictures[pick].gestureJudge.reset();
    }

    // Filled in difficulty order, so the front of each pool is its easiest picture.
    std::vector<int> easyPool, v4Pool, v3Pool;
    for (int i : byDifficulty) {
        const Picture& p = pictures[static_cast<std::size_t>(i)];
        if (!p.judge.useV4)
            v3Pool.push_back(i);
        else
            (IsEasy(p, familiar) ? easyPool : v4Pool).push_back(i);
    }
    std::cout << easyPool.size() << " easy pictures for the first " << EASY_STAGES << " stages\n";
    if (easyPool.size() < static_cast<std::size_t>(EASY_STAGES)) {
        std::cerr << "too few easy pictures\n";
        return std::nullopt;
    }
    // placed[t] is the picture of stage t + 1. Each pass of the loop adds exactly one entry or
    // returns.
    std::vector<int> placed;
    for (int s = 1; s <= STAGE_COUNT; ++s) {
        if (s == EASY_STAGES + 1) {  // the easy pictures left over join the others
            v4Pool.insert(v4Pool.begin(), easyPool.begin(), easyPool.end());
            // Sorted again because the candidates are taken from the front; the leftovers would
            // otherwise come first whatever their difficulty.
            std::stable_sort(v4Pool.begin(), v4Pool.end(), [&](int a, int b) {
                return pictures[static_cast<std::size_t>(a)].difficulty <
                       pictures[static_cast<std::size_t>(b)].difficulty;
            });
            easyPool.clear();
        }
        std::vector<int>& pool = gestureSlot[static_cast<std::size_t>(s)]
                                     ? v3Pool
                                     : (s <= EASY_STAGES ? easyPool : v4Pool);
        if (pool.empty()) {
            std::cerr << "ran out of pictures at stage " << s << "\n";
            return std::nullopt;
        }
        int chosen = -1;
        std::vector<JudgedPart> adapted;
        // Each failed attempt widens the window and eases the spacing: the same group must be
        // absent from the last 2 stages, then 1, then 0. The refusal test is never eased.
        for (int relax = 0; relax < 3 && chosen < 0; ++relax) {
            const std::size_t window =
                std::min(ORDER_WINDOW * static_cast<std::size_t>(relax + 1), pool.size());
            for (std::size_t k = 0; k < window; ++k) {
                const Picture& candidate = pictures[static_cast<std::size_t>(pool[k])];
                const std::size_t n = placed.size();
                const int sameGroupSpan = relax == 0 ? 2 : (relax == 1 ? 1 : 0);
                bool ok = true;
                for (int back = 1;
                     back <= sameGroupSpan && ok && n >= static_cast<std::size_t>(back); ++back)
                    if (pictures[static_cast<std::size_t>(
                                     placed[n - static_cast<std::size_t>(back)])]
                            .group == candidate.group)
                        ok = false;
                // The same thing again (another part, another drawing) comes only much later:
                // the stage before would give its answer away.
                const std::size_t thingSpan = SAME_THING_SPAN >> relax;
                for (std::size_t back = 1; back <= thingSpan && ok && back <= n; ++back)
                    if (ThingOf(pictures[static_cast<std::size_t>(placed[n - back])].emoji) ==
                        ThingOf(candidate.emoji))
                        ok = false;
                if (!ok) continue;
                std::vector<JudgedPart> trial;
                // The earlier judges are copied because RefusesOrAdapts may alter them; a rejected
                // candidate must leave no trace. trial[0] belongs to the stage directly before.
                for (int back = 1;
                     back <= NEXT_STAGES_CHECKED && ok && n >= static_cast<std::size_t>(back);
                     ++back) {
                    JudgedPart earlier = pictures[static_cast<std::size_t>(
                                                      placed[n - static_cast<std::size_t>(back)])]
                                             .judge;
                    if (!RefusesOrAdapts(earlier, candidate.judge)) ok = false;
                    trial.push_back(std::move(earlier));
                }
                if (!ok) continue;
                // An index into the pool, not into pictures. The first candidate that fits wins,
                // which keeps the difficulty rising roughly in order.
                chosen = static_cast<int>(k);
                adapted = std::move(trial);
                break;
            }
        }
        if (chosen < 0) {
            // Late in the run few pictures are left; swap one in for an earlier stage of the
            // same kind whose picture fits here instead.
            bool swapped = false;
            // Walks back from the latest stage over at most 79 placed ones: with 100 placed, t
            // runs from 99 down to 21.
            for (std::size_t t = placed.size(); t-- > 0 && !swapped && t + 80 > placed.size();) {
                // Only a stage of the same kind can trade, since the displaced picture moves to
                // stage s with its judge unchanged. The easy opening stages are left alone.
                if (gestureSlot[t + 1] != gestureSlot[static_cast<std::size_t>(s)] ||
                    t + 1 <= static_cast<std::size_t>(EASY_STAGES))
                    continue;
                for (std::size_t k = 0; k < pool.size() && !swapped; ++k) {
                    std::vector<int> trial = placed;
                    const int displaced = trial[t];
                    trial[t] = pool[k];
                    if (!FitsAt(pictures, trial, t, pool[k])) continue;
                    // The displaced picture is appended before it is tested, so its neighbours are
                    // those of the new order, including the picture just put in.
                    trial.push_back(displaced);
                    if (!FitsAt(pictures, trial, trial.size() - 1, displaced)) continue;
                    placed = std::move(trial);
                    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
                    swapped = true;
                }
            }
            if (!swapped) {
                std::cerr << "no picture fits stage " << s << "\n";
                return std::nullopt;
            }
            // The swap has already lengthened placed by one, so stage s is filled and the normal
            // placement must be skipped.
            continue;
        }
        // Written back before the new picture is appended, because the positions count back from
        // the old end of placed.
        for (std::size_t back = 1; back <= adapted.size(); ++back)
            pictures[static_cast<std::size_t>(placed[placed.size() - back])].judge =
                adapted[back - 1];
        placed.push_back(pool[static_cast<std::size_t>(chosen)]);
        pool.erase(pool.begin() + chosen);
    }
    std::vector<bool> kept(pictures.size(), false);
    for (int i : placed) kept[static_cast<std::size_t>(i)] = true;
    std::string leftOut;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (!kept[i]) leftOut += " " + pictures[i].emoji;
    if (!leftOut.empty()) std::cout << "left out:" << leftOut << "\n";
    // Numbers run per group in recipe order over the kept pictures, so names have no gaps and do
    // not give away the stage. The third one of a group ends in _03.
    std::map<std::string, int> numbers;
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!kept[i]) continue;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d", ++numbers[pictures[i].group]);
        pictures[i].name = pictures[i].group + suffix;
    }
    // Must come before the trimming below, which moves the pictures and makes the indices in
    // placed useless.
    for (int i : placed) set.stages.push_back(pictures[static_cast<std::size_t>(i)].name);
    std::vector<Picture> shipped;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (kept[i]) shipped.push_back(std::move(pictures[i]));
    pictures = std::move(shipped);
    std::vector<GroupRecipe> groups;
    // Drops groups whose pictures were all left out; the others keep their order.
    for (const GroupRecipe& g : set.groups)
        if (numbers.contains(g.name)) groups.push_back(g);
    set.groups = std::move(groups);
    return set;
}

}  // namespace content
