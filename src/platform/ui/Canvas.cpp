/*
 * Sizes a canvas to its camera or window and converts points between elements and the screen.
 * UpdateLayout must run before a conversion when the screen or the elements have changed, since
 * both conversions read the root's current rectangle.
 */
#include "platform/ui/Canvas.h"

#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"

namespace ui {
namespace {

// Parents are synced before their children, whose layout builds on them. Plain transforms are
// passed through to reach any RectTransform below.
void SyncTree(engine::Transform& t) {
    if (auto* rt = dynamic_cast<RectTransform*>(&t)) rt->SyncLayout();
    for (engine::Transform* child : t.children()) SyncTree(*child);
}

}  // namespace

render::Rect Canvas::pixelRect() const {
    // A missing or inactive camera falls back to the whole window.
    if (const render::Camera* camera = worldCamera.get(); camera && camera->isActiveAndEnabled())
        return camera->pixelRect();
    return {0, 0, static_cast<float>(device::Screen::width()),
            static_cast<float>(device::Screen::height())};
}

float Canvas::scaleFactor() const {
    const CanvasScaler* scaler = GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    const render::Rect px = pixelRect();
    return scaler->ScaleFor({px.width, px.height});
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

bool Canvas::isRootCanvas() const {
    for (engine::Transform* t = transform().parent(); t; t = t->parent())
        if (const Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled())
            return false;
    return true;
}

// Keeps climbing after a match, so the outermost enabled canvas wins; null when there is none.
Canvas* Canvas::RootCanvasOf(const engine::GameObject& object) {
    Canvas* root = nullptr;
    for (engine::Transform* t = &object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

void Canvas::UpdateLayout() {
    RectTransform* root = rectTransform();
    if (!root) return;
    const float scale = scaleFactor();
    const render::Rect px = pixelRect();
    // A nested canvas keeps its own size and is laid out by the root's walk.
    if (!isRootCanvas()) return;
    root->pivot = {0.5f, 0.5f};
    // A 1920x1080 window at scale 1.5 gives a root of 1280x720 units.
    root->sizeDelta = {px.width / scale, px.height / scale};
    for (engine::Transform* child : root->children()) SyncTree(*child);
}

engine::Vec2 Canvas::LocalToScreen(const engine::Transform& element, engine::Vec2 local) const {
    const RectTransform* root = rectTransform();
    if (!root) return local;
    const engine::Vec3 inRoot =
        root->InverseTransformPoint(element.TransformPoint(engine::Vec3(local)));
    const render::Rect r = root->rect();
    const render::Rect px = pixelRect();
    const float scale = scaleFactor();
    // Measured from the root's lower left corner: in that window the root's centre is (0 + 640) *
    // 1.5 = 960 pixels across.
    return {px.x + (inRoot.x - r.x) * scale, px.y + (inRoot.y - r.y) * scale};
}

engine::Vec2 Canvas::ScreenToLocal(const engine::Transform& element, engine::Vec2 screen) const {
    const RectTransform* root = rectTransform();
    if (!root) return screen;
    const render::Rect r = root->rect();
    const render::Rect px = pixelRect();
    const float scale = scaleFactor();
    // The reverse of LocalToScreen: 960 pixels gives -640 + 960 / 1.5 = 0, the root's centre.
    const engine::Vec3 inRoot{r.x + (screen.x - px.x) / scale, r.y + (screen.y - px.y) / scale, 0};
    return element.InverseTransformPoint(root->TransformPoint(inRoot)).xy();
}

}  // namespace ui
