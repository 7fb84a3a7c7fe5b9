#pragma once
// Fades and locks a whole branch of the interface: `alpha` multiplies into every graphic below,
// `interactable` false disables the controls below, `blocksRaycasts` false lets touches pass
// through the branch to what lies beneath.
#include "platform/engine/Component.h"

namespace engine {
class GameObject;
}

namespace ui {

class CanvasGroup : public engine::Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    // Stops the groups above this one from applying here.
    bool ignoreParentGroups = false;
};

// What the enabled groups from the object up to its canvas say together.
struct GroupState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
GroupState GroupStateOf(const engine::GameObject& object);

}  // namespace ui
