#pragma once
// Lets the author drag the drawing-limit rectangle of a gesture picture over the picture and
// turn it, and stores it in the picture's row. While setting: a press marks one corner and
// dragging moves the opposite one (to the right and down the size is positive; up or left it
// is negative and stored as such); with `isRotateBound` a press or drag turns the rectangle so
// that its lower side faces the finger. Every release updates the row in memory; SaveBound
// writes it to the database.
#include <memory>

#include "authoring/BoundRectView.h"
#include "data/PictureData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/input/TouchInput.h"
#include "platform/render/Camera.h"

class DrawBoundMaker : public engine::Component {
public:
    engine::Ref<BoundRectView> gestureLimitRectBounds;
    engine::Ref<render::Camera> m_Camera;  // the level maker's; unset: the main camera
    bool isSettingBound = false;
    engine::Vec2 fingerBeginPos;  // screen pixels
    // The level maker's record of the open picture, shared: a save writes what the other
    // controls changed too.
    std::shared_ptr<PictureData> pictureData;
    // Turns instead of stretching (the level maker's Rotate switch).
    bool isRotateBound = false;

    void Setup(std::shared_ptr<PictureData> data);
    // Places the rectangle from the picture's five bound columns, as the gesture judge does.
    static void SetupGestureBound(const PictureData& data, BoundRectView& rect);
    void SetBoundData();
    // SetBoundData, then the row to the database; false (logged) when it could not be written.
    bool SaveBound();
    // `position` in layout units.
    void RotateRectBoundToMouse(engine::Vec2 position);
    // A screen point in layout units, through the level maker's camera.
    engine::Vec2 GetMousePosInCanvas(engine::Vec2 fingerPos) const;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    bool Takes(const input::Finger& finger) const;
    void OnFingerDown(const input::Finger& finger);
    void OnFingerUpdate(const input::Finger& finger);
    void OnFingerUp(const input::Finger& finger);

    engine::Vec2 m_begin;  // the pressed corner, layout units
    engine::HandlerId m_down = 0, m_update = 0, m_up = 0;
};
