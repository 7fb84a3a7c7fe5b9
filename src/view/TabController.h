#pragma once
// A screen whose content is a row of pages the user swipes between, with a tab bar whose
// current button is twice as wide as the others. It takes the pages below its own object (not
// those of another tab screen nested in it), in sibling order, and passes the screen's
// lifecycle and the back key on to the current page. The current page changes only when the
// paging scroll view reports the end of a page change; the bar follows at once. Load replaces
// the current page by one made from a template, faded in.
#include <any>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/RectTransform.h"
#include "view/Controller.h"

class TabBar;
class TabSubController;

class TabController : public Controller {
public:
    // Scene settings.
    int m_StartingScreen = 0;
    engine::Ref<ui::PagedScrollView> m_HorizontalScrollSnap;
    engine::Ref<TabBar> m_TabBar;

    std::vector<engine::Ref<TabSubController>> m_SubControllers;
    int m_CurrentTabIndex = 0;

    // The page at m_CurrentTabIndex, or null.
    TabSubController* Current() const;
    void SetCurrent(TabSubController* page);

    std::string SceneName() const override { return ""; }
    void OnShown() override;
    // Goes to the current page; the tab screen does not close itself.
    void OnKeyBack() override;
    virtual void OnSelectionChangeEndEvent(int index);

    // Replaces the current page by the template at "{folder}/{sceneName}".
    void Load(const std::string& sceneName, std::any data, const std::string& folder);
    void GoToScreen(int index);
    static void CopyRectTransform(const ui::RectTransform& from, ui::RectTransform& to);
    // For sorting: 1 when b comes first among its siblings, -1 when a does, 0 when equal.
    static int SortBySiblingIndex(const TabSubController& a, const TabSubController& b);

protected:
    // The tab screen's own creation and start; a subclass adds to creation in OnCreated.
    void Awake() final;
    void Start() final;
    void OnDestroy() override;
    virtual void OnCreated() {}

private:
    engine::HandlerId m_pageChangeHandler = 0;
};
