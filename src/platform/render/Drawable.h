#pragma once
// The base of what cameras draw (sprites, lines). Drawables draw by ascending `sortingOrder`,
// equal orders in creation order; a camera draws the drawables whose `layer` bit is in its
// culling mask.
#include "platform/engine/Component.h"

namespace render {

class Camera;
class Renderer;

struct DrawContext {
    Renderer& renderer;
    const Camera& camera;
};

class Drawable : public engine::Component {
public:
    int sortingOrder = 0;
    int layer = 0;  // 0..31

    virtual void Draw(DrawContext& context) const = 0;
};

}  // namespace render
