#pragma once
// Clips everything below its object to its rectangle (on screen, axis aligned), for drawing and
// for touches. The object's own graphic shows unless `showMaskGraphic` is false.
#include "platform/engine/Component.h"

namespace ui {

class Mask : public engine::Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace ui
