/*
 * Converts between world units, canvas units and pixels of the default window. World lines are
 * lifted by the caller before they are projected, while limit rectangles stay unlifted and gain
 * the lift in LimitOnScreen. TemplateInLimit goes the other way and takes the lift off again.
 */
#include "PictureGeometry.h"

#include <algorithm>
#include <cstdio>

#include "screens/GameDrawLayout.h"

namespace content {

namespace L = GameDrawLayout;

Polyline Lifted(const Polyline& line) {
    Polyline out;
    for (P2 p : line) out.push_back({p.x, p.y + L::PICTURE_LIFT_Y});
    return out;
}

Polyline Reversed(Polyline line) {
    std::reverse(line.begin(), line.end());
    return line;
}

P2 ScreenRect::Clamp(P2 p) const {
    // Width and height must not be negative, as std::clamp needs its lower bound no greater than
    // its upper one.
    return {std::clamp(p.x, x, x + width), std::clamp(p.y, y, y + height)};
}

P2 WorldToGesturePoint(P2 world) {
    // Both axes use the scale of the window's height, so shapes keep their proportions.
    const double pixelsPerUnit = L::DEFAULT_SCREEN_HEIGHT / L::VIEW_HEIGHT;
    const double x = (world.x - L::CAMERA_X) * pixelsPerUnit + L::DEFAULT_SCREEN_WIDTH / 2.0;
    const double y = (world.y - L::CAMERA_Y) * pixelsPerUnit + L::DEFAULT_SCREEN_HEIGHT / 2.0;
    return {x, -y};
}

ScreenRect LimitOnScreen(const LimitRect& limit) {
    const double pixelsPerCanvasUnit = L::DEFAULT_SCREEN_HEIGHT / L::CANVAS_REFERENCE_HEIGHT;
    // The lift is in world units and must become canvas units before it can be added to limit.y.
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
        // The rectangle has y growing upwards, so the point's sign is turned for the clamp and
        // turned back afterwards. A finger outside the rectangle slides along its edge.
        const P2 screen = rect.Clamp({g.x, -g.y});
        const P2 point{screen.x, -screen.y};
        // Distance is measured from the last kept point, so slow small moves add up until they
        // pass 10 pixels.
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
        // A template without height or width is placed on the middle line instead of being divided
        // by zero.
        const double v = box.Height() > 0 ? (p.y - box.minY) / box.Height() : 0.5;
        // An inset of 0.2 leaves the middle 60 percent: in a rectangle 500 pixels wide, x runs
        // from 100 to 400.
        const double sx = rect.x + rect.width * (inset + (1 - 2 * inset) * u);
        const double sy = rect.y + rect.height * (inset + (1 - 2 * inset) * (1 - v));
        world.push_back({(sx - L::DEFAULT_SCREEN_WIDTH / 2.0) / pixelsPerUnit + L::CAMERA_X,
                         (sy - L::DEFAULT_SCREEN_HEIGHT / 2.0) / pixelsPerUnit + L::CAMERA_Y -
                             L::PICTURE_LIFT_Y});
    }
    return world;
}

std::vector<Polyline> StraightStrokesAcross() {
    // Reaches 0.6 units past the picture's edge, so the strokes begin and end outside it.
    const double h = L::PICTURE_SIZE / 2 + 0.6;
    const double cx = L::PICTURE_CENTER_X, cy = L::PICTURE_CENTER_Y;
    return {{{cx - h, cy}, {cx + h, cy}},
            {{cx, cy + h}, {cx, cy - h}},
            {{cx - h, cy + h}, {cx + h, cy - h}},
            {{cx - h, cy - h}, {cx + h, cy + h}}};
}

}  // namespace content
