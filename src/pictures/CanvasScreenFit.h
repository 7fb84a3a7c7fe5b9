#pragma once
// The canvas's side of the camera fitting: a layout made for `referenceResolution` (canvas
// units) is scaled so all of it shows on every screen shape, inside the safe area, and centred
// like the fitted game camera: screens thinner than the reference match its width (taller
// screens get more room above and below), wider ones match its height. On the game screen, 100
// canvas units stay one world unit at every shape. It sets the canvas scaler on its object
// every frame, so a window resized at any moment keeps the layout whole.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class CanvasScreenFit : public engine::Component {
public:
    // Unset (zero): the canvas scaler's reference resolution when created.
    engine::Vec2 referenceResolution;

    // Applies the fit to the scaler now.
    void Apply();

protected:
    void Awake() override;
    void Update() override { Apply(); }
};
