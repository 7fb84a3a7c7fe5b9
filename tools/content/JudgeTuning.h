#pragma once
// Each picture's judge set by simulated players: the dot-path radius, and for gesture pictures
// the templates and the threshold, so that ordinary strokes pass while tracing a line already
// drawn, a straight stroke across the card or a scribble fails. Uses the quick judge models;
// `check` repeats the same strokes through the game's judges.
#include <string>
#include <vector>

#include "Geometry.h"
#include "PictureGeometry.h"

namespace content {

// Dot-path radii are tried from the floor upwards; a picture that cannot refuse wrong strokes
// at the floor may go down to the last resort.
inline constexpr double RADIUS_FLOOR = 0.6;
inline constexpr double RADIUS_LAST_RESORT = 0.55;
inline constexpr double RADIUS_CEILING = 0.9;
inline constexpr double MIN_GESTURE_THRESHOLD = 0.65;
inline constexpr double MAX_GESTURE_THRESHOLD = 0.9;

// What a judge needs to know of a picture.
struct JudgedPart {
    std::string name;             // seeds the simulated strokes
    Polyline missing;             // unlifted world units
    std::vector<Polyline> drawn;  // the strokes the puzzle shows
    bool useV4 = true;
    double radius = RADIUS_FLOOR;     // dot path
    Polyline solution;                // dot path: 60 points along `missing`
    LimitRect limit;                  // gesture
    std::vector<Polyline> templates;  // gesture: normalised, as the solution file holds them
    std::vector<Polyline> loaded;     // gesture: the templates as the game's library reads them
    double scoreRequired = 0;         // 0: the judge's default
    double highestThreshold = 0;      // gesture: the threshold may rise to this and still be fair
};

double ThresholdOf(const JudgedPart& p);
// The model judge's score of a finger; `slack` widens (positive) or narrows it, so that plans
// hold against the game's judges, which differ in the last hundredths.
double ModelScore(const JudgedPart& p, const Polyline& finger, double slack);

// Sets the radius; false when no radius both takes ordinary strokes and refuses wrong ones.
bool TuneDotPath(JudgedPart& p);
// Makes the picture a gesture picture: limit rectangle, templates (from several starting points
// when the part is a closed loop) and threshold; false when it cannot be judged fairly so.
bool TuneGesture(JudgedPart& p);

// Whether `judge` refuses the solution of `other` drawn on it. A gesture picture may raise its
// threshold (within what stays fair) to refuse it.
bool RefusesOrAdapts(JudgedPart& judge, const JudgedPart& other);
bool Refuses(const JudgedPart& judge, const JudgedPart& other);

}  // namespace content
