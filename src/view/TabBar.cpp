/*
 * Gathers the tab buttons from the direct children and lays them edge to edge around the bar's
 * centre. Awake has to fill the list before SetCurrentTab can size anything.
 */
#include "view/TabBar.h"

#include "platform/engine/GameObject.h"

void TabBar::Awake() {
    m_RectTranform = dynamic_cast<ui::RectTransform*>(&transform());
    m_Tabs.clear();
    for (engine::Transform* child : transform().children())
        if (TabButton* button = child->gameObject().GetComponent<TabButton>())
            m_Tabs.emplace_back(button);
}

void TabBar::SetCurrentTab(int index) {
    m_CurrentTabIndex = index;
    const ui::RectTransform* bar = m_RectTranform.get();
    const float width = bar ? bar->rect().width : 0;
    // Four tabs on a bar 500 wide give a unit of 100: 200 for the current tab, 100 for the others.
    const float unit = width / static_cast<float>(m_Tabs.size() + 1);
    float left = -width / 2;
    for (std::size_t i = 0; i < m_Tabs.size(); ++i) {
        TabButton* tab = m_Tabs[i].get();
        const bool current = static_cast<int>(i) == index;
        const float tabWidth = current ? 2 * unit : unit;
        if (tab) {
            tab->Resize(tabWidth, left);
            if (current)
                tab->SetActive();
            else
                tab->SetNormal();
        }
        left += tabWidth;
    }
}
