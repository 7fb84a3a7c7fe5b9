#pragma once
// The display as the game sees it: pixel size, dots per inch and the safe area (the part not
// covered by notches or rounded corners). The backend keeps these up to date; headless runs use
// the window size they were given.
#include "platform/render/Sprite.h"

namespace device::Screen {

int width();
int height();
float dpi();
render::Rect safeArea();  // pixels, origin bottom left

void SetSize(int width, int height);
void SetDpi(float dpi);
void SetSafeArea(render::Rect area);  // an empty rect means the whole screen

}  // namespace device::Screen
