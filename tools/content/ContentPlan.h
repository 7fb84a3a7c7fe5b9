#pragma once
// The plan of the game's content: which icons become pictures, which part of each is missing,
// how each picture is judged and in which order the stages show them.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Geometry.h"
#include "IconPackage.h"
#include "SvgPath.h"

namespace content {

inline constexpr int STAGE_COUNT = 490;
inline constexpr int MIN_GROUP_PICTURES = 10;
inline constexpr int MAX_GROUP_PICTURES = 18;
inline constexpr int FIRST_V3_STAGE = 20;
inline constexpr int V3_STAGE_SPACING = 6;
inline constexpr int NEXT_STAGES_CHECKED = 5;

struct GroupSpec {
    std::string name;
    double hue = 0;
    std::vector<std::string> icons;
};
std::optional<std::vector<GroupSpec>> LoadGroups(const std::filesystem::path& file);

// The drawing-limit rectangle of a gesture picture in canvas units: its centre is (x, y) from
// the canvas centre.
struct LimitRect {
    double x = 0, y = 0, width = 0, height = 0;
};

struct Picture {
    std::string name;  // GROUP_NN
    std::string group;
    std::string icon;
    double hue = 0;
    std::vector<SubPath> strokes;  // icon grid units
    int missing = -1;              // the stroke the player draws
    Polyline missingWorld;         // that stroke, flattened, in unlifted world units
    std::vector<Polyline> othersWorld;
    Polyline solution;  // 60 points along missingWorld
    double radius = 0.5;
    double difficulty = 0;
    bool v3Capable = false;
    bool useV4 = true;
    double scoreRequired = 0;  // 0: the judge's default
    LimitRect limit;
    std::vector<Polyline> templates;  // v3: normalised, drawn both ways
};

struct ContentSet {
    std::vector<GroupSpec> groups;    // the groups that made it, in order
    std::vector<Picture> pictures;    // in group order
    std::vector<std::string> stages;  // picture name of stage 1, 2, ...
};

// Nullopt (with the reason printed) when the icons cannot fill the stages.
std::optional<ContentSet> PlanContent(const std::map<std::string, Icon>& icons,
                                      const std::vector<GroupSpec>& groups);

// An icon's strokes (its subpaths, in icon grid units), and one of them in unlifted world units.
std::optional<std::vector<SubPath>> StrokesOf(const Icon& icon, std::string* error);
Polyline StrokeToWorld(const SubPath& path);

// Shared by the planner and the checks: where a world point lands in the default window, as the
// gesture judge sees it (screen pixels from the bottom left, y then negated).
P2 WorldToGesturePoint(P2 world);
// The limit rectangle on the default window's screen, lifted as on the game screen.
struct ScreenRect;
ScreenRect LimitOnScreen(const LimitRect& limit);
// The points the gesture judge keeps of a finger moving through world points: clamped into
// the rectangle, thinned to 10 pixels, in its (x, -y) convention.
Polyline GesturePointsOf(const Polyline& fingerWorld, const LimitRect& limit);
// A gesture template drawn as a player would: across the middle of the picture's limit
// rectangle on the default window. In unlifted world units, so any judge can take it.
Polyline TemplateInLimit(const Polyline& normalised, const LimitRect& limit);
// Straight strokes across the whole picture (unlifted world units).
std::vector<Polyline> StraightStrokesAcross();

}  // namespace content
