/*
 * Collects the enabled cameras and drawables once, sorts both lists, then walks the whole drawable
 * list for each camera whose viewport has an area. The lists hold plain pointers, so no component
 * in them may be freed before the pass ends.
 */
#include "platform/render/CameraPass.h"

#include <algorithm>

#include "platform/engine/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Drawable.h"
#include "platform/render/Renderer.h"

namespace render {

void DrawCameras(engine::World& world, Renderer& renderer) {
    std::vector<Camera*> cameras = world.FindObjectsOfType<Camera>();
    std::erase_if(cameras, [](const Camera* c) { return !c->isActiveAndEnabled(); });
    // A stable sort leaves cameras of equal depth in the order the world returned them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    if (cameras.empty()) return;

    // Creation order comes from the world; the stable sort keeps it among equal orders.
    std::vector<Drawable*> drawables = world.FindObjectsOfType<Drawable>();
    std::erase_if(drawables, [](const Drawable* d) { return !d->isActiveAndEnabled(); });
    std::stable_sort(drawables.begin(), drawables.end(), [](const Drawable* a, const Drawable* b) {
        return a->sortingOrder < b->sortingOrder;
    });

    for (Camera* camera : cameras) {
        const Rect viewport = camera->pixelRect();
        if (viewport.width <= 0 || viewport.height <= 0) continue;
        if (camera->clearsBackground) renderer.Clear(camera->backgroundColor, viewport);
        renderer.SetClip(&viewport);
        DrawContext context{renderer, *camera};
        for (Drawable* d : drawables) {
            // Checked before the shift below, because shifting a 32-bit value by a negative count
            // or by 32 or more is undefined.
            if (d->layer < 0 || d->layer > 31) continue;
            // Shifts the layer's bit down to bit 0: layer 3 passes a mask of 8, since 8 >> 3 is 1.
            if ((camera->cullingMask >> d->layer & 1u) == 0) continue;
            d->Draw(context);
        }
    }
    // Otherwise the last camera's viewport would remain the clip after the pass.
    renderer.SetClip(nullptr);
}

}  // namespace render
