#pragma once
// One button of a tab bar. The bar sizes and places it; subclasses give the current and the
// other tabs their looks.
#include "platform/engine/Component.h"
#include "platform/ui/RectTransform.h"

class TabButton : public engine::Component {
public:
    ui::RectRef m_RectTransform;  // unset: the button's own

    // Width `width`, height unchanged, its left edge `left` from the bar's centre.
    virtual void Resize(float width, float left);
    virtual void SetNormal() {}
    virtual void SetActive() {}
};
