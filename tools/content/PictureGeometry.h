#pragma once
// Where a picture's lines lie on the game screen: the mapping the gesture judge sees on the
// default window and the drawing-limit rectangle. Shared by the planner and `check`, so both
// agree on every picture's geometry.
#include <optional>
#include <string>
#include <vector>

#include "Geometry.h"
#include "SvgPath.h"

namespace content {

Polyline Lifted(const Polyline& line);
Polyline Reversed(Polyline line);

// The limit rectangle of a gesture picture in canvas units: its centre is (x, y) from the
// canvas centre.
struct LimitRect {
    double x = 0, y = 0, width = 0, height = 0;
};
struct ScreenRect {
    double x = 0, y = 0, width = 0, height = 0;  // pixels, origin bottom left
    P2 Clamp(P2 p) const;
};
// Where a world point lands in the default window, as the gesture judge sees it (screen pixels
// from the bottom left, y then negated).
P2 WorldToGesturePoint(P2 world);
// The limit rectangle on the default window's screen, lifted as on the game screen.
ScreenRect LimitOnScreen(const LimitRect& limit);
// The points the gesture judge keeps of a finger moving through world points: clamped into
// the rectangle, thinned to 10 pixels, in its (x, -y) convention.
Polyline GesturePointsOf(const Polyline& fingerWorld, const LimitRect& limit);
// A gesture template drawn across the middle of the picture's limit rectangle on the default
// window. In unlifted world units, so any judge can take it.
Polyline TemplateInLimit(const Polyline& normalised, const LimitRect& limit);
// Straight strokes across the whole picture (unlifted world units).
std::vector<Polyline> StraightStrokesAcross();

}  // namespace content
