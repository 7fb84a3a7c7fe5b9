#pragma once
// Quick stand-ins for the two judges, used while the content is planned: they let the planner
// try thousands of strokes in a second. The shipped content is then verified by `check`, which
// runs the game's own judges.
#include <vector>

#include "Geometry.h"

namespace content {

// The dot-path judge: a stroke scores the share of dots it came within `radius` of, or 0 when
// any of its positions left the corridor around the dot path (run-on past an open path's ends
// forgiven) or it travelled less than its share of the path (StrokeRules).
struct DotPathModel {
    Polyline dots;  // world units, as placed on the screen
    double radius = 0.5;
    double Score(const Polyline& finger) const;
};

// $1 preprocessing: resample to 60, rotate the indicative angle away, scale into a 250 box,
// centre on the origin.
Polyline NormalizeGesture(const Polyline& points);
// $1 matching score (1 - distance / half diagonal) of a normalised stroke against the best of
// the normalised templates.
double GestureScore(const Polyline& stroke, const std::vector<Polyline>& templates);

// The world point (unlifted frame lifted, as the screen shows it) under a gesture point of the
// default window: the inverse of WorldToGesturePoint.
P2 GesturePointToWorld(P2 point);
// Whether gesture points of the default window lie at the place and size of a part drawn at
// these lifted world points, by the game's rule.
bool GestureAtPart(const Polyline& gesturePoints, const Polyline& liftedPart);

// A finger along a path: one position every `step` world units, pushed sideways by a slow
// wave of `wobble` world units, as a hand that does not quite follow the line.
Polyline FingerAlong(const Polyline& path, double step, double wobble);

}  // namespace content
