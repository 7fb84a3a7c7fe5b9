#pragma once
// Small flat icons drawn from shapes rather than shipped art: convex polygons, ellipses and arcs
// laid out in a unit box (-0.5..0.5 on both axes, y up) that is stretched over the element's
// rectangle. Each shape takes the graphic's colour unless it brings its own (the holes and cuts
// of an icon take the colour of what lies behind it).
#include <vector>

#include "platform/engine/Math.h"
#include "platform/render/Color.h"
#include "platform/ui/Graphic.h"

class ShapeIcon : public ui::Graphic {
public:
    struct Shape {
        enum class Kind { Polygon, Ellipse, Arc };
        Kind kind = Kind::Polygon;
        std::vector<engine::Vec2> points;  // polygon: convex, counter-clockwise
        engine::Vec2 centre;
        engine::Vec2 radii;                    // ellipse
        float inner = 0, outer = 0;            // arc radii
        float fromDegrees = 0, toDegrees = 0;  // arc, counter-clockwise from +x
        bool ownColor = false;
        render::Color color;
    };
    using Shapes = std::vector<Shape>;

    Shapes shapes;

    ShapeIcon() { raycastTarget = false; }
    void DrawGraphic(ui::CanvasDrawContext& context) override;
};

// The game's icons; `cut` is the colour of the cuts and holes (the face they sit on).
namespace Icons {
ShapeIcon::Shapes Gear(render::Color cut);
ShapeIcon::Shapes Close();
ShapeIcon::Shapes Plus();
ShapeIcon::Shapes Minus();
ShapeIcon::Shapes MusicNote();
ShapeIcon::Shapes Speaker();
ShapeIcon::Shapes Vibration(render::Color cut);
ShapeIcon::Shapes Mail(render::Color cut);
ShapeIcon::Shapes Lock(render::Color cut);
ShapeIcon::Shapes Info(render::Color cut);
ShapeIcon::Shapes Globe();
ShapeIcon::Shapes Home(render::Color cut);
ShapeIcon::Shapes Replay();
ShapeIcon::Shapes Play();
ShapeIcon::Shapes Bulb(render::Color cut);
}  // namespace Icons
