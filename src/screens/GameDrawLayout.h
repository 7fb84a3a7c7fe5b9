#pragma once
// Where the game screen puts its camera, its picture and its canvas. The content tool records
// the solutions and the drawing-limit rectangles against these same numbers, so the screen
// built from them lines up with the content.
#include "data/Const.h"

namespace GameDrawLayout {

// Orthographic camera at z = -10 looking along +z; at 9:16 it shows 7.2 x 12.8 world units.
inline constexpr float CAMERA_X = 0;
inline constexpr float CAMERA_Y = 0;
inline constexpr float CAMERA_Z = -10;
inline constexpr float CAMERA_ORTHOGRAPHIC_SIZE = 6.4f;  // half the visible height
inline constexpr float VIEW_WIDTH = 7.2f;
inline constexpr float VIEW_HEIGHT = 2 * CAMERA_ORTHOGRAPHIC_SIZE;

// The picture's centre before the game screen lifts it by Const::ADDITION_PLAY_FIELD_Y_WORLD.
// Solutions are recorded against this unlifted placement.
inline constexpr float PICTURE_CENTER_X = 0;
inline constexpr float PICTURE_CENTER_Y = 0;
inline constexpr float PICTURE_LIFT_Y = Const::ADDITION_PLAY_FIELD_Y_WORLD;

// Picture sprites are square: 450 pixels at 75 pixels per unit fill 6 x 6 world units, which the
// default 540 x 960 window shows pixel for pixel (960 / 12.8 = 75).
inline constexpr int PICTURE_PIXELS = 450;
inline constexpr float PIXELS_PER_UNIT = 75;
inline constexpr float PICTURE_SIZE = PICTURE_PIXELS / PIXELS_PER_UNIT;

// The source icons are drawn on a 24 x 24 grid (y down), centred on the picture and spanning
// 5.4 of its 6 units, so the strokes keep clear of the card's edge.
inline constexpr float ICON_GRID = 24;
inline constexpr float ICON_WORLD_SIZE = 5.4f;
inline constexpr float WORLD_PER_ICON_UNIT = ICON_WORLD_SIZE / ICON_GRID;
// The card's margin around the icon grid, in grid units.
inline constexpr float ICON_CARD_MARGIN = (PICTURE_SIZE / WORLD_PER_ICON_UNIT - ICON_GRID) / 2;

inline constexpr float IconToWorldX(float gridX) {
    return PICTURE_CENTER_X + (gridX - ICON_GRID / 2) * WORLD_PER_ICON_UNIT;
}
inline constexpr float IconToWorldY(float gridY) {
    return PICTURE_CENTER_Y - (gridY - ICON_GRID / 2) * WORLD_PER_ICON_UNIT;
}

// The screen's canvas has a 720 x 1280 reference size; at 9:16 one world unit is 100 canvas
// units. The drawing-limit rectangle of gesture pictures is anchored at the canvas centre, which
// sits on the camera's axis, so `bound_x`, `bound_y` are canvas units from the camera centre.
inline constexpr float CANVAS_REFERENCE_WIDTH = 720;
inline constexpr float CANVAS_REFERENCE_HEIGHT = 1280;
inline constexpr float CANVAS_UNITS_PER_WORLD = CANVAS_REFERENCE_HEIGHT / VIEW_HEIGHT;

inline constexpr float WorldToCanvasX(float worldX) {
    return (worldX - CAMERA_X) * CANVAS_UNITS_PER_WORLD;
}
inline constexpr float WorldToCanvasY(float worldY) {
    return (worldY - CAMERA_Y) * CANVAS_UNITS_PER_WORLD;
}

// The default window, in which the content tool simulates fingers on gesture pictures.
inline constexpr int DEFAULT_SCREEN_WIDTH = 540;
inline constexpr int DEFAULT_SCREEN_HEIGHT = 960;

}  // namespace GameDrawLayout
