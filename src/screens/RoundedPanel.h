#pragma once
// A flat rounded rectangle filling its element: the face of buttons, badges and banners. Drawn
// as one convex fan, so a translucent colour blends evenly. A radius of half the shorter side
// makes a pill (or a disc).
#include "platform/ui/Graphic.h"

class RoundedPanel : public ui::Graphic {
public:
    float cornerRadius = 24;  // canvas units, clamped to half the shorter side

    void DrawGraphic(ui::CanvasDrawContext& context) override;
};
