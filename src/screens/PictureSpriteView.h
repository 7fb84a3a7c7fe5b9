#pragma once
// The stage picture in the world. The picture control puts its art on an interface image, but
// canvases draw over every camera, and the solution dots and the finger's trace must lie over
// the picture: so that image stays hidden and this sprite, where the picture control stands in
// the world, shows whatever the image holds.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"

class PictureSpriteView : public engine::Component {
public:
    engine::Ref<ui::Image> source;
    engine::Ref<render::SpriteRenderer> target;

protected:
    // After the frame's routines, which swap the image on a win, and before drawing.
    void LateUpdate() override;
};
