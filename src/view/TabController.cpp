/*
 * Collects a tab screen's pages, follows the scroll view's page changes and swaps pages at run
 * time. Awake builds the sorted list that m_CurrentTabIndex indexes, and Start then lights the
 * bar. A swipe or GoToScreen ends in the scroll view's event, and OnSelectionChangeEndEvent alone
 * moves the index after Awake. Load keeps the index and puts another page in its slot.
 */
#include "view/TabController.h"

#include <algorithm>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "view/TabBar.h"
#include "view/TabSubController.h"

void TabController::Awake() {
    // Only this screen's own pages: those of a tab screen nested in a page are that screen's.
    std::vector<TabSubController*> pages;
    for (TabSubController* page : gameObject().GetComponentsInChildren<TabSubController>())
        if (page->gameObject().GetComponentInParent<TabController>() == this) pages.push_back(page);
    m_CurrentTabIndex = m_StartingScreen;
    // The stable sort keeps pages with equal sibling indices in the order they were found, which
    // can happen when they have different parents.
    std::stable_sort(pages.begin(), pages.end(), [](TabSubController* a, TabSubController* b) {
        return SortBySiblingIndex(*a, *b) < 0;
    });
    m_SubControllers.clear();
    for (TabSubController* page : pages) {
        m_SubControllers.emplace_back(page);
        // The page learns its tab screen before OnActive, so tab() already works inside that call.
        page->SetTab(this);
        page->OnActive(std::any());
    }
    if (ui::PagedScrollView* scroll = m_HorizontalScrollSnap.get()) {
        // The handler tests this reference before using it, so an event that arrives once the
        // reference is empty does nothing.
        engine::Ref<TabController> self(this);
        m_pageChangeHandler = scroll->onPageChangeEnd.Add([self](int index) {
            if (self) self->OnSelectionChangeEndEvent(index);
        });
    }
    OnCreated();
}

// The bar fills its tab list in its own Awake; sizing it from this object's Awake could meet an
// empty list.
void TabController::Start() {
    if (TabBar* bar = m_TabBar.get()) bar->SetCurrentTab(m_StartingScreen);
}

void TabController::OnDestroy() {
    if (ui::PagedScrollView* scroll = m_HorizontalScrollSnap.get())
        scroll->onPageChangeEnd.Remove(m_pageChangeHandler);
}

TabSubController* TabController::Current() const {
    if (m_CurrentTabIndex < 0 || m_CurrentTabIndex >= static_cast<int>(m_SubControllers.size()))
        return nullptr;
    return m_SubControllers[static_cast<std::size_t>(m_CurrentTabIndex)].get();
}

// Swaps only the list entry: neither page is notified, and an index outside the list changes
// nothing.
void TabController::SetCurrent(TabSubController* page) {
    if (m_CurrentTabIndex < 0 || m_CurrentTabIndex >= static_cast<int>(m_SubControllers.size()))
        return;
    m_SubControllers[static_cast<std::size_t>(m_CurrentTabIndex)] = page;
}

void TabController::OnShown() {
    if (TabSubController* page = Current()) page->OnShown();
}

void TabController::OnKeyBack() {
    if (TabSubController* page = Current()) page->OnKeyBack();
}

// Only the bar changes at once. m_CurrentTabIndex waits for the scroll view's report, so until
// then Current() still returns the old page.
void TabController::GoToScreen(int index) {
    if (ui::PagedScrollView* scroll = m_HorizontalScrollSnap.get()) scroll->GoToScreen(index);
    if (TabBar* bar = m_TabBar.get()) bar->SetCurrentTab(index);
}

void TabController::OnSelectionChangeEndEvent(int index) {
    // A swipe that springs back to the same page must not send OnShown and OnHidden again.
    if (index == m_CurrentTabIndex) return;
    if (index < 0 || index >= static_cast<int>(m_SubControllers.size())) {
        engine::Log::Warning("Tab page " + std::to_string(index) + " does not exist; " +
                             std::to_string(m_SubControllers.size()) + " pages");
        return;
    }
    // Read before the index moves, since Current() depends on it. The new page's OnShown runs
    // before the old page's OnHidden, and both still see the old m_CurrentTabIndex.
    TabSubController* old = Current();
    if (TabSubController* page = m_SubControllers[static_cast<std::size_t>(index)].get())
        page->OnShown();
    if (old) old->OnHidden();
    m_CurrentTabIndex = index;
    if (TabBar* bar = m_TabBar.get()) bar->SetCurrentTab(index);
}

void TabController::CopyRectTransform(const ui::RectTransform& from, ui::RectTransform& to) {
    to.anchorMin = from.anchorMin;
    to.anchorMax = from.anchorMax;
    to.pivot = from.pivot;
    to.sizeDelta = from.sizeDelta;
    to.SetAnchoredPosition(from.anchoredPosition());
}

int TabController::SortBySiblingIndex(const TabSubController& a, const TabSubController& b) {
    const int first = a.transform().GetSiblingIndex();
    const int second = b.transform().GetSiblingIndex();
    if (second < first) return 1;
    if (second > first) return -1;
    return 0;
}

void TabController::Load(const std::string& sceneName, std::any data, const std::string& folder) {
    TabSubController* current = Current();
    if (!current) {
        engine::Log::Error("Tab screen has no current page to replace with " + sceneName);
        return;
    }
    // Parent and sibling index are noted while the old page still holds its place; the new page
    // needs both.
    engine::Transform* parent = current->transform().parent();
    const int sibling = current->transform().GetSiblingIndex();
    engine::GameObject* made =
        engine::Engine::Current().resources().Instantiate(folder + "/" + sceneName, parent);
    if (!made) return;
    TabSubController* page = made->GetComponentInChildren<TabSubController>(true);
    auto* rect = page ? dynamic_cast<ui::RectTransform*>(&page->transform()) : nullptr;
    auto* currentRect = dynamic_cast<ui::RectTransform*>(&current->transform());
    if (!rect || !currentRect) {
        engine::Log::Error("Template " + folder + "/" + sceneName +
                           " holds no tab page with a layout rectangle");
        // The half-made object is removed and the current page stays in use, as nothing of it has
        // been touched yet.
        made->world().Destroy(*made);
        return;
    }
    // A template's root is a plain object: the page itself takes the old page's place.
    if (&page->gameObject() != made) {
        page->transform().SetParent(parent, false);
        // Comes after the page has moved out; otherwise the page would be destroyed along with its
        // template root.
        made->world().Destroy(*made);
    }
    page->transform().SetSiblingIndex(sibling);
    CopyRectTransform(*currentRect, *rect);

    // The old page hears OnHidden before its object is handed over for destruction, and only then
    // does the new one take its slot.
    current->OnHidden();
    current->gameObject().world().Destroy(current->gameObject());
    SetCurrent(page);
    page->SetTab(this);
    page->OnActive(data);
    // Alpha goes to 0 first because Play applies no progress itself; the page could otherwise show
    // at full strength until the first update.
    page->Hide();
    page->Play();  // its fade's end brings OnShown
}
