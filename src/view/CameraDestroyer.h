#pragma once
// Put on a screen's own camera: when the camera goes with its scene, the manager's background
// camera comes back on, so the display is never left without a camera between two screens.
#include "platform/engine/Component.h"

class CameraDestroyer : public engine::Component {
protected:
    void OnDestroy() override;
};
