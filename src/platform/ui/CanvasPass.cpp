/*
 * Feeds drawing and hit testing from one template, Walk, which hands a visitor the graphics of a
 * canvas with the alpha, touch blocking and clip box gathered on the way down. WalkState travels
 * by value, so what one branch changes does not reach its siblings. Both passes take the same
 * sorted canvas list and update a canvas's layout before walking it. Drawing runs through the list
 * forwards and hit testing backwards, so the canvas drawn last is asked first.
 */
#include "platform/ui/CanvasPass.h"

#include <algorithm>
#include <optional>

#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Mask.h"

namespace ui {
namespace {

render::Rect Intersect(const render::Rect& a, const render::Rect& b) {
    const float left = std::max(a.x, b.x);
    const float bottom = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    // Boxes that do not meet give size zero, not a negative one: spans 0 to 10 and 20 to 30 would
    // give 10 - 20. An empty result stays empty through further masks below.
    return {left, bottom, std::max(0.0f, right - left), std::max(0.0f, top - bottom)};
}

// The screen box a mask clips to.
render::Rect ScreenBounds(const Canvas& canvas, const RectTransform& rt) {
    const render::Rect r = rt.rect();
    const engine::Vec2 corners[4] = {canvas.LocalToScreen(rt, {r.x, r.y}),
                                     canvas.LocalToScreen(rt, {r.x + r.width, r.y}),
                                     canvas.LocalToScreen(rt, {r.x + r.width, r.y + r.height}),
                                     canvas.LocalToScreen(rt, {r.x, r.y + r.height})};
    // Takes the smallest upright box around the corners, which for a rotated mask is larger than
    // the mask: a 100 by 100 pixel square turned 45 degrees clips to about 141 by 141.
    engine::Vec2 lo = corners[0], hi = corners[0];
    for (const auto& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

struct WalkState {
    float alpha = 1;
    bool blocksRaycasts = true;
    render::Rect clip;
};

// Calls visit(graphic, state) for every enabled graphic in drawing order.
template <class Visit>
void Walk(const Canvas& canvas, engine::GameObject& object, WalkState state, Visit& visit) {
    if (!object.activeSelf()) return;
    if (const CanvasGroup* group = object.GetComponent<CanvasGroup>(); group && group->enabled()) {
        // 0.8 under 0.5 gives 0.4, or stays 0.8 when the group ignores its parents. Keep this in
        // step with GroupStateOf, which combines the same fields walking upwards.
        state.alpha = group->ignoreParentGroups ? group->alpha : state.alpha * group->alpha;
        state.blocksRaycasts =
            group->blocksRaycasts && (group->ignoreParentGroups || state.blocksRaycasts);
    }
    const Mask* mask = object.GetComponent<Mask>();
    const bool masking = mask && mask->enabled();
    for (const auto& component : object.components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (!graphic || !graphic->enabled()) continue;
        // The visitor does not see these graphics at all, so a hidden mask graphic catches no
        // touches either.
        if (masking && !mask->showMaskGraphic) continue;
        visit(*graphic, state);
    }
    // Narrowed after the object's own graphics were visited, so a mask cuts its children and not
    // itself.
    if (masking)
        if (const auto* rt = dynamic_cast<const RectTransform*>(&object.transform()))
            state.clip = Intersect(state.clip, ScreenBounds(canvas, *rt));
    // A copy of the list: a child may be re-parented by a handler during a walk.
    const std::vector<engine::Transform*> children = object.transform().children();
    for (engine::Transform* child : children) Walk(canvas, child->gameObject(), state, visit);
}

}  // namespace

std::vector<Canvas*> RootCanvases(engine::World& world) {
    std::vector<Canvas*> canvases = world.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](const Canvas* c) {
        return !c->isActiveAndEnabled() || !c->isRootCanvas() || !c->rectTransform();
    });
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    return canvases;
}

void DrawCanvases(engine::World& world, render::Renderer& renderer) {
    for (Canvas* canvas : RootCanvases(world)) {
        canvas->UpdateLayout();
        WalkState start;
        start.clip = canvas->pixelRect();
        // Empty at the start of a canvas, so its first visible graphic sets the clip; after that
        // SetClip runs when the box changes.
        std::optional<render::Rect> applied;
        auto draw = [&](Graphic& graphic, const WalkState& state) {
            if (state.clip.width <= 0 || state.clip.height <= 0) return;
            if (!applied || !(*applied == state.clip)) {
                renderer.SetClip(&state.clip);
                applied = state.clip;
            }
            CanvasDrawContext context{renderer, *canvas, state.alpha};
            graphic.DrawGraphic(context);
        };
        Walk(*canvas, canvas->gameObject(), start, draw);
    }
    renderer.SetClip(nullptr);
}

Graphic* RaycastTopmost(engine::World& world, engine::Vec2 screenPoint) {
    const std::vector<Canvas*> canvases = RootCanvases(world);
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        canvas->UpdateLayout();
        WalkState start;
        start.clip = canvas->pixelRect();
        Graphic* hit = nullptr;
        auto test = [&](Graphic& graphic, const WalkState& state) {
            if (!graphic.raycastTarget || !state.blocksRaycasts) return;
            if (!state.clip.Contains(screenPoint) || state.clip.width <= 0) return;
            const RectTransform* rt = graphic.rectTransform();
            if (!rt) return;
            // Shrunk to nothing (a hidden pop-in): every point would map onto its centre.
            const engine::Vec3 scale = rt->lossyScale();
            if (scale.x == 0 || scale.y == 0) return;
            // A later visit overwrites an earlier one because it is drawn on top, so the walk runs
            // to its end instead of stopping at the first hit.
            if (rt->ContainsLocal(canvas->ScreenToLocal(*rt, screenPoint))) hit = &graphic;
        };
        Walk(*canvas, canvas->gameObject(), start, test);
        if (hit) return hit;
    }
    return nullptr;
}

}  // namespace ui
