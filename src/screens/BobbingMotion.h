#pragma once
// Moves an interface element back and forth along a direction from where it was placed, as a
// hand that taps at something. Real time, so it moves while the game is paused too.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class BobbingMotion : public engine::Component {
public:
    engine::Vec2 direction{0, 1};  // canvas units at the far end of a swing
    float period = 0.8f;           // seconds for one tap

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    engine::Vec2 m_rest;
    float m_elapsed = 0;
    bool m_placed = false;
};
