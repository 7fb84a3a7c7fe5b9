#pragma once
// An on/off switch: a click flips it; `graphic` (the check mark) shows while it is on.
#include "platform/engine/Event.h"
#include "platform/ui/Selectable.h"

namespace ui {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    engine::Ref<Graphic> graphic;
    engine::Event<bool> onValueChanged;

    bool isOn() const { return m_isOn; }
    void SetIsOn(bool on);  // raises onValueChanged when it changes
    void SetIsOnWithoutNotify(bool on);

    void OnPointerClick(PointerEventData& event) override;

protected:
    void Start() override { ShowState(); }

private:
    void ShowState();
    bool m_isOn = false;
};

}  // namespace ui
