/*
 * Draws icons from simple shapes whose places and sizes are fractions of the icon's box, centred
 * on 0, 0 with y upwards. The builders in Icons return lists of polygons, ellipses and arcs, and
 * DrawGraphic scales each shape to the element's rectangle, splits it into triangles and sends
 * them to the renderer. The list order is the painting order, so later shapes cover earlier ones.
 * A cut relies on this: it makes no hole but paints over what is below in a colour the caller
 * picks.
 */
#include "screens/ShapeIcon.h"

#include <cmath>

#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"

namespace {

constexpr int ELLIPSE_SEGMENTS = 28;
constexpr float ARC_STEP_DEGREES = 10;

using engine::Vec2;
using Shape = ShapeIcon::Shape;
using Shapes = ShapeIcon::Shapes;

// 0 degrees is to the right and the angle grows anticlockwise, so 90 is the top. Two radii let the
// same formula serve ellipses.
Vec2 OnCircle(Vec2 centre, Vec2 radii, float degrees) {
    const float a = degrees * engine::DEG_TO_RAD;
    return {centre.x + std::cos(a) * radii.x, centre.y + std::sin(a) * radii.y};
}

// The points must follow the outline in order and form a convex shape, because DrawGraphic fans
// triangles out from the first one.
Shape Polygon(std::vector<Vec2> points) {
    Shape s;
    s.points = std::move(points);
    return s;
}

Shape Box(Vec2 min, Vec2 max) {
    return Polygon({min, {max.x, min.y}, max, {min.x, max.y}});
}

Shape Ellipse(Vec2 centre, Vec2 radii) {
    Shape s;
    s.kind = Shape::Kind::Ellipse;
    s.centre = centre;
    s.radii = radii;
    return s;
}

Shape Disc(Vec2 centre, float radius) {
    return Ellipse(centre, {radius, radius});
}

Shape Arc(Vec2 centre, float inner, float outer, float from, float to) {
    Shape s;
    s.kind = Shape::Kind::Arc;
    s.centre = centre;
    s.inner = inner;
    s.outer = outer;
    s.fromDegrees = from;
    s.toDegrees = to;
    return s;
}

// A stroke from a to b with round ends.
void Bar(Shapes& shapes, Vec2 a, Vec2 b, float halfWidth) {
    const Vec2 d = b - a;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // With both ends in the same place there is no direction to divide by, so nothing is added,
    // not even a dot.
    if (length <= 0) return;
    // This is the direction turned by 90 degrees and scaled to halfWidth: from 0, 0 to 1, 0 with
    // 0.1 it is 0, 0.1, and the corners lie 0.1 above and below the line.
    const Vec2 n{-d.y / length * halfWidth, d.x / length * halfWidth};
    shapes.push_back(Polygon({a - n, b - n, b + n, a + n}));
    shapes.push_back(Disc(a, halfWidth));
    shapes.push_back(Disc(b, halfWidth));
}

Shape Cut(Shape s, render::Color color) {
    s.ownColor = true;
    s.color = color;
    return s;
}

}  // namespace

void ShapeIcon::DrawGraphic(ui::CanvasDrawContext& context) {
    const ui::RectTransform* rt = rectTransform();
    if (!rt) return;
    const render::Rect r = rt->rect();
    if (r.width <= 0 || r.height <= 0) return;
    const render::Color base = drawColor(context);
    // Maps -0.5 to the left or lower edge of the rectangle and 0.5 to the opposite one. Width and
    // height scale separately, so a box that is not square stretches the icon.
    auto screen = [&](Vec2 p) {
        return context.canvas.LocalToScreen(
            *rt, {r.x + (p.x + 0.5f) * r.width, r.y + (p.y + 0.5f) * r.height});
    };
    std::vector<render::Vertex> vertices;
    std::vector<int> indices;
    for (const Shape& shape : shapes) {
        // A shape's own colour is tinted and faded like the rest.
        render::Color c = base;
        if (shape.ownColor) {
            c = shape.color * tint;
            c.a *= context.alpha;
        }
        // Indices count from the first vertex of the current shape, so both lists start empty for
        // each one while keeping their memory.
        vertices.clear();
        indices.clear();
        switch (shape.kind) {
            case Shape::Kind::Polygon:
                for (Vec2 p : shape.points) vertices.push_back({screen(p), c, {}});
                // Four points give the triangles 0 1 2 and 0 2 3. Fewer than three give none, and
                // the shape is then not drawn.
                for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i)
                    indices.insert(indices.end(), {0, i, i + 1});
                break;
            case Shape::Kind::Ellipse:
                vertices.push_back({screen(shape.centre), c, {}});
                // Vertex 0 is the centre, so rim point i is vertex i + 1. The last rim point falls
                // on the first again, which closes the outline: 29 rim points make 28 triangles.
                for (int i = 0; i <= ELLIPSE_SEGMENTS; ++i) {
                    const float degrees = 360.0f * static_cast<float>(i) / ELLIPSE_SEGMENTS;
                    vertices.push_back(
                        {screen(OnCircle(shape.centre, shape.radii, degrees)), c, {}});
                    if (i > 0) indices.insert(indices.end(), {0, i, i + 1});
                }
                break;
            case Shape::Kind::Arc: {
                const float span = shape.toDegrees - shape.fromDegrees;
                // A span of 110 degrees takes 11 steps. At least one step is kept so that an empty
                // span does not divide by zero, and the absolute value lets an arc run backwards.
                const int steps =
                    std::max(1, static_cast<int>(std::ceil(std::fabs(span) / ARC_STEP_DEGREES)));
                for (int i = 0; i <= steps; ++i) {
                    const float degrees = shape.fromDegrees + span * static_cast<float>(i) / steps;
                    vertices.push_back(
                        {screen(OnCircle(shape.centre, {shape.inner, shape.inner}, degrees)),
                         c,
                         {}});
                    vertices.push_back(
                        {screen(OnCircle(shape.centre, {shape.outer, shape.outer}, degrees)),
                         c,
                         {}});
                    if (i > 0) {
                        // Each step adds an inner and an outer vertex, so k is the inner one of
                        // this step and k - 2 that of the step before. For i = 1 the triangles are
                        // 0 1 3 and 0 3 2, one quad of the band.
                        const int k = 2 * i;
                        indices.insert(indices.end(), {k - 2, k - 1, k + 1, k - 2, k + 1, k});
                    }
                }
                break;
            }
        }
        if (!indices.empty()) context.renderer.DrawGeometry(nullptr, vertices, indices);
    }
}

namespace Icons {

Shapes Gear(render::Color cut) {
    Shapes s;
    // Each bar runs right across the centre, so four of them, 45 degrees apart, make eight teeth.
    // With their round ends they reach 0.38 + 0.09 = 0.47, just inside the box.
    for (int i = 0; i < 4; ++i) {
        const float a = static_cast<float>(i) * 45;
        Bar(s, OnCircle({}, {0.38f, 0.38f}, a), OnCircle({}, {0.38f, 0.38f}, a + 180), 0.09f);
    }
    s.push_back(Disc({}, 0.31f));
    s.push_back(Cut(Disc({}, 0.13f), cut));
    return s;
}

Shapes Close() {
    Shapes s;
    Bar(s, {-0.3f, -0.3f}, {0.3f, 0.3f}, 0.08f);
    Bar(s, {-0.3f, 0.3f}, {0.3f, -0.3f}, 0.08f);
    return s;
}

Shapes Plus() {
    Shapes s;
    Bar(s, {-0.32f, 0}, {0.32f, 0}, 0.08f);
    Bar(s, {0, -0.32f}, {0, 0.32f}, 0.08f);
    return s;
}

Shapes Minus() {
    Shapes s;
    Bar(s, {-0.32f, 0}, {0.32f, 0}, 0.08f);
    return s;
}

Shapes MusicNote() {
    Shapes s;
    s.push_back(Ellipse({-0.2f, -0.24f}, {0.17f, 0.13f}));
    s.push_back(Ellipse({0.24f, -0.14f}, {0.17f, 0.13f}));
    // The stem stands at the right edge of its note head, which ends at -0.2 + 0.17 = -0.03, so
    // the two overlap without a gap.
    Bar(s, {-0.05f, -0.22f}, {-0.05f, 0.34f}, 0.045f);
    Bar(s, {0.39f, -0.12f}, {0.39f, 0.42f}, 0.045f);
    s.push_back(Polygon({{-0.09f, 0.24f}, {0.43f, 0.32f}, {0.43f, 0.46f}, {-0.09f, 0.38f}}));
    return s;
}

Shapes Speaker() {
    Shapes s;
    s.push_back(Box({-0.44f, -0.13f}, {-0.2f, 0.13f}));
    s.push_back(Polygon({{-0.22f, -0.13f}, {0.04f, -0.36f}, {0.04f, 0.36f}, {-0.22f, 0.13f}}));
    s.push_back(Arc({0.04f, 0}, 0.14f, 0.21f, -55, 55));
    s.push_back(Arc({0.04f, 0}, 0.3f, 0.37f, -55, 55));
    return s;
}

Shapes Vibration(render::Color cut) {
    Shapes s;
    s.push_back(Box({-0.18f, -0.38f}, {0.18f, 0.38f}));
    s.push_back(Cut(Box({-0.12f, -0.26f}, {0.12f, 0.28f}), cut));
    // The same zigzag is mirrored by the sign of side. Its strokes share their end points, where
    // the round ends fill the corners.
    for (float side : {-1.0f, 1.0f}) {
        Bar(s, {0.29f * side, 0.22f}, {0.4f * side, 0.08f}, 0.035f);
        Bar(s, {0.4f * side, 0.08f}, {0.29f * side, -0.08f}, 0.035f);
        Bar(s, {0.29f * side, -0.08f}, {0.4f * side, -0.22f}, 0.035f);
    }
    return s;
}

Shapes Mail(render::Color cut) {
    Shapes s;
    s.push_back(Box({-0.44f, -0.3f}, {0.44f, 0.3f}));
    Shapes flap;
    Bar(flap, {-0.36f, 0.23f}, {0, -0.04f}, 0.045f);
    Bar(flap, {0, -0.04f}, {0.36f, 0.23f}, 0.045f);
    // A bar is made of three shapes, so the flap is gathered in a list of its own and each part
    // gets the cut colour.
    for (Shape& f : flap) s.push_back(Cut(f, cut));
    return s;
}

Shapes Lock(render::Color cut) {
    Shapes s;
    // The half ring ends at a height of 0.08, and the body reaches up to 0.1, so the two join
    // without a gap.
    s.push_back(Arc({0, 0.08f}, 0.15f, 0.25f, 0, 180));
    s.push_back(Box({-0.32f, -0.4f}, {0.32f, 0.1f}));
    s.push_back(Cut(Disc({0, -0.1f}, 0.08f), cut));
    s.push_back(Cut(Box({-0.035f, -0.28f}, {0.035f, -0.12f}), cut));
    return s;
}

Shapes Info(render::Color cut) {
    Shapes s;
    s.push_back(Disc({}, 0.46f));
    s.push_back(Cut(Disc({0, 0.22f}, 0.075f), cut));
    Shapes stem;
    Bar(stem, {0, -0.26f}, {0, 0.04f}, 0.07f);
    for (Shape& part : stem) s.push_back(Cut(part, cut));
    return s;
}

Shapes Globe() {
    // A ring with its equator, two parallels and a meridian.
    Shapes s;
    s.push_back(Arc({}, 0.37f, 0.46f, 0, 360));
    Bar(s, {-0.42f, 0}, {0.42f, 0}, 0.045f);
    // At this height the ring lies between about 0.30 and 0.40 from the middle, so a bar ending at
    // 0.34 runs into it without sticking out.
    Bar(s, {-0.34f, 0.22f}, {0.34f, 0.22f}, 0.04f);
    Bar(s, {-0.34f, -0.22f}, {0.34f, -0.22f}, 0.04f);
    Bar(s, {0, -0.42f}, {0, 0.42f}, 0.045f);
    return s;
}

Shapes Home(render::Color cut) {
    Shapes s;
    s.push_back(Polygon({{-0.46f, 0.02f}, {0, 0.44f}, {0.46f, 0.02f}}));
    s.push_back(Box({-0.32f, -0.42f}, {0.32f, 0.06f}));
    s.push_back(Cut(Box({-0.09f, -0.42f}, {0.09f, -0.14f}), cut));
    return s;
}

Shapes Replay() {
    Shapes s;
    // The gap from 0 to 70 degrees leaves room for the arrow head. Its centre radius of 0.28 is
    // the middle of the band between 0.22 and 0.34.
    s.push_back(Arc({}, 0.22f, 0.34f, 70, 360));
    // The arrow head at the arc's start, pointing the way it turns.
    const Vec2 at = OnCircle({}, {0.28f, 0.28f}, 70);
    const Vec2 radial = OnCircle({}, {1, 1}, 70);
    // The radial direction turned clockwise, towards smaller angles, so the tip points into the
    // gap.
    const Vec2 along{radial.y, -radial.x};
    s.push_back(Polygon({at + radial * 0.17f, at - radial * 0.17f, at + along * 0.2f}));
    return s;
}

Shapes Play() {
    return {Polygon({{-0.24f, -0.34f}, {0.36f, 0}, {-0.24f, 0.34f}})};
}

Shapes Bulb(render::Color cut) {
    Shapes s;
    s.push_back(Disc({0, 0.14f}, 0.3f));
    s.push_back(Box({-0.15f, -0.26f}, {0.15f, -0.04f}));
    // Slightly wider than the neck, 0.16 against 0.15, so that no sliver of it is left at the
    // sides of the stripe.
    s.push_back(Cut(Box({-0.16f, -0.2f}, {0.16f, -0.16f}), cut));
    s.push_back(Box({-0.09f, -0.4f}, {0.09f, -0.3f}));
    return s;
}

}  // namespace Icons
