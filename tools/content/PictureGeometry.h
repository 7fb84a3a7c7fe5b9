#pragma once
// Where a picture's strokes lie on the game screen: icon strokes in world units, the part of an
// icon that is missing, and the mapping the gesture judge sees on the default window. Shared by
// the planner, the art and `check`, so all three agree on every picture's geometry.
#include <optional>
#include <string>
#include <vector>

#include "Geometry.h"
#include "IconPackage.h"
#include "SvgPath.h"

namespace content {

// An icon's strokes (its subpaths, in icon grid units), and one of them in unlifted world units.
std::optional<std::vector<SubPath>> StrokesOf(const Icon& icon, std::string* error);
Polyline StrokeToWorld(const SubPath& path);

// Which part of an icon is missing: a whole stroke, or one piece of a stroke between its
// corners (PiecesOf), written "3" or "3.2".
struct PartRef {
    int stroke = 0;  // counted from 1
    int piece = 0;   // 0 for the whole stroke, else counted from 1
    std::string Text() const;
    bool operator==(const PartRef&) const = default;
};
std::optional<PartRef> ParsePartRef(const std::string& text);

// The icon's drawing with the part cut out as a stroke of its own: the rest of a cut stroke
// stays drawn as the strokes before and after the gap.
struct CutDrawing {
    std::vector<SubPath> strokes;
    int missing = -1;  // index of the missing part in `strokes`
};
std::optional<CutDrawing> CutOut(const std::vector<SubPath>& strokes, PartRef part);
// Every part an icon offers: each stroke, and each piece of a stroke that has corners.
std::vector<PartRef> PartsOf(const std::vector<SubPath>& strokes);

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
