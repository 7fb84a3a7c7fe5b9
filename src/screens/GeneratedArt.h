#pragma once
// Art the game screen paints in code rather than ships: smooth shapes that are only colour
// (the backdrop's gradient, the picture's soft shadow), made once per run.
#include <memory>

#include "platform/render/Color.h"
#include "platform/render/Sprite.h"

namespace GeneratedArt {

// A vertical gradient, `top` at the top, `worldHeight` tall and narrow: scale it sideways.
std::shared_ptr<const render::Sprite> VerticalGradient(render::Color top, render::Color bottom,
                                                       float worldHeight);
// A rounded square of `color` whose edge fades out over `blur` of its side (0..0.5); it spans
// `worldSize` units.
std::shared_ptr<const render::Sprite> SoftSquare(render::Color color, float blur, float worldSize);
// Soft rays of `color` from the centre, fading out towards the edge: the glory behind a prize.
std::shared_ptr<const render::Sprite> Sunburst(render::Color color, int rays);
// A four-pointed twinkle of `color` at `size` (0..1) of its square.
std::shared_ptr<const render::Sprite> Sparkle(render::Color color, float size);

}  // namespace GeneratedArt
