/*
 * Turns the recipe's icons into an ordered run of stages. PicturesOf screens the parts of one icon
 * and tunes a judge for the best fair one; PlanContent collects these pictures, replaces some with
 * their gesture form, then fills the stages one at a time from pools sorted by difficulty.
 * Pictures are referred to by their index in set.pictures, so that vector must not be reordered or
 * shrunk until the stage names are written. Neighbouring stages are tested against each other, so
 * that a stage refuses the solutions of the stages soon after it.
 */
#include "ContentPlan.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "FingerModel.h"
#include "JsonFile.h"
#include "PuzzleRules.h"

namespace content {

namespace {

// The three SHAPED limits must hold together: a straight diagonal has a square box but no turning,
// while a long flat ripple turns a lot inside a thin box.
constexpr double SHAPED_MIN_LENGTH = 5.0;  // world units
constexpr double SHAPED_MIN_TURNING = 1.2;
constexpr double SHAPED_MIN_ASPECT = 0.25;
constexpr double SIMPLE_MIN_LENGTH = 2.0, SIMPLE_MAX_LENGTH = 6.0;
constexpr double SIMPLE_MAX_TURNING = 1.6;
constexpr double PREFERRED_SHARE = 0.22;
// A larger window finds a fitting picture more often, but lets harder pictures appear earlier in
// the run.
constexpr std::size_t ORDER_WINDOW = 24;

// Resampling evenly first makes the result depend on the shape of the line rather than on how
// densely its source points lie.
double TurningOf(const Polyline& world) {
    return TotalTurning(ResampleEven(world, 24));
}

// How much the planner likes a fair part, lower first: about a fifth of the drawing, a whole
// stroke rather than a piece of one, and clearly absent from the puzzle.
double Preference(const PuzzleLook& look, PartRef part) {
    // A piece with a share of 0.30 and a likeness of 0.95 scores 0.08 + 0.08 + 0.3 * 0.10 = 0.19;
    // a whole stroke with the same look scores 0.11 and is tried first.
    return std::abs(look.missingShare - PREFERRED_SHARE) + (part.piece > 0 ? 0.08 : 0) +
           0.3 * std::max(0.0, look.likenessToWhole - 0.85);
}

// Gives nullopt when the part cannot be cut or no dot-path judge can be tuned for it. `look` must
// have been assessed for the same part, because its puzzle mask is stored as it is.
std::optional<Picture> MakePicture(const std::string& icon, const std::vector<SubPath>& strokes,
                                   PartRef part, const GroupRecipe& group, const PuzzleLook& look) {
    auto cut = CutOut(strokes, part);
    if (!cut) return std::nullopt;
    Picture p;
    p.group = group.name;
    p.icon = icon;
    p.hue = group.hue;
    p.part = part;
    p.sourceStrokes = static_cast<int>(strokes.size());
    p.strokes = std::move(cut->strokes);
    p.missing = cut->missing;
    p.puzzle = look.puzzle;
    p.judge.name = icon;
    for (int k = 0; k < static_cast<int>(p.strokes.size()); ++k) {
        Polyline world = StrokeToWorld(p.strokes[static_cast<std::size_t>(k)]);
        // Other strokes of 0.05 units or less are dropped, so positions in judge.drawn need not
        // match those in p.strokes. The missing stroke is kept whatever its length.
        if (k == p.missing)
            p.judge.missing = std::move(world);
        else if (PathLength(world) > 0.05)
            p.judge.drawn.push_back(std::move(world));
    }
    if (!TuneDotPath(p.judge)) return std::nullopt;
    const Polyline& missing = p.judge.missing;
    const double length = PathLength(missing);
    const double turning = TurningOf(missing);
    const Box box = BoundsOf(missing);
    // The 1e-9 keeps a missing stroke without any extent from dividing by zero. A box of 4 by 1
    // gives 0.25, which just passes the aspect limit.
    const double aspect =
        std::min(box.Width(), box.Height()) / std::max(1e-9, std::max(box.Width(), box.Height()));
    // An open stroke 5 units long that turns by 2 scores 3 + 1 = 4; a closed one with the same
    // numbers scores 4.5.
    p.difficulty = 0.6 * length + 0.5 * turning + (IsClosed(missing) ? 0.5 : 0.0);
    p.simple = IsSimpleStroke(missing);
    p.shaped =
        length >= SHAPED_MIN_LENGTH && aspect >= SHAPED_MIN_ASPECT && turning >= SHAPED_MIN_TURNING;
    return p;
}

// A likeness equal to the limit already counts as alike.
bool AlikeToAny(const InkMask& puzzle, const std::vector<Picture>& pictures) {
    for (const Picture& other : pictures)
        if (LikenessAnyShift(puzzle, other.puzzle) >= MAX_LIKENESS_BETWEEN_PUZZLES) return true;
    return false;
}

// What an icon makes: the fairest picture, and when that part is not shaped enough to be told
// by a gesture judge, the fairest part that is, as the picture's gesture form.
struct IconPictures {
    std::optional<Picture> main, gesture;
};

// Screens the parts first, sorts the survivors by Preference and tunes them in that order until a
// gesture form is found. `taken` holds the pictures accepted so far, so of two icons that look
// alike the one listed earlier wins. Both results stay empty when nothing passes.
IconPictures PicturesOf(const Icon& icon, const PictureRecipe& recipe, const GroupRecipe& group,
                        const IconGallery& gallery, const std::vector<Picture>& taken) {
    IconPictures made;
    std::string error;
    const auto strokes = StrokesOf(icon, &error);
    if (!strokes) {
        std::cerr << "icon " << icon.name << ": " << error << "\n";
        return made;
    }
    std::vector<std::pair<double, PartRef>> candidates;
    std::vector<std::string> refused;
    // A part fixed by the recipe replaces the planner's choice but still has to pass the same
    // tests.
    for (PartRef part : recipe.part ? std::vector<PartRef>{*recipe.part} : PartsOf(*strokes)) {
        auto cut = CutOut(*strokes, part);
        if (!cut) {
            refused.push_back(part.Text() + ": no such part");
            continue;
        }
        const PuzzleLook look = Assess(icon.name, cut->strokes, cut->missing, gallery);
        const auto faults = Faults(icon.name, look);
        if (!faults.empty()) {
            refused.push_back(part.Text() + ": " + faults.front());
            continue;
        }
        if (AlikeToAny(look.puzzle, taken)) {
            refused.push_back(part.Text() + ": looks like another puzzle");
            continue;
        }
        candidates.push_back({Preference(look, part), part});
    }
    // The stable sort leaves equally liked parts in the order PartsOf gave them, so ties are
    // settled the same way in each run.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [preference, part] : candidates) {
        // Only parts that were cut in the loop above become candidates, so the result is used
        // without a check.
        auto cut = CutOut(*strokes, part);
        const PuzzleLook look = Assess(icon.name, cut->strokes, cut->missing, gallery);
        auto picture = MakePicture(icon.name, *strokes, part, group, look);
        if (!picture) {
            refused.push_back(part.Text() + ": no radius judges it fairly");
            continue;
        }
        // The first candidate that tunes becomes the main picture. If it is shaped, a copy goes on
        // to gesture tuning, which leaves the main picture's own judge untouched. If it is not
        // shaped, or the gesture tuning fails, the later candidates are tried for the gesture form
        // only.
        if (!made.main) {
            made.main = std::move(picture);
            if (!made.main->shaped) continue;
            picture = made.main;
        }
        if (!picture->shaped) continue;
        if (!TuneGesture(picture->judge)) continue;
        made.gesture = std::move(picture);
        break;
    }
    if (made.main) return made;
    // A refused part that the recipe asked for is reported as an error, a fruitless free choice as
    // ordinary output. Neither ends the plan here: the caller skips the icon.
    if (recipe.part) {
        std::cerr << "icon " << icon.name << " part " << recipe.part->Text()
                  << " refused: " << (refused.empty() ? "" : refused.front()) << "\n";
    } else {
        std::cout << "icon " << icon.name << " makes no fair puzzle";
        if (!refused.empty()) std::cout << " (" << refused.front() << ", ...)";
        std::cout << "\n";
    }
    return made;
}

// Asked once to keep easy pictures out of the gesture stages and again to fill the pool of the
// first stages, so both steps share one definition.
bool IsEasy(const Picture& p, const std::set<std::string>& familiar) {
    return p.simple && familiar.contains(p.icon) && p.judge.useV4;
}

// Whether `candidate` may stand at `position` of the sequence: it refuses the solutions of the
// stages after it, and the stages before it refuse its solution.
bool FitsAt(const std::vector<Picture>& pictures, const std::vector<int>& sequence,
            std::size_t position, int candidate) {
    // Neighbours beyond either end are skipped: at position 3 of a sequence of 10, the candidate
    // is tested against positions 2, 1 and 0 before it and 4 to 8 after it.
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

// The limits are inclusive, and a turning of 1.6 radians leaves a right angle (about 1.571) just
// inside.
bool IsSimpleStroke(const Polyline& world) {
    const double length = PathLength(world);
    return !IsClosed(world) && length >= SIMPLE_MIN_LENGTH && length <= SIMPLE_MAX_LENGTH &&
           TurningOf(world) <= SIMPLE_MAX_TURNING;
}

std::optional<ContentRecipe> LoadContentRecipe(const std::filesystem::path& file) {
    const auto read = ReadJsonFile(file);
    if (!read) return std::nullopt;
    // A missing key, a value of the wrong type or a bad part throws, and the whole recipe is
    // rejected rather than returned in part.
    try {
        const nlohmann::json& doc = *read;
        ContentRecipe recipe;
        recipe.familiar = doc.at("familiar").get<std::vector<std::string>>();
        for (const auto& g : doc.at("groups")) {
            GroupRecipe group{g.at("name").get<std::string>(), g.at("hue").get<double>(), {}};
            for (const auto& entry : g.at("pictures")) {
                const std::string text = entry.get<std::string>();
                const auto colon = text.find(':');
                // Without a colon, find gives npos and substr takes the whole text as the icon
                // name; the part then stays nullopt.
                PictureRecipe picture{text.substr(0, colon), std::nullopt};
                if (colon != std::string::npos) {
                    picture.part = ParsePartRef(text.substr(colon + 1));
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

std::optional<ContentSet> PlanContent(const std::map<std::string, Icon>& icons,
                                      const IconGallery& gallery, const ContentRecipe& recipe) {
    ContentSet set;
    std::set<std::string> used;
    // Entry i belongs to set.pictures[i] and is nullopt when that icon has no gesture form, so
    // both vectors must grow together.
    std::vector<std::optional<Picture>> gestureForms;  // beside set.pictures
    for (const GroupRecipe& group : recipe.groups) {
        int made = 0;
        for (const PictureRecipe& entry : group.pictures) {
            // Only pictures actually made count towards the limit. Entries after a full group are
            // skipped before the lookup, so a missing icon among them does not stop the plan.
            if (made >= MAX_GROUP_PICTURES) {
                std::cout << "group " << group.name << " is full: " << entry.icon << " left out\n";
                continue;
            }
            auto icon = icons.find(entry.icon);
            if (icon == icons.end() || !icon->second.plain || used.contains(entry.icon)) {
                std::cerr << "icon " << entry.icon << " is missing, not plain or listed twice\n";
                return std::nullopt;
            }
            auto pictures = PicturesOf(icon->second, entry, group, gallery, set.pictures);
            if (!pictures.main) continue;
            used.insert(entry.icon);
            set.pictures.push_back(std::move(*pictures.main));
            gestureForms.push_back(std::move(pictures.gesture));
            ++made;
        }
        std::cout << "group " << group.name << ": " << made << " pictures\n";
        if (made > 0) set.groups.push_back(group);
    }
    if (set.pictures.size() < static_cast<std::size_t>(STAGE_COUNT)) {
        std::cerr << "only " << set.pictures.size() << " fair pictures for " << STAGE_COUNT
                  << " stages\n";
        return std::nullopt;
    }
    const std::set<std::string> familiar(recipe.familiar.begin(), recipe.familiar.end());
    std::vector<Picture>& pictures = set.pictures;

    // Every sixth stage from FIRST_V3_STAGE on is a gesture stage, spread over the difficulty
    // range; the easy pictures stay dot-path pictures for the first stages.
    std::vector<int> byDifficulty(pictures.size());
    for (std::size_t i = 0; i < byDifficulty.size(); ++i) byDifficulty[i] = static_cast<int>(i);
    std::stable_sort(byDifficulty.begin(), byDifficulty.end(), [&](int a, int b) {
        return pictures[static_cast<std::size_t>(a)].difficulty <
               pictures[static_cast<std::size_t>(b)].difficulty;
    });
    // One longer than the stage count so that it can be indexed by stage number. The slots are
    // stages 21, 27 and so on up to 489, which makes 79.
    std::vector<bool> gestureSlot(STAGE_COUNT + 1, false);
    int gestureSlots = 0;
    for (int s = FIRST_V3_STAGE; s <= STAGE_COUNT; s += V3_STAGE_SPACING)
        gestureSlot[static_cast<std::size_t>(s)] = true, ++gestureSlots;
    // A gesture form shows another part than the picture it stands for: it must not look like
    // any other puzzle either.
    std::vector<int> capable;
    for (int i : byDifficulty) {
        const auto& form = gestureForms[static_cast<std::size_t>(i)];
        if (!form || IsEasy(pictures[static_cast<std::size_t>(i)], familiar)) continue;
        bool alike = false;
        // The icon's own main puzzle is skipped because the form would replace it. Forms accepted
        // earlier are compared as well, since both may end up in the game.
        for (std::size_t j = 0; j < pictures.size() && !alike; ++j)
            alike =
                j != static_cast<std::size_t>(i) &&
                LikenessAnyShift(form->puzzle, pictures[j].puzzle) >= MAX_LIKENESS_BETWEEN_PUZZLES;
        for (int c : capable)
            alike = alike || LikenessAnyShift(form->puzzle,
                                              gestureForms[static_cast<std::size_t>(c)]->puzzle) >=
                                 MAX_LIKENESS_BETWEEN_PUZZLES;
        if (!alike) capable.push_back(i);
    }
    std::cout << capable.size() << " pictures judge fairly by gesture\n";
    if (static_cast<int>(capable.size()) < gestureSlots) {
        std::cerr << "only " << capable.size() << " pictures suit gesture stages\n";
        return std::nullopt;
    }
    // Spreads the picks evenly: 158 capable pictures for 79 slots give positions 0, 2, 4 and so
    // on. With at least as many pictures as slots no position comes up twice, which matters
    // because each form is moved out.
    for (int k = 0; k < gestureSlots; ++k) {
        const std::size_t pick =
            static_cast<std::size_t>(capable[static_cast<std::size_t>(k) * capable.size() /
                                             static_cast<std::size_t>(gestureSlots)]);
        pictures[pick] = std::move(*gestureForms[pick]);
    }

    // Each pool takes over the order of byDifficulty, so its front holds the easiest pictures.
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
    // Picture indices in stage order: placed[n - 1] belongs to stage n.
    std::vector<int> placed;
    for (int s = 1; s <= STAGE_COUNT; ++s) {
        if (s == EASY_STAGES + 1) {  // the easy pictures left over join the others
            v4Pool.insert(v4Pool.begin(), easyPool.begin(), easyPool.end());
            // Inserting at the front breaks the order by difficulty, so the pool is sorted again;
            // on a tie the former easy pictures come first.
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
        // Each pass looks further and cares less about variety: 24 pictures and no group shared
        // with the last two stages, then 48 and the last one, then 72 and any group. The test
        // against the earlier judges is never relaxed.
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
                if (!ok) continue;
                // The earlier judges are tried as copies, because they may be adapted to refuse
                // this candidate; a candidate that fails later in the loop leaves no trace in the
                // pictures.
                std::vector<JudgedPart> trial;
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
                chosen = static_cast<int>(k);
                adapted = std::move(trial);
                break;
            }
        }
        if (chosen < 0) {
            // Late in the run few pictures are left; swap one in for an earlier stage of the
            // same kind whose picture fits here instead.
            bool swapped = false;
            // Index t is stage t + 1. The search runs backwards over at most the latest 79 stages
            // and leaves the easy ones alone. Adding 80 to t, instead of subtracting it from the
            // size, avoids unsigned wrap-around in a short run.
            for (std::size_t t = placed.size(); t-- > 0 && !swapped && t + 80 > placed.size();) {
                if (gestureSlot[t + 1] != gestureSlot[static_cast<std::size_t>(s)] ||
                    t + 1 <= static_cast<std::size_t>(EASY_STAGES))
                    continue;
                for (std::size_t k = 0; k < pool.size() && !swapped; ++k) {
                    std::vector<int> trial = placed;
                    const int displaced = trial[t];
                    trial[t] = pool[k];
                    // The newcomer is tested at t before the displaced picture is appended, and
                    // the displaced one then against the sequence that already holds the newcomer.
                    // FitsAt changes no judge, so nothing has to be written back.
                    if (!FitsAt(pictures, trial, t, pool[k])) continue;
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
            // The swap has already filled this stage and taken the picture from the pool.
            continue;
        }
        // This must run before the push_back: adapted[0] belongs to the stage placed last,
        // adapted[1] to the one before it.
        for (std::size_t back = 1; back <= adapted.size(); ++back)
            pictures[static_cast<std::size_t>(placed[placed.size() - back])].judge =
                adapted[back - 1];
        placed.push_back(pool[static_cast<std::size_t>(chosen)]);
        // Erasing in place keeps the rest of the pool sorted by difficulty.
        pool.erase(pool.begin() + chosen);
    }
    std::vector<bool> kept(pictures.size(), false);
    for (int i : placed) kept[static_cast<std::size_t>(i)] = true;
    std::string leftOut;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (!kept[i]) leftOut += " " + pictures[i].icon;
    if (!leftOut.empty()) std::cout << "left out:" << leftOut << "\n";
    std::map<std::string, int> numbers;
    // Numbers follow the order of the pictures, not of the stages, and skip the ones left out, so
    // a group's names run _01, _02 and so on without gaps.
    for (std::size_t i = 0; i < pictures.size(); ++i) {
        if (!kept[i]) continue;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d", ++numbers[pictures[i].group]);
        pictures[i].name = pictures[i].group + suffix;
    }
    // Stages are listed by name because the indices stop being valid once the kept pictures are
    // moved together below.
    for (int i : placed) set.stages.push_back(pictures[static_cast<std::size_t>(i)].name);
    std::vector<Picture> shipped;
    for (std::size_t i = 0; i < pictures.size(); ++i)
        if (kept[i]) shipped.push_back(std::move(pictures[i]));
    pictures = std::move(shipped);
    // A group whose pictures were all left out never got a number, so it is dropped here.
    std::vector<GroupRecipe> groups;
    for (const GroupRecipe& g : set.groups)
        if (numbers.contains(g.name)) groups.push_back(g);
    set.groups = std::move(groups);
    return set;
}

}  // namespace content
