// The tab screen: its own pages in sibling order, the bar's widths, when pages hear of a page
// change, a page replaced from a template, and a page used on its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "support/EngineFixture.h"
#include "view/Manager.h"
#include "view/TabBar.h"
#include "view/TabController.h"
#include "view/TabSubController.h"

namespace {

using Trace = std::vector<std::string>;

// Writes each callback into a trace as "name.call". Pages made by the fixture share one trace, so
// a test can compare the order of calls across pages as well as within one.
class TracePage : public TabSubController {
public:
    std::string name;
    Trace* trace = nullptr;

    // The pointer form of any_cast gives null on a type mismatch instead of throwing. A string is
    // recorded as its text, an empty any as "null", and data of another type as "?".
    void OnActive(const std::any& data) override {
        const auto* text = std::any_cast<std::string>(&data);
        Record("OnActive(" + (text ? *text : std::string(data.has_value() ? "?" : "null")) + ")");
    }
    void OnShown() override { Record("OnShown"); }
    void OnHidden() override { Record("OnHidden"); }
    void OnKeyBack() override { Record("OnKeyBack"); }
    // Gives -1 when there is no canvas group, so a missing group cannot pass for a fully
    // transparent page.
    float alpha() const { return m_CanvasGroup ? m_CanvasGroup->alpha : -1; }

private:
    // Callbacks that come before the trace is set are dropped.
    void Record(const std::string& call) {
        if (trace) trace->push_back(name + "." + call);
    }
};

class TraceTab : public TabButton {
public:
    bool active = false;
    void SetActive() override { active = true; }
    void SetNormal() override { active = false; }
};

// Build appends to pages and tabButtons and replaces scroll, so a test calls it once.
class TabsTest : public testing_support::EngineTest {
protected:
    // A tab screen whose pages are created as p0, p1, ... and placed at the sibling indices
    // given, with a bar of as many tabs; `extra` adds more objects in the same build.
    TabController& Build(const std::vector<int>& siblings, int startingScreen = 0,
                         const std::function<void()>& extra = {}) {
        // The controller is added before its pages, scroll view and bar exist. They are all wired
        // up only by EndBuild, so anything that must be there from the start goes between the two
        // calls.
        world.BeginBuild();
        ui::Canvas& canvas = ui::CreateCanvas(world, "Tabs");
        TabController& tabs = canvas.gameObject().AddComponent<TabController>();
        tabs.m_StartingScreen = startingScreen;
        ui::RectTransform& root = ui::RectOf(canvas.gameObject());
        scroll = &ui::CreatePagedScrollView(root, "Pages", {540, 400});
        ui::RectTransform& bar = ui::CreateElement(root, "Bar", {800, 60});
        for (std::size_t i = 0; i < siblings.size(); ++i) {
            pages.push_back(&Page(*scroll->content, "p" + std::to_string(i)));
            tabButtons.push_back(
                &ui::CreateElement(bar, "Tab", {10, 60}).gameObject().AddComponent<TraceTab>());
        }
        // A second loop, because an index such as 2 needs all the siblings to be there. With {2,
        // 0, 1}, moving p0 to 2 gives p1, p2, p0, and the other two moves leave that order as it
        // is.
        for (std::size_t i = 0; i < pages.size(); ++i)
            pages[i]->transform().SetSiblingIndex(siblings[i]);
        tabs.m_HorizontalScrollSnap = scroll;
        tabs.m_TabBar = &bar.gameObject().AddComponent<TabBar>();
        // Runs last so that it can hang objects under pages that already exist.
        if (extra) extra();
        world.EndBuild();
        return tabs;
    }
    // Does not add to the pages vector; only Build does. The name and trace are set after
    // AddComponent, so a callback made during that call would go unrecorded.
    TracePage& Page(ui::RectTransform& parent, const std::string& name) {
        TracePage& page =
            ui::CreateElement(parent, name, {540, 400}).gameObject().AddComponent<TracePage>();
        page.name = name;
        page.trace = &trace;
        return page;
    }
    // The limit of 600 frames, 10 s at 1/60 s each, makes a scroll that never settles fail the
    // test's expectations instead of hanging it.
    void Settle() {
        for (int i = 0; i < 600 && scroll->isSettling(); ++i) Step();
    }
    ui::PagedScrollView* scroll = nullptr;
    // In order of creation, not of siblings: pages[0] is p0 wherever it was placed.
    std::vector<TracePage*> pages;
    std::vector<TraceTab*> tabButtons;
    Trace trace;
};

// The widths and centres hold one entry per tab. Centres are measured from the middle of the bar.
struct BarCase {
    float width;
    int tabs, current;
    std::vector<float> widths, centres;
};

TEST(TabBarTest, TheCurrentTabIsTwiceAsWideAndTheTabsFillTheBar) {
    // Declared before the engine, which is given its address, so that the clock is destroyed after
    // it.
    engine::ManualClock clock;
    engine::EngineConfig config;
    config.clock = &clock;
    engine::Engine engine(config);
    // The bar is split into tabs + 1 shares and the current tab takes two. 800 over 3 tabs gives
    // shares of 200, hence 200, 400, 200; from the left edge at -400 the centres are -300, 0 and
    // 300. With no current tab the divisor stays the same, so 400 over 3 tabs leaves 100 empty on
    // the right.
    const BarCase cases[] = {
        {800, 3, 1, {200, 400, 200}, {-300, 0, 300}},
        {500, 4, 0, {200, 100, 100, 100}, {-150, 0, 100, 200}},
        {300, 2, 1, {100, 200}, {-100, 50}},
        // A page beyond the tabs: all of them normal.
        {400, 3, 5, {100, 100, 100}, {-150, -50, 50}},
        {0, 2, 0, {0, 0}, {0, 0}},
    };
    for (const BarCase& c : cases) {
        ui::Canvas& canvas = ui::CreateCanvas(engine.world(), "Bar");
        ui::RectTransform& bar =
            ui::CreateElement(ui::RectOf(canvas.gameObject()), "Bar", {c.width, 60});
        std::vector<TraceTab*> tabs;
        for (int i = 0; i < c.tabs; ++i)
            tabs.push_back(
                &ui::CreateElement(bar, "Tab", {10, 60}).gameObject().AddComponent<TraceTab>());
        TabBar& tabBar = bar.gameObject().AddComponent<TabBar>();
        engine.Frame();
        tabBar.SetCurrentTab(c.current);
        for (int i = 0; i < c.tabs; ++i) {
            const auto& rect = ui::RectOf(tabs[i]->gameObject());
            EXPECT_FLOAT_EQ(rect.sizeDelta.x, c.widths[i]) << c.width << " tab " << i;
            EXPECT_FLOAT_EQ(rect.sizeDelta.y, 60) << "the height stays";
            EXPECT_FLOAT_EQ(rect.anchoredPosition().x, c.centres[i]) << c.width << " tab " << i;
            // For a current index of 5 with 3 tabs this expects no tab to be active.
            EXPECT_EQ(tabs[i]->active, i == c.current);
        }
        // Each case starts from an empty world; the pointers in tabs end with their objects here.
        engine.world().DestroyAll();
    }
}

TEST_F(TabsTest, TheScreenTakesItsOwnPagesInSiblingOrderAndShowsTheCurrentOne) {
    TabController* inner = nullptr;
    // Created as p0, p1, p2, placed third, first and second; beside them a page of another
    // screen, and a tab screen nested in p0 with a page of its own.
    TabController& tabs = Build({2, 0, 1}, 1, [&] {
        ui::Canvas& other = ui::CreateCanvas(world, "Other");
        Page(ui::RectOf(other.gameObject()), "other");
        ui::RectTransform& nested =
            ui::CreateElement(ui::RectOf(pages[0]->gameObject()), "Nested", {10, 10});
        inner = &nested.gameObject().AddComponent<TabController>();
        Page(nested, "inner");
    });
    Step();

    std::vector<std::string> order;
    for (const auto& page : tabs.m_SubControllers)
        order.push_back(static_cast<TracePage*>(page.get())->name);
    EXPECT_EQ(order, (std::vector<std::string>{"p1", "p2", "p0"}));
    EXPECT_EQ(tabs.Current()->tab(), &tabs);
    // Index 1 counts in sibling order p1, p2, p0, so the starting page is p2, not p1.
    EXPECT_EQ(static_cast<TracePage*>(tabs.Current())->name, "p2");
    EXPECT_TRUE(tabButtons[1]->active) << "the bar starts on the starting page";
    ASSERT_EQ(inner->m_SubControllers.size(), 1u);
    EXPECT_EQ(static_cast<TracePage*>(inner->m_SubControllers[0].get())->name, "inner");
    // The other screen's page is a screen of its own: it wakes itself.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "other.OnActive(null)"), 1);
    // Exactly one activation each: a page woken by its screen and again by itself would count two,
    // and a nested page claimed by both screens would too.
    for (const char* page : {"p0", "p1", "p2", "inner"})
        EXPECT_EQ(std::count(trace.begin(), trace.end(), std::string(page) + ".OnActive(null)"), 1)
            << page;

    // Drops the activations, so that what follows shows the screen passing its own callbacks to
    // the current page alone.
    trace.clear();
    tabs.OnShown();
    tabs.OnKeyBack();
    EXPECT_EQ(trace, (Trace{"p2.OnShown", "p2.OnKeyBack"}));
}

TEST_F(TabsTest, PagesHearOfAChangeOnlyWhenTheScrollViewHasSettled) {
    TabController& tabs = Build({0, 1, 2});
    Step();
    trace.clear();
    tabs.OnSelectionChangeEndEvent(0);
    EXPECT_TRUE(trace.empty()) << "the page already current";

    // The bar changes within the call, but the current index and the page callbacks wait for the
    // scroll to end.
    tabs.GoToScreen(2);
    EXPECT_TRUE(tabButtons[2]->active) << "the bar follows at once";
    EXPECT_EQ(tabs.m_CurrentTabIndex, 0);
    EXPECT_TRUE(trace.empty());
    Settle();
    EXPECT_EQ(tabs.m_CurrentTabIndex, 2);
    // The new page hears that it is shown before the old one hears that it is hidden.
    EXPECT_EQ(trace, (Trace{"p2.OnShown", "p0.OnHidden"}));

    trace.clear();
    // An index beyond the three pages is ignored: no callbacks, and the current page stays.
    tabs.OnSelectionChangeEndEvent(7);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(tabs.m_CurrentTabIndex, 2);
}

TEST_F(TabsTest, LoadReplacesTheCurrentPageWithAFadedInOneFromATemplate) {
    // The key is the folder and name later passed to Load, joined by a slash. The builder sets the
    // name and trace itself, since a page from a template does not go through Page.
    engine.resources().RegisterTemplate("TabPages/Extra", [this](engine::GameObject& root) {
        TracePage& page = root.world()
                              .CreateObject<ui::RectTransform>("Extra", &root.transform())
                              .AddComponent<TracePage>();
        page.name = "extra";
        page.trace = &trace;
    });
    TabController& tabs = Build({0, 1});
    Step();
    auto& old = static_cast<ui::RectTransform&>(tabs.Current()->transform());
    // A position other than zero, so that a copied position can be told from a default one.
    old.SetAnchoredPosition({12, 34});
    // This reference turns false once the page is destroyed, where a raw pointer would dangle.
    const engine::Ref<TabSubController> oldPage(tabs.Current());
    trace.clear();

    tabs.Load("Extra", std::string("argument"), "TabPages");
    // Load swaps the current page within the call, before another frame runs.
    auto* page = static_cast<TracePage*>(tabs.Current());
    ASSERT_NE(page, oldPage.get());
    EXPECT_EQ(page->name, "extra");
    EXPECT_EQ(page->tab(), &tabs);
    EXPECT_EQ(page->transform().parent(), scroll->content.get());
    EXPECT_EQ(page->transform().GetSiblingIndex(), 0);
    const auto& rect = static_cast<const ui::RectTransform&>(page->transform());
    EXPECT_EQ(rect.anchoredPosition(), (engine::Vec2{12, 34}));
    // The old page's rectangle must be read before the next Step, after which the page is gone.
    EXPECT_EQ(rect.sizeDelta, old.sizeDelta);
    Step();
    EXPECT_FALSE(oldPage) << "the old page is destroyed";
    EXPECT_EQ(trace, (Trace{"p0.OnHidden", "extra.OnActive(argument)"}));
    // One frame is about 6% of the 0.283 s fade, so the page must still be nearly transparent.
    EXPECT_LT(page->alpha(), 0.2f);
    // Thirty frames are 0.5 s, well past the end of the fade; OnShown comes only after it.
    for (int i = 0; i < 30; ++i) Step();  // the fade: 0.283 s
    EXPECT_FLOAT_EQ(page->alpha(), 1);
    EXPECT_EQ(trace.back(), "extra.OnShown");
}

TEST_F(TabsTest, APageWithoutATabScreenIsAScreenOfItsOwn) {
    world.BeginBuild();
    Page(ui::RectOf(ui::CreateCanvas(world, "Alone").gameObject()), "alone");
    world.EndBuild();
    Step();
    EXPECT_EQ(trace, (Trace{"alone.OnActive(null)"}));
    // 1/60 s a frame: OnShown after the default 0.283 s of game time.
    for (int i = 0; i < 16; ++i) Step();
    // Sixteen frames after activation are about 0.267 s, just short of the delay.
    EXPECT_EQ(trace.size(), 1u);
    // Eighteen frames make 0.3 s, past the delay.
    for (int i = 0; i < 2; ++i) Step();
    EXPECT_EQ(trace.back(), "alone.OnShown");
}

}  // namespace
