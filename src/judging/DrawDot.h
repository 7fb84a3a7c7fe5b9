#pragma once
// One dot of a dot-path solution: a centre mark and a disc showing the check radius, grouped
// under `spriteParent`, through which the whole dot is shown or hidden.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/render/SpriteRenderer.h"

class DrawDot : public engine::Component {
public:
    engine::Ref<render::SpriteRenderer> center;
    engine::Ref<render::SpriteRenderer> range;
    engine::Ref<engine::GameObject> spriteParent;
    bool isCorrect = false;

    void Setup(float checkRadius);
    void SetCorrect();
    void OnReset(engine::Object* sender = nullptr);
    void ToggleSpriteRenderer(bool value);
    void ShowHintDotsMode();

    // Builds the parts of a dot template under `root` and wires them: a "Sprites" group with
    // "Center" and "Range" marks, whose sprites and colours the scene sets.
    static DrawDot& BuildTemplate(engine::GameObject& root);
};
