/*
 * Compares the two sprites every late update and assigns only when they differ.
 */
#include "screens/PictureSpriteView.h"

void PictureSpriteView::LateUpdate() {
    const ui::Image* image = source.get();
    render::SpriteRenderer* sprite = target.get();
    if (!image || !sprite) return;
    if (sprite->sprite != image->sprite) sprite->sprite = image->sprite;
}
