#pragma once
// Pops its elements in one after the other each time its object is shown (they grow from
// nothing with a little overshoot), then lets them breathe gently. The game screen's win
// effect is made of it. Real time, so it plays the same whatever the game's time scale.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

class PopInEffect : public engine::Component {
public:
    std::vector<ui::RectRef> elements;  // in the order they appear
    float delay = 0.1f;                 // seconds before the first one
    float stagger = 0.12f;              // seconds between two
    float popDuration = 0.45f;
    float breathe = 0.035f;  // scale swing once shown; 0: still

    // Seconds since the object was last shown.
    float elapsed() const { return m_elapsed; }
    // The scale of element i at a time after showing.
    float ScaleAt(std::size_t i, float seconds) const;

protected:
    void OnEnable() override;
    void Update() override;

private:
    void Apply();
    float m_elapsed = 0;
};
