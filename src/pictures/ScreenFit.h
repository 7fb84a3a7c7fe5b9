#pragma once
// The room a screen gives a layout made for a reference shape. Layouts are centred on the
// screen (the world camera's axis and the canvas centre coincide), so what counts is the largest
// rectangle centred on the screen that stays inside the safe area (clear of notches and rounded
// corners). The camera and canvas fitters size their view so the reference fits in it.
#include "platform/engine/Math.h"
#include "platform/render/Sprite.h"

namespace ScreenFit {

// Half the width and height, in pixels, of the largest rectangle centred on a screen of that
// size that lies inside `safeArea` (pixels, origin bottom left; empty: the whole screen). Never
// less than one pixel.
engine::Vec2 CentredSafeHalfSize(engine::Vec2 screenSize, const render::Rect& safeArea);
// The same for the device's screen and safe area now.
engine::Vec2 CentredSafeHalfSize();

// Pixels per reference unit that fit a `reference`-sized layout into that rectangle: with
// `keepWidth`, the reference width fills it (and, with `onlyThinner`, screens wider than the
// reference keep the height instead); without, the height fills it.
float FitScale(engine::Vec2 halfSize, engine::Vec2 reference, bool keepWidth, bool onlyThinner);

}  // namespace ScreenFit
