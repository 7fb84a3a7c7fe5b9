#include "pictures/CoverCameraView.h"

#include "platform/engine/GameObject.h"

void CoverCameraView::Apply() {
    const render::Camera* view = camera.get();
    if (!view || size.x <= 0 || size.y <= 0) return;
    // A hair taller than the view, so rounding never leaves a line of clear colour.
    const float height = 2 * view->orthographicSize * 1.02f;
    const float width = 2 * view->orthographicSize * view->aspect() * sideMargin;
    const engine::Vec3 scale = transform().localScale();
    transform().SetLocalScale({width / size.x, height / size.y, scale.z});
}
