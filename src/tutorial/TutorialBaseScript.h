#pragma once
// The base of a tutorial overlay, made from its tutorial's template when the tutorial is shown.
// Completing it records the tutorial and raises `callbackDoneTutorial`; an overlay that goes
// away before it completed (its screen closed) frees the one-overlay lock.
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Text.h"
#include "tutorial/TutorialData.h"

namespace engine {
class GameObject;
}

class TutorialBaseScript : public engine::Component {
public:
    engine::Ref<ui::Text> textDialog;  // may be absent
    bool destroyOnDone = true;
    TutorialData m_Data;
    engine::Event<> callbackDoneTutorial;
    bool isUnexpectedDestroy = true;

    // `initObject` is the control the tutorial points at.
    virtual void Setup(const TutorialData& data, engine::GameObject* initObject);
    virtual void OnDoneTutorial();

protected:
    void OnDestroy() override;
};
