/*
 * Builds small interfaces on an unscaled canvas and checks how they answer simulated fingers. A
 * test creates its elements, steps a frame so that they are laid out, and only then asks ScreenOf
 * for points to touch. Press, MoveTo and Release each change the engine's input and run a frame,
 * so the dispatcher sees every step separately and handlers have already run when the next line
 * reads their results. Those handlers write into locals or fixture members, which the expectations
 * compare.
 */
#include "platform/ui/UiInputDispatcher.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PagedScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFixture.h"

namespace {

using testing_support::UiFixture;
using ui::RectOf;

class UiInputDispatcherTest : public UiFixture {
protected:
    // The button keeps a reference to clicks, so the counter has to be declared before the button
    // and outlive the touches fed to it. The size of 200 x 80 matters to the tests, whose offsets
    // are chosen to stay on the button or leave it.
    ui::Button& MakeButton(ui::Canvas& canvas, engine::Vec2 at, int& clicks) {
        ui::Button& b = ui::CreateButton(*canvas.rectTransform(), "Button", "Go", {200, 80});
        RectOf(b.gameObject()).SetAnchoredPosition(at);
        b.onClick.Add([&clicks] { ++clicks; });
        return b;
    }
};

TEST_F(UiInputDispatcherTest, ClickNeedsPressAndReleaseOnTheSameButtonWithoutDrag) {
    ui::Canvas& canvas = UnscaledCanvas();
    int clicks = 0;
    ui::Button& button = MakeButton(canvas, {0, 0}, clicks);
    Frames();
    const engine::Vec2 centre = ScreenOf(button);

    Click(centre);
    EXPECT_EQ(clicks, 1);
    // Pressed on the button, released off it: no click.
    Press(centre);
    // The button reaches 40 pixels above its centre, so 300 is far outside it.
    MoveTo(centre + engine::Vec2{0, 300});
    Release();
    EXPECT_EQ(clicks, 1);
    // Moved a little, under the drag threshold: still a click (fingers wobble).
    Press(centre);
    // A move of (4, 3) is 5 pixels long and also stays well inside the button.
    MoveTo(centre + engine::Vec2{4, 3});
    Release();
    EXPECT_EQ(clicks, 2);
    // A disabled button takes the press but never clicks.
    button.interactable = false;
    Click(centre);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiInputDispatcherTest, TopmostCanvasByOrderTakesTheTouchAndGroupsCanLetItThrough) {
    // Both buttons get the same position, so one screen point lies on both and only the sorting
    // order, 5 over 0, decides which one is clicked.
    ui::Canvas& below = UnscaledCanvas(0);
    ui::Canvas& above = UnscaledCanvas(5);
    int lowClicks = 0, highClicks = 0;
    ui::Button& low = MakeButton(below, {0, 0}, lowClicks);
    MakeButton(above, {0, 0}, highClicks);
    Frames();
    const engine::Vec2 centre = ScreenOf(low);

    Click(centre);
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks, 0);

    // A group that does not block touches hands them to what lies beneath.
    auto& group = above.gameObject().AddComponent<ui::CanvasGroup>();
    // The group sits on the canvas object itself, so it governs the button beneath it in the
    // hierarchy.
    group.blocksRaycasts = false;
    Click(centre);
    EXPECT_EQ(lowClicks, 1);
    EXPECT_EQ(highClicks, 1);

    // A non-interactable group keeps blocking but its buttons do not click.
    group.blocksRaycasts = true;
    group.interactable = false;
    Click(centre);
    EXPECT_EQ(highClicks, 1);
    // Still 1 from the click before: the blocked touch is swallowed and does not fall through to
    // the lower canvas.
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(UiInputDispatcherTest, MaskHidesTouchesOutsideItsRectangle) {
    ui::Canvas& canvas = UnscaledCanvas();
    ui::Image& window = ui::CreateImage(*canvas.rectTransform(), "Window", {100, 100});
    window.gameObject().AddComponent<ui::Mask>();
    // The window's own image steps out of the touch search, which leaves the button as the only
    // possible target and the mask as the only thing that can refuse it.
    window.raycastTarget = false;
    int clicks = 0;
    ui::Button& wide = ui::CreateButton(RectOf(window.gameObject()), "Wide", "", {400, 60});
    wide.onClick.Add([&] { ++clicks; });
    Frames();

    // 0.9 of a 400 wide button is 160 pixels right of its centre, while the 100 wide window
    // reaches only 50 to each side.
    Click(ScreenOf(wide, {0.9f, 0.5f}));  // on the button, outside the mask
    EXPECT_EQ(clicks, 0);
    Click(ScreenOf(wide, {0.5f, 0.5f}));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiInputDispatcherTest, TouchModelLearnsWhetherAFingerStartedOverTheInterface) {
    ui::Canvas& canvas = UnscaledCanvas();
    int clicks = 0;
    ui::Button& button = MakeButton(canvas, {0, 300}, clicks);
    Frames();
    bool overGui = false;
    // The flag is copied at the moment of the down event, so the interface must have been searched
    // before onFingerDown is raised; a later answer would be missed.
    engine().input().onFingerDown.Add([&](const input::Finger& f) { overGui = f.startedOverGui; });

    Press(ScreenOf(button));
    EXPECT_TRUE(overGui);
    Release();
    Press({270, 100});
    EXPECT_FALSE(overGui);
    Release();
    // Inactive elements are not there for touches.
    button.gameObject().SetActive(false);
    Press(ScreenOf(button));
    EXPECT_FALSE(overGui);
    Release();
}

TEST_F(UiInputDispatcherTest, ToggleFlipsOnClickAndReportsEachChange) {
    ui::Canvas& canvas = UnscaledCanvas();
    ui::Toggle& toggle = ui::CreateToggle(*canvas.rectTransform(), "Toggle", "Sound", {300, 50});
    std::vector<bool> changes;
    toggle.onValueChanged.Add([&](bool on) { changes.push_back(on); });
    Frames();
    // 0.05 of 300 is 15 pixels in from the left edge.
    const engine::Vec2 box = ScreenOf(toggle, {0.05f, 0.5f});

    Click(box);
    Click(box);
    toggle.SetIsOnWithoutNotify(true);
    // The toggle starts off, so two clicks report true and then false. The silent set adds no
    // third entry, yet the state and its graphic still follow it.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_TRUE(toggle.isOn());
    EXPECT_TRUE(toggle.graphic->enabled());
}

TEST_F(UiInputDispatcherTest, SliderFollowsTheFingerFromTheFirstMoveAndStaysInRange) {
    ui::Canvas& canvas = UnscaledCanvas();
    ui::Slider& slider = ui::CreateSlider(*canvas.rectTransform(), "Slider", {400, 40});
    slider.minValue = 0;
    slider.maxValue = 10;
    // Values are rounded to whole steps, and a move that rounds to the present value is not
    // reported.
    slider.wholeNumbers = true;
    std::vector<float> values;
    slider.onValueChanged.Add([&](float v) { values.push_back(v); });
    Frames();

    const engine::Vec2 left = ScreenOf(slider, {0, 0.5f});
    Press(left + engine::Vec2{200, 0});  // the middle of the track
    EXPECT_EQ(slider.value(), 5);
    MoveTo(left + engine::Vec2{205, 0});  // under the drag threshold, yet the slider moves
    // Over the full width, 281 of 400 pixels is 7.025 on a range of 10, which rounds to 7.
    MoveTo(left + engine::Vec2{281, 0});
    EXPECT_EQ(slider.value(), 7);
    MoveTo(left + engine::Vec2{900, 0});  // far past the end
    Release();
    EXPECT_EQ(slider.value(), 10);
    // The move to 205 gives 5.125, which is still 5, so 5 appears once; the move to 900 is held at
    // the maximum of 10.
    EXPECT_EQ(values, (std::vector<float>{5, 7, 10}));
    EXPECT_FLOAT_EQ(slider.fillRect->anchorMax.x, 1.0f);
}

// Three pages, each a button as large as the view, so pageClicks tells which page lay under the
// finger. The index is captured by value because the loop variable is gone by the time of a click.
class PagedScrollViewTest : public UiFixture {
protected:
    void SetUp() override {
        ui::Canvas& canvas = UnscaledCanvas();
        view = &ui::CreatePagedScrollView(*canvas.rectTransform(), "Pages", {500, 200});
        for (int i = 0; i < 3; ++i) {
            ui::Button& b = ui::CreateButton(*view->content, "Page", "", {500, 200});
            b.onClick.Add([this, i] { pageClicks.push_back(i); });
        }
        view->onPageChangeEnd.Add([this](int page) { ends.push_back(page); });
        Frames();
    }
    // Gives a page animation plenty of frames to finish, so positions can be compared with their
    // final values.
    void Settle() { Frames(120); }

    ui::PagedScrollView* view = nullptr;
    std::vector<int> ends;
    std::vector<int> pageClicks;
};

TEST_F(PagedScrollViewTest, SwipeTurnsOnePageAndDoesNotClickWhatWasUnderTheFinger) {
    const engine::Vec2 c = ScreenOf(*view);
    // 300 pixels in the default 6 steps is 50 a frame, a fast swipe that starts and ends on the
    // pages' buttons.
    Drag(c + engine::Vec2{150, 0}, c - engine::Vec2{150, 0});
    Settle();
    EXPECT_EQ(view->currentPage(), 1);
    EXPECT_EQ(ends, std::vector<int>{1});
    EXPECT_TRUE(pageClicks.empty());
    // Pages lie side by side without gaps, so page 1 rests at minus one page width.
    EXPECT_FLOAT_EQ(view->content->anchoredPosition().x, -500);
    // A tap on the page now hits the second page's button.
    Click(c);
    EXPECT_EQ(pageClicks, std::vector<int>{1});
}

TEST_F(PagedScrollViewTest, SlowShortDragSettlesBackWithoutAnEvent) {
    const engine::Vec2 c = ScreenOf(*view);
    Press(c);
    // 40 moves of 2.5 pixels make 100, a fifth of the 500 wide page and too short to turn it by
    // distance.
    for (int i = 1; i <= 40; ++i) MoveTo(c - engine::Vec2{static_cast<float>(i) * 2.5f, 0});
    Frames(20);  // held still: no swipe speed left
    Release();
    Settle();
    EXPECT_EQ(view->currentPage(), 0);
    EXPECT_TRUE(ends.empty());
    EXPECT_FLOAT_EQ(view->content->anchoredPosition().x, 0);
}

TEST_F(PagedScrollViewTest, GoToScreenClampsAndEndsWithTheNewIndex) {
    view->GoToScreen(7);
    Settle();
    // With three pages the indices run from 0 to 2, so 7 ends at 2 and -3 at 0.
    EXPECT_EQ(view->currentPage(), 2);
    view->GoToScreen(-3);
    Settle();
    EXPECT_EQ(view->currentPage(), 0);
    view->GoToScreen(0);  // already there: no change to announce
    Settle();
    EXPECT_EQ(ends, (std::vector<int>{2, 0}));
    // Swiping right from the first page stays on it.
    const engine::Vec2 c = ScreenOf(*view);
    Drag(c - engine::Vec2{150, 0}, c + engine::Vec2{150, 0});
    Settle();
    EXPECT_EQ(view->currentPage(), 0);
}

using PagedScrollViewStartTest = UiFixture;

TEST_F(PagedScrollViewStartTest, StartingScreenShowsWithoutAnimationOrEvent) {
    ui::Canvas& canvas = UnscaledCanvas();
    ui::PagedScrollView& view =
        ui::CreatePagedScrollView(*canvas.rectTransform(), "Pages", {400, 100});
    for (int i = 0; i < 3; ++i) ui::CreateElement(*view.content, "Page", {400, 100});
    // Set before the first frame, so the view opens on this page; two pages of 400 put the content
    // at -800 with no time to settle.
    view.startingScreen = 2;
    int ends = 0;
    view.onPageChangeEnd.Add([&](int) { ++ends; });
    Frames(2);
    EXPECT_EQ(view.currentPage(), 2);
    EXPECT_FLOAT_EQ(view.content->anchoredPosition().x, -800);
    EXPECT_EQ(ends, 0);
}

}  // namespace
