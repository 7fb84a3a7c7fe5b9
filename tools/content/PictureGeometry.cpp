/*
 * Carries a picture from icon path data to the coordinates in which it is judged. StrokesOf splits
 * an icon into strokes, CutOut separates the missing part from them, and StrokeToWorld turns each
 * stroke into a world polyline. The remaining functions convert between world units, screen pixels
 * and the gesture judge's y-negated points, using one set of layout constants. World lines stay
 * unlifted until Lifted is applied, whereas LimitOnScreen already includes the lift, so the two
 * kinds must not be mixed.
 */
#include "PictureGeometry.h"

#include <algorithm>
#include <cstdio>

#include "screens/GameDrawLayout.h"

namespace content {

namespace L = GameDrawLayout;

// One path can hold several subpaths, and each becomes a stroke of its own. A single unreadable
// path fails the whole icon.
std::optional<std::vector<SubPath>> StrokesOf(const Icon& icon, std::string* error) {
    std::vector<SubPath> strokes;
    for (const std::string& d : icon.pathData) {
        auto parsed = ParseSvgPath(d, error);
        if (!parsed) return std::nullopt;
        // Subpaths without segments are dropped here, so the stroke numbers in a PartRef count
        // only the strokes that remain.
        for (SubPath& s : *parsed)
            if (!s.segments.empty()) strokes.push_back(std::move(s));
    }
    return strokes;
}

Polyline StrokeToWorld(const SubPath& path) {
    Polyline world;
    for (P2 p : path.Flatten(0.05))
        world.push_back(
            {L::IconToWorldX(static_cast<float>(p.x)), L::IconToWorldY(static_cast<float>(p.y))});
    return world;
}

std::string PartRef::Text() const {
    return std::to_string(stroke) + (piece > 0 ? "." + std::to_string(piece) : "");
}

// The number of items read tells the forms apart: "3" gives one and "3.2" gives two. "3." also
// gives one, but its dot rules it out, and in "3.2x" the tail makes it three, which is refused.
// "3.0" is accepted and means the whole stroke.
std::optional<PartRef> ParsePartRef(const std::string& text) {
    PartRef part;
    char tail = 0;
    const int read = std::sscanf(text.c_str(), "%d.%d%c", &part.stroke, &part.piece, &tail);
    if ((read == 1 && text.find('.') == std::string::npos) || read == 2) {
        if (part.stroke < 1 || part.piece < 0) return std::nullopt;
        return part;
    }
    return std::nullopt;
}

// Gives nullopt when the stroke or piece does not exist, including any piece of a stroke that has
// no corners to divide it.
std::optional<CutDrawing> CutOut(const std::vector<SubPath>& strokes, PartRef part) {
    const int count = static_cast<int>(strokes.size());
    if (part.stroke < 1 || part.stroke > count) return std::nullopt;
    const int k = part.stroke - 1;
    CutDrawing cut;
    if (part.piece == 0) {
        cut.strokes = strokes;
        cut.missing = k;
        return cut;
    }
    const SubPath& stroke = strokes[static_cast<std::size_t>(k)];
    const std::vector<SubPath> pieces = PiecesOf(stroke);
    const int n = static_cast<int>(pieces.size());
    if (n < 2 || part.piece > n) return std::nullopt;
    const int p = part.piece - 1;
    // In a closed stroke the last piece runs on into the first. If B is cut from the loop A B C D,
    // what remains is the one stroke C D A, not two strokes that happen to touch.
    const bool loop =
        !stroke.segments.empty() && Distance(stroke.segments.back().to, stroke.start) < 1e-6;
    std::vector<SubPath> before(pieces.begin(), pieces.begin() + p);
    std::vector<SubPath> after(pieces.begin() + p + 1, pieces.end());
    if (loop) {  // round the loop from the gap's far side back to its near side
        after.insert(after.end(), before.begin(), before.end());
        before.clear();
    }
    // The other strokes keep their order, but indices can shift, so `missing` is taken just before
    // its piece is added. Cutting the middle of three pieces from stroke 2 of 3 gives stroke 1,
    // before, piece, after, stroke 3, with `missing` at 2.
    for (int j = 0; j < count; ++j) {
        if (j != k) {
            cut.strokes.push_back(strokes[static_cast<std::size_t>(j)]);
            continue;
        }
        if (!before.empty()) cut.strokes.push_back(Joined(before));
        cut.missing = static_cast<int>(cut.strokes.size());
        cut.strokes.push_back(pieces[static_cast<std::size_t>(p)]);
        if (!after.empty()) cut.strokes.push_back(Joined(after));
    }
    return cut;
}

// The references are ones CutOut accepts. A stroke 2 with three pieces yields 2, 2.1, 2.2 and 2.3;
// a stroke with a single piece yields only itself.
std::vector<PartRef> PartsOf(const std::vector<SubPath>& strokes) {
    std::vector<PartRef> parts;
    for (int k = 0; k < static_cast<int>(strokes.size()); ++k) {
        parts.push_back({k + 1, 0});
        const int pieces = static_cast<int>(PiecesOf(strokes[static_cast<std::size_t>(k)]).size());
        if (pieces >= 2)
            for (int p = 1; p <= pieces; ++p) parts.push_back({k + 1, p});
    }
    return parts;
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

// Width and height must not be negative, since std::clamp requires its lower bound not to exceed
// the upper.
P2 ScreenRect::Clamp(P2 p) const {
    return {std::clamp(p.x, x, x + width), std::clamp(p.y, y, y + height)};
}

P2 WorldToGesturePoint(P2 world) {
    const double pixelsPerUnit = L::DEFAULT_SCREEN_HEIGHT / L::VIEW_HEIGHT;
    const double x = (world.x - L::CAMERA_X) * pixelsPerUnit + L::DEFAULT_SCREEN_WIDTH / 2.0;
    const double y = (world.y - L::CAMERA_Y) * pixelsPerUnit + L::DEFAULT_SCREEN_HEIGHT / 2.0;
    return {x, -y};
}

// The lift is turned into canvas units first, so it scales to pixels together with the rectangle's
// centre. The result is stored by its bottom left corner rather than by its centre.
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
        // The rectangle is in upright screen pixels, so y is negated back for the clamp and
        // negated again afterwards.
        const P2 screen = rect.Clamp({g.x, -g.y});
        const P2 point{screen.x, -screen.y};
        // The distance is measured from the last kept point, after clamping. Points at 0, 6 and 12
        // pixels leave 0 and 12, and one exactly 10 away is dropped. The finger's final point can
        // therefore be missing.
        if (points.empty() || Distance(points.back(), point) > 10) points.push_back(point);
    }
    return points;
}

Polyline TemplateInLimit(const Polyline& normalised, const LimitRect& limit) {
    const ScreenRect rect = LimitOnScreen(limit);
    const Box box = BoundsOf(normalised);
    // Leaves a fifth of the rectangle free on each side, so the template spans 0.2 to 0.8 of it.
    // Width and height are stretched separately, which does not keep the template's proportions.
    const double inset = 0.2;
    const double pixelsPerUnit = L::DEFAULT_SCREEN_HEIGHT / L::VIEW_HEIGHT;
    Polyline world;
    // A template with no width or no height is centred on that axis, which also avoids dividing by
    // zero.
    for (P2 p : normalised) {
        // Template points are (x, -y) of the screen: their y grows downwards on the screen.
        const double u = box.Width() > 0 ? (p.x - box.minX) / box.Width() : 0.5;
        const double v = box.Height() > 0 ? (p.y - box.minY) / box.Height() : 0.5;
        const double sx = rect.x + rect.width * (inset + (1 - 2 * inset) * u);
        const double sy = rect.y + rect.height * (inset + (1 - 2 * inset) * (1 - v));
        // Inverts the mapping of WorldToGesturePoint and takes out the lift that LimitOnScreen
        // added, so that applying Lifted brings the line back into the rectangle.
        world.push_back({(sx - L::DEFAULT_SCREEN_WIDTH / 2.0) / pixelsPerUnit + L::CAMERA_X,
                         (sy - L::DEFAULT_SCREEN_HEIGHT / 2.0) / pixelsPerUnit + L::CAMERA_Y -
                             L::PICTURE_LIFT_Y});
    }
    return world;
}

// One horizontal, one vertical and two diagonal strokes, each in one direction only. They start
// and end 0.6 beyond the picture's edges, so they cross it completely.
std::vector<Polyline> StraightStrokesAcross() {
    const double h = L::PICTURE_SIZE / 2 + 0.6;
    const double cx = L::PICTURE_CENTER_X, cy = L::PICTURE_CENTER_Y;
    return {{{cx - h, cy}, {cx + h, cy}},
            {{cx, cy + h}, {cx, cy - h}},
            {{cx - h, cy + h}, {cx + h, cy - h}},
            {{cx - h, cy - h}, {cx + h, cy + h}}};
}

}  // namespace content
