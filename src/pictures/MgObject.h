#pragma once
// Shows and hides an object through every show/hide animation on it (MgAnim.h), together and in
// component order. Callers that must wait for a hide to end wait GetAnimBase()'s AnimTime() in
// real time.
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class MgAnimBase;

class MgObject : public engine::Component {
public:
    std::vector<engine::Ref<MgAnimBase>> m_AnimList;  // taken when created

    void Show(bool immediately);
    void Hide(bool immediately);
    void ToggleShow(bool value) { value ? Show(false) : Hide(false); }
    // The first animation, or null.
    MgAnimBase* GetAnimBase();

protected:
    void Awake() override { CollectAnimations(); }

private:
    void CollectAnimations();
    bool m_collected = false;
};
