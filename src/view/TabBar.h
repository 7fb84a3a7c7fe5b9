#pragma once
// The row of tab buttons above a tab screen's pages, one button per child in child order. The
// current tab is twice as wide as the others, and together they fill the bar: with n tabs on a
// bar W wide, a unit is W / (n + 1).
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/RectTransform.h"
#include "view/TabButton.h"

class TabBar : public engine::Component {
public:
    std::vector<engine::Ref<TabButton>> m_Tabs;
    ui::RectRef m_RectTranform;
    int m_CurrentTabIndex = 0;

    void SetCurrentTab(int index);

protected:
    void Awake() override;
};
