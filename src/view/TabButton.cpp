/*
 * Turns the left edge given by the bar into a position.
 */
#include "view/TabButton.h"

void TabButton::Resize(float width, float left) {
    if (!m_RectTransform) m_RectTransform = dynamic_cast<ui::RectTransform*>(&transform());
    ui::RectTransform* rect = m_RectTransform.get();
    if (!rect) return;
    rect->sizeDelta.x = width;
    // Left -250 and width 200 give x = -150.
    rect->SetAnchoredPosition({left + width / 2, 0});
}
