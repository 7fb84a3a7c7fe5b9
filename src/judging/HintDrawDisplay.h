#pragma once
// Hint markers for a v3 picture, at the points of its first recognition template. No game flow
// calls it; the interface may.
#include <string>

#include "platform/engine/Component.h"

class HintDrawDisplay : public engine::Component {
public:
    // Resource path of the marker template (registered by the scene).
    std::string drawDot = "HintDot";

    void ShowHint();
};
