#include "pictures/CanvasScreenFit.h"

#include "pictures/ScreenFit.h"
#include "platform/device/Screen.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasScaler.h"

void CanvasScreenFit::Awake() {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0)
        if (const auto* scaler = GetComponent<ui::CanvasScaler>())
            referenceResolution = scaler->referenceResolution;
    Apply();
}

void CanvasScreenFit::Apply() {
    auto* scaler = GetComponent<ui::CanvasScaler>();
    if (!scaler || referenceResolution.x <= 0 || referenceResolution.y <= 0) return;
    const float scale =
        ScreenFit::FitScale(ScreenFit::CentredSafeHalfSize(), referenceResolution, true, true);
    // The scaler divides the screen by its reference; a reference of screen / scale gives that
    // scale on both sides, whatever it matches.
    scaler->referenceResolution = {static_cast<float>(device::Screen::width()) / scale,
                                   static_cast<float>(device::Screen::height()) / scale};
}
