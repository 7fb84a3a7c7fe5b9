#include "ContentPlan.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>

#include "JsonFile.h"
#include "JudgeModel.h"
#include "screens/GameDrawLayout.h"

namespace content {

namespace L = GameDrawLayout;

namespace {

constexpr double MIN_MISSING_LENGTH = 2.0;  // world units; shorter parts are dabs, not strokes
constexpr double MAX_MISSING_LENGTH = 9.0;
constexpr double MAX_MISSING_SHARE = 0.5;  // of the icon's whole stroke length
constexpr double MIN_RADIUS = 0.4;
constexpr double MAX_RADIUS = 0.8;
constexpr double FINGER_STEP = 0.05;  // world units between two frames of a steady finger
constexpr double V3_MIN_LENGTH = 3.0;
constexpr double MAX_V3_SCORE_REQUIRED = 0.85;
// The planner's judge models differ from the game's judges by a few hundredths of a unit, so
// it plans with this much to spare on either side.
constexpr double MODEL_MARGIN = 0.05;
constexpr double GESTURE_SCORE_MARGIN = 0.05;

P2 GridToWorld(P2 grid) {
    return {L::IconToWorldX(grid.x), L::IconToWorldY(grid.y)};
}

Polyline Lifted(const Polyline& line) {
    Polyline out;
    for (P2 p : line) out.push_back({p.x, p.y + L::PICTURE_LIFT_Y});
    return out;
}

Polyline Reversed(Polyline line) {
    std::reverse(line.begin(), line.end());
    return line;
}

double Threshold(const Picture& p) {
    if (p.scoreRequired > 0.0001) return p.scoreRequired;
    return p.useV4 ? 0.8 : 0.7;
}

// The score the picture's judge gives a finger (unlifted world points; the screen lifts both
// the picture and the finger's target). `slack` widens (positive) or narrows the corridor.
double JudgeScore(const Picture& p, const Polyline& finger, double slack) {
    if (p.useV4) {
        DotPathModel model{Lifted(p.solution), std::max(0.05, p.radius + slack)};
        return model.Score(Lifted(finger));
    }
    Polyline points = GesturePointsOf(Lifted(finger), p.limit);
    if (points.size() <= 10) return 0;
    const double margin =
        slack > 0 ? GESTURE_SCORE_MARGIN : (slack < 0 ? -GESTURE_SCORE_MARGIN : 0);
    return GestureScore(NormalizeGesture(points), p.templates) + margin;
}

// The solution as a player draws it: the missing stroke itself, or for a gesture picture its
// template drawn across the limit rectangle, as `check` draws it.
Polyline DrawnSolution(const Picture& p) {
    return p.useV4 ? p.missingWorld : TemplateInLimit(p.templates.front(), p.limit);
}

bool Passes(const Picture& p, const Polyline& finger, double slack) {
    return JudgeScore(p, finger, slack) >= Threshold(p);
}

double ChooseRadius(const Polyline& missing, const std::vector<Polyline>& others, double length) {
    const Polyline probe = Densify(missing, 0.1);
    std::vector<P2> touching, rest;
    for (const Polyline& other : others)
        for (P2 p : Densify(other, 0.1))
            (DistanceToPolyline(p, probe) < 0.25 ? touching : rest).push_back(p);
    double nearest = 10;
    for (P2 p : rest) {
        bool nearJoint = false;
        for (P2 t : touching)
            if (Distance(p, t) < 0.75) {
                nearJoint = true;
                break;
            }
        if (!nearJoint) nearest = std::min(nearest, DistanceToPolyline(p, probe));
    }
    return std::clamp(std::min(0.5 * nearest, length / 5), MIN_RADIUS, MAX_RADIUS);
}

// Whether the picture, judged with its current settings, takes its own solution (traced
// exactly and with a wavering hand) and refuses straight strokes and its other lines.
bool JudgesFairly(const Picture& p) {
    const double wobble = p.useV4 ? 0.35 * p.radius : 0.08;
    const Polyline drawn = DrawnSolution(p);
    for (const Polyline& path : {drawn, Reversed(drawn)})
        for (double w : {0.0, wobble})
            if (!Passes(p, FingerAlong(path, FINGER_STEP, w), -MODEL_MARGIN)) return false;
    for (const Polyline& line : StraightStrokesAcross())
        if (Passes(p, FingerAlong(line, FINGER_STEP, 0), MODEL_MARGIN)) return false;
    // Tracing a line that is already drawn must not count; gesture pictures judge shape alone
    // and cannot tell a line from its look-alike elsewhere, so only dot-path pictures are held
    // to this.
    if (!p.useV4) return true;
    for (const Polyline& other : p.othersWorld)
        for (const Polyline& path : {other, Reversed(other)})
            if (Passes(p, FingerAlong(path, FINGER_STEP, 0), MODEL_MARGIN)) return false;
    return true;
}

// The puzzle a player sees: the drawn strokes, as points every 0.2 units.
std::vector<P2> PuzzlePoints(const Picture& p) {
    std::vector<P2> points;
    for (const Polyline& line : p.othersWorld)
        for (P2 q : Densify(line, 0.2)) points.push_back(q);
    return points;
}

// Whether two puzzles look the same: every point of each lies on the other's strokes. Two
// faces that both lack their mouth would leave the player guessing which mouth to draw.
bool LooksAlike(const Picture& a, const Picture& b) {
    Box boxA, boxB;
    double lengthA = 0, lengthB = 0;
    for (const Polyline& line : a.othersWorld) {
        for (P2 q : line) boxA.Add(q);
        lengthA += PathLength(line);
    }
    for (const Polyline& line : b.othersWorld) {
        for (P2 q : line) boxB.Add(q);
        lengthB += PathLength(line);
    }
    if (std::abs(boxA.minX - boxB.minX) > 0.3 || std::abs(boxA.maxX - boxB.maxX) > 0.3 ||
        std::abs(boxA.minY - boxB.minY) > 0.3 || std::abs(boxA.maxY - boxB.maxY) > 0.3 ||
        std::abs(lengthA - lengthB) > 0.15 * std::max(lengthA, lengthB))
        return false;
    auto covered = [](const Picture& from, const Picture& onto) {
        for (P2 q : PuzzlePoints(from)) {
            double nearest = 1e300;
            for (const Polyline& line : onto.othersWorld)
                nearest = std::min(nearest, DistanceToPolyline(q, line));
            if (nearest > 0.3) return false;
        }
        return true;
    };
    return covered(a, b) && covered(b, a);
}

// Every fair way to make a puzzle of the icon, best first.
std::vector<Picture> AnalyseIcon(const Icon& icon, const GroupSpec& group) {
    Picture picture;
    picture.group = group.name;
    picture.icon = icon.name;
    picture.hue = group.hue;
    std::string error;
    auto strokes = StrokesOf(icon, &error);
    if (!strokes) {
        std::cerr << "icon " << icon.name << ": " << error << "\n";
        return {};
    }
    picture.strokes = std::move(*strokes);
    if (picture.strokes.size() < 2) return {};
    std::vector<Picture> fair;
    std::vector<Polyline> world;
    std::vector<double> lengths;
    double total = 0;
    for (const SubPath& s : picture.strokes) {
        world.push_back(StrokeToWorld(s));
        lengths.push_back(PathLength(world.back()));
        total += lengths.back();
    }
    // Candidates in order of preference: about a quarter of the drawing, of a length a finger
    // draws comfortably.
    std::vector<int> order;
    for (int i = 0; i < static_cast<int>(world.size()); ++i) {
        const double share = lengths[i] / total;
        if (lengths[i] < MIN_MISSING_LENGTH || lengths[i] > MAX_MISSING_LENGTH ||
            share > MAX_MISSING_SHARE)
            continue;
        order.push_back(i);
    }
    auto preference = [&](int i) {
        return std::abs(lengths[i] / total - 0.28) + 0.05 * std::abs(lengths[i] - 4.5);
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return preference(a) < preference(b); });
    for (int i : order) {
        Picture candidate = picture;
        candidate.missing = i;
        candidate.missingWorld = world[i];
        candidate.othersWorld.clear();
        for (int j = 0; j < static_cast<int>(world.size()); ++j)
            if (j != i && lengths[j] > 0.05) candidate.othersWorld.push_back(world[j]);
        // A part drawn over by other lines would not look missing.
        const Polyline probe = Densify(world[i], 0.1);
        int covered = 0;
        for (P2 p : probe) {
            for (const Polyline& other : candidate.othersWorld)
                if (DistanceToPolyline(p, other) < 0.2) {
                    ++covered;
                    break;
                }
        }
        if (covered > 0.35 * static_cast<double>(probe.size())) continue;
        double rest = 0;
        for (const Polyline& other : candidate.othersWorld) rest += PathLength(other);
        if (rest < 3.0) continue;
        candidate.solution = ResampleEven(world[i], 60);
        candidate.radius = ChooseRadius(world[i], candidate.othersWorld, lengths[i]);
        candidate.radius = std::round(candidate.radius * 100) / 100;
        if (!JudgesFairly(candidate)) continue;
        const Polyline coarse = ResampleEven(world[i], 24);
        const double turning = TotalTurning(coarse);
        const Box box = BoundsOf(world[i]);
        const double aspect = std::min(box.Width(), box.Height()) /
                              std::max(1e-9, std::max(box.Width(), box.Height()));
        candidate.difficulty =
            0.6 * lengths[i] + 0.5 * turning + (picture.strokes[i].closed ? 0.5 : 0.0);
        candidate.v3Capable = lengths[i] >= V3_MIN_LENGTH && aspect >= 0.25 && turning >= 1.2;
        fair.push_back(std::move(candidate));
    }
    return fair;
}

void MakeGesturePicture(Picture& p) {
    p.useV4 = false;
    const Box box = BoundsOf(p.missingWorld);
    const double margin = 0.6;
    const double width = std::max(box.Width() + 2 * margin, 2.0);
    const double height = std::max(box.Height() + 2 * margin, 2.0);
    p.limit = {L::WorldToCanvasX(static_cast<float>((box.minX + box.maxX) / 2)),
               L::WorldToCanvasY(static_cast<float>((box.minY + box.maxY) / 2)),
               width * L::CANVAS_UNITS_PER_WORLD, height * L::CANVAS_UNITS_PER_WORLD};
    p.limit.x = std::round(p.limit.x), p.limit.y = std::round(p.limit.y);
    p.limit.width = std::round(p.limit.width), p.limit.height = std::round(p.limit.height);
    p.templates.clear();
    for (const Polyline& path : {p.missingWorld, Reversed(p.missingWorld)}) {
        Polyline screen;
        for (P2 q : Densify(Lifted(path), 0.02)) screen.push_back(WorldToGesturePoint(q));
        p.templates.push_back(NormalizeGesture(screen));
    }
}

// Whether `later`'s solution, drawn on `earlier`, is refused. A gesture picture may raise its
// own threshold to refuse it, as long as its own solution keeps a clear pass.
bool RefusesOrAdapts(Picture& earlier, const Picture& later) {
    const Polyline finger = FingerAlong(DrawnSolution(later), FINGER_STEP, 0);
    const double score = JudgeScore(earlier, finger, MODEL_MARGIN);
    if (score < Threshold(earlier)) return true;
    if (earlier.useV4) return false;
    const double raised = std::ceil((score + 0.03) * 100) / 100;
    if (raised > MAX_V3_SCORE_REQUIRED) return false;
    Picture trial = earlier;
    trial.scoreRequired = raised;
    const double own = JudgeScore(trial, FingerAlong(DrawnSolution(trial), FINGER_STEP, 0.08), 0);
    if (own < raised + 0.05 || !JudgesFairly(trial)) return false;
    earlier.scoreRequired = raised;
    return true;
}

bool Refuses(const Picture& judge, const Picture& other) {
    return JudgeScore(judge, FingerAlong(DrawnSolution(other), FINGER_STEP, 0), MODEL_MARGIN) <
           Threshold(judge);
}

// Whether `candidate` may stand at `position` of the sequence: it refuses the solutions of the
// stages after it, and the stages before it refuse its solution.
bool FitsAt(const std::vector<Picture>& pictures, const std::vector<int>& sequence,
            std::size_t position, int candidate) {
    for (std::size_t k = 1; k <= NEXT_STAGES_CHECKED; ++k) {
        if (position >= k && !Refuses(pictures[sequence[position - k]], pictures[candidate]))
            return false;
        if (position + k < sequence.size() &&
            !Refuses(pictures[candidate], pictures[sequence[position + k]]))
            return false;
    }
    return true;
}

}  // namespace

Polyline StrokeToWorld(const SubPath& path) {
    Polyline world;
    for (P2 p : path.Flatten(0.05)) world.push_back(GridToWorld(p));
    return world;
}

std::optional<std::vector<SubPath>> StrokesOf(const Icon& icon, std::string* error) {
    std::vector<SubPath> strokes;
    for (const std::string& d : icon.pathData) {
        auto parsed = ParseSvgPath(d, error);
        if (!parsed) return std::nullopt;
        for (SubPath& s : *parsed)
            if (!s.segments.empty()) strokes.push_back(std::move(s));
    }
    return strokes;
}

std::optional<std::vector<GroupSpec>> LoadGroups(const std::filesystem::path& file) {
    const auto read = ReadJsonFile(file);
    if (!read) return std::nullopt;
    try {
        const nlohmann::json& doc = *read;
        std::vector<GroupSpec> groups;
        for (const auto& g : doc.at("groups"))
            groups.push_back({g.at("name").get<std::string>(), g.at("hue").get<double>(),
                              g.at("icons").get<std::vector<std::string>>()});
        return groups;
    } catch (const std::exception& e) {
        std::cerr << file << ": " << e.what() << "\n";
        return std::nullopt;
    }
}

P2 WorldToGesturePoint(P2 world) {
    const double pixelsPerUnit = L::DEFAULT_SCREEN_HEIGHT / L::VIEW_HEIGHT;
    const double x = (world.x - L::CAMERA_X) * pixelsPerUnit + L::DEFAULT_SCREEN_WIDTH / 2.0;
    const double y = (world.y - L::CAMERA_Y) * pixelsPerUnit + L::DEFAULT_SCREEN_HEIGHT / 2.0;
    return {x, -y};
}

ScreenRect LimitOnScreen(const LimitRect& limit) {
    const double pixelsPerCanvasUnit = L::DEFAULT_SCREEN_HEIGHT / L::CANVAS_REFERENCE_HEIGHT;
    const double lift = L::PICTURE_LIFT_Y * L::CANVAS_UNITS_PER_WORLD;
    const double cx = limit.x * pixelsPerCanvasUnit + L::DEFAULT_SCREEN_WIDTH / 2.0;
    const double cy = (limit.y + lift) * pixelsPerCanvasUnit + L::DEFAULT_SCREEN_HEIGHT / 2.0;
    const double w = limit.width * pixelsPerCanvasUnit, h = limit.height * pixelsPerCanvasUnit;
    return {cx - w / 2, cy - h / 2, w, h};
}

Polyline GesturePointsOf(const Polyline& fingerWorld, const LimitRect& limit) {
    const ScreenRect rect = LimitOnScreen(limit);
    Polyline points;
    for (P2 world : fingerWorld) {
        const P2 g = WorldToGesturePoint(world);
        const P2 screen = rect.Clamp({g.x, -g.y});
        const P2 point{screen.x, -screen.y};
        if (points.empty() || Distance(points.back(), point) > 10) points.push_back(point);
    }
    return points;
}

Polyline TemplateInLimit(const Polyline& normalised, const LimitRect& limit) {
    const ScreenRect rect = LimitOnScreen(limit);
    const Box box = BoundsOf(normalised);
    const double inset = 0.2;
    const double pixelsPerUnit = L::DEFAULT_SCREEN_HEIGHT / L::VIEW_HEIGHT;
    Polyline world;
    for (P2 p : normalised) {
        // Template points are (x, -y) of the screen: their y grows downwards on the screen.
        const double u = box.Width() > 0 ? (p.x - box.minX) / box.Width() : 0.5;
        const double v = box.Height() > 0 ? (p.y - box.minY) / box.Height() : 0.5;
        const double sx = rect.x + rect.width * (inset + (1 - 2 * inset) * u);
        const double sy = rect.y + rect.height * (inset + (1 - 2 * inset) * (1 - v));
        world.push_back({(sx - L::DEFAULT_SCREEN_WIDTH / 2.0) / pixelsPerUnit + L::CAMERA_X,
                         (sy - L::DEFAULT_SCREEN_HEIGHT / 2.0) / pixelsPerUnit + L::CAMERA_Y -
                             L::PICTURE_LIFT_Y});
    }
    return world;
}

std::vector<Polyline> StraightStrokesAcross() {
    const double h = L::PICTURE_SIZE / 2 + 0.6;
    const double cx = L::PICTURE_CENTER_X, cy = L::PICTURE_CENTER_Y;
    return {{{cx - h, cy}, {cx + h, cy}},
            {{cx, cy + h}, {cx, cy - h}},
            {{cx - h, cy + h}, {cx + h, cy - h}},
            {{cx - h, cy - h}, {cx + h, cy + h}}};
}

std::optional<ContentSet> PlanContent(const std::map<std::string, Icon>& icons,
                                      const std::vector<GroupSpec>& groups) {
    ContentSet set;
    std::set<std::string> used;
    std::vector<std::vector<Picture>> byGroup;
    for (const GroupSpec& group : groups) {
        std::vector<Picture> pictures;
        for (const std::string& name : group.icons) {
            if (static_cast<int>(pictures.size()) >= MAX_GROUP_PICTURES) break;
            auto icon = icons.find(name);
            if (icon == icons.end() || used.contains(name)) continue;
            for (Picture& candidate : AnalyseIcon(icon->second, group)) {
                bool alike = false;
                for (const auto& earlier : byGroup)
                    for (const Picture& other : earlier)
                        alike = alike || LooksAlike(candidate, other);
                for (const Picture& other : pictures) alike = alike || LooksAlike(candidate, other);
                if (alike) continue;
                used.insert(name);
                pictures.push_back(std::move(candidate));
                break;
            }
        }
        std::cout << "group " << group.name << ": " << pictures.size() << " pictures\n";
        if (static_cast<int>(pictures.size()) < MIN_GROUP_PICTURES) {
            for (const Picture& p : pictures) used.erase(p.icon);
            continue;
        }
        set.groups.push_back(group);
        byGroup.push_back(std::move(pictures));
    }
    // Every usable picture goes into the ordering, which takes the 490 that fit best; the
    // rest are left out and the kept ones numbered within their groups afterwards.
    std::size_t usable = 0;
    for (auto& pictures : byGroup) {
        usable += pictures.size();
        for (Picture& p : pictures) set.pictures.push_back(std::move(p));
    }
    if (usable < STAGE_COUNT) {
        std::cerr << "only " << usable << " usable pictures for " << STAGE_COUNT << " stages\n";
        return std::nullopt;
    }
    // Every sixth stage from stage 20 on is a gesture stage, spread over the difficulty range.
    std::vector<int> byDifficulty(set.pictures.size());
    for (std::size_t i = 0; i < byDifficulty.size(); ++i) byDifficulty[i] = static_cast<int>(i);
    std::stable_sort(byDifficulty.begin(), byDifficulty.end(), [&](int a, int b) {
        return set.pictures[a].difficulty < set.pictures[b].difficulty;
    });
    std::vector<bool> gestureSlot(STAGE_COUNT + 1, false);
    int gestureSlots = 0;
    for (int s = FIRST_V3_STAGE; s <= STAGE_COUNT; s += V3_STAGE_SPACING)
        gestureSlot[s] = true, ++gestureSlots;
    std::vector<int> capable;
    int shaped = 0;
    for (int i : byDifficulty)
        if (set.pictures[i].v3Capable) {
            ++shaped;
            Picture trial = set.pictures[i];
            MakeGesturePicture(trial);
            if (JudgesFairly(trial)) capable.push_back(i);
        }
    std::cout << shaped << " pictures have a shaped missing part, " << capable.size()
              << " of them judge fairly by gesture\n";
    if (static_cast<int>(capable.size()) < gestureSlots) {
        std::cerr << "only " << capable.size() << " pictures suit gesture stages\n";
        return std::nullopt;
    }
    for (int k = 0; k < gestureSlots; ++k) {
        // Spread evenly, but never the easiest ones: they are kept for the first stages.
        const int pick = capable[(k * capable.size()) / gestureSlots];
        MakeGesturePicture(set.pictures[pick]);
    }

    std::vector<int> v4Pool, v3Pool;
    for (int i : byDifficulty) (set.pictures[i].useV4 ? v4Pool : v3Pool).push_back(i);
    std::vector<int> placed;
    const std::size_t window = 24;
    for (int s = 1; s <= STAGE_COUNT; ++s) {
        std::vector<int>& pool = gestureSlot[s] ? v3Pool : v4Pool;
        if (pool.empty()) {
            std::cerr << "ran out of pictures at stage " << s << "\n";
            return std::nullopt;
        }
        int chosen = -1;
        std::vector<Picture> adapted;
        for (int relax = 0; relax < 3 && chosen < 0; ++relax) {
            for (std::size_t k = 0; k < std::min(window * (relax + 1), pool.size()); ++k) {
                const Picture& candidate = set.pictures[pool[k]];
                const std::size_t n = placed.size();
                const int sameGroupSpan = relax == 0 ? 2 : (relax == 1 ? 1 : 0);
                bool ok = true;
                for (int back = 1;
                     back <= sameGroupSpan && ok && n >= static_cast<std::size_t>(back); ++back)
                    if (set.pictures[placed[n - back]].group == candidate.group) ok = false;
                if (!ok) continue;
                std::vector<Picture> trial;
                for (int back = 1;
                     back <= NEXT_STAGES_CHECKED && ok && n >= static_cast<std::size_t>(back);
                     ++back) {
                    Picture earlier = set.pictures[placed[n - back]];
                    if (!RefusesOrAdapts(earlier, candidate)) ok = false;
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
            for (std::size_t t = placed.size(); t-- > 0 && !swapped && t + 80 > placed.size();) {
                if (gestureSlot[t + 1] != gestureSlot[s]) continue;
                for (std::size_t k = 0; k < pool.size() && !swapped; ++k) {
                    std::vector<int> trial = placed;
                    const int displaced = trial[t];
                    trial[t] = pool[k];
                    if (!FitsAt(set.pictures, trial, t, pool[k])) continue;
                    trial.push_back(displaced);
                    if (!FitsAt(set.pictures, trial, trial.size() - 1, displaced)) continue;
                    placed = std::move(trial);
                    pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(k));
                    swapped = true;
                }
            }
            if (!swapped) {
                std::cerr << "no picture fits stage " << s << "\n";
                return std::nullopt;
            }
            continue;
        }
        for (std::size_t back = 1; back <= adapted.size(); ++back)
            set.pictures[placed[placed.size() - back]] = adapted[back - 1];
        placed.push_back(pool[chosen]);
        pool.erase(pool.begin() + chosen);
    }
    std::vector<bool> kept(set.pictures.size(), false);
    for (int i : placed) kept[i] = true;
    std::map<std::string, int> numbers;
    for (std::size_t i = 0; i < set.pictures.size(); ++i) {
        if (!kept[i]) continue;
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_%02d", ++numbers[set.pictures[i].group]);
        set.pictures[i].name = set.pictures[i].group + suffix;
    }
    for (int i : placed) set.stages.push_back(set.pictures[i].name);
    std::vector<Picture> shipped;
    for (std::size_t i = 0; i < set.pictures.size(); ++i)
        if (kept[i]) shipped.push_back(std::move(set.pictures[i]));
    set.pictures = std::move(shipped);
    return set;
}

}  // namespace content
