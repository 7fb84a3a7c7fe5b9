#pragma once
// Scales a canvas with the screen: the layout is made for `referenceResolution`, and the scale
// follows the screen's width (match 0), its height (match 1) or a blend between them,
// geometrically, so doubling the width and halving the height at match 0.5 keeps scale 1.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace ui {

class CanvasScaler : public engine::Component {
public:
    static constexpr engine::Vec2 DEFAULT_REFERENCE_RESOLUTION{640, 1136};

    engine::Vec2 referenceResolution = DEFAULT_REFERENCE_RESOLUTION;
    float matchWidthOrHeight = 0;
    // Sprite pixels per canvas unit at native size: sprites made at this density show 1:1.
    float referencePixelsPerUnit = 100;

    float ScaleFor(engine::Vec2 screenSize) const;
};

}  // namespace ui
