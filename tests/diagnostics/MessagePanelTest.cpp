/*
 * Checks that the error dialog and the toast, which share the MessagePanel layout, stay clear of
 * the game screen's controls and keep their text off their own close button. Layout rectangles are
 * converted to screen pixels and compared there, and raycasts confirm where a press would land.
 * The fixture opens the screen and collects its buttons before a test creates a panel; each test
 * then steps the engine so that the panel is laid out before it is measured.
 */
#include "diagnostics/MessagePanel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "diagnostics/ErrorDialog.h"
#include "diagnostics/ToastMessage.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"
#include "screens/GameScreenFixture.h"

namespace {

using engine::Vec2;
using render::Rect;

// The rectangle on the screen, in pixels.
Rect ScreenRect(const ui::RectTransform& element) {
    // Two opposite corners are converted and then sorted with min and abs, so the size stays
    // positive even if the conversion flips an axis.
    const ui::Canvas* canvas = ui::Canvas::RootCanvasOf(element.gameObject());
    const Rect r = element.rect();
    const Vec2 a = canvas->LocalToScreen(element, {r.x, r.y});
    const Vec2 b = canvas->LocalToScreen(element, {r.x + r.width, r.y + r.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with a
// spanning 0 to 10 and b starting at 10, 10 < 10 is false.
bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool Inside(const Rect& inner, const Rect& outer) {
    // Absorbs float rounding from the conversion to pixels, so an element flush with its
    // container's edge still counts as inside.
    constexpr float SLACK = 0.01f;
    return inner.x >= outer.x - SLACK && inner.y >= outer.y - SLACK &&
           inner.x + inner.width <= outer.x + outer.width + SLACK &&
           inner.y + inner.height <= outer.y + outer.height + SLACK;
}

Rect Intersection(const Rect& a, const Rect& b) {
    const float x = std::max(a.x, b.x), y = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width);
    const float top = std::min(a.y + a.height, b.y + b.height);
    // Rectangles that miss each other give size 0, not a negative one: spans 0 to 10 and 15 to 20
    // give max(0, 10 - 15) = 0.
    return {x, y, std::max(0.0f, right - x), std::max(0.0f, top - y)};
}

// Where the text's lines are drawn on the screen: its measured height from its alignment's
// edge of its rectangle (lines run out of a rectangle too small for them), clipped by the masks
// above it.
Rect DrawnText(ui::Text& text) {
    const ui::RectTransform& element = ui::RectOf(text.gameObject());
    const ui::Canvas* canvas = ui::Canvas::RootCanvasOf(text.gameObject());
    // Pixels per canvas unit, measured by converting a step of one unit; preferredHeight() needs
    // it to be comparable with the pixel rectangle.
    const float scale =
        std::abs(canvas->LocalToScreen(element, {0, 1}).y - canvas->LocalToScreen(element, {}).y);
    Rect r = ScreenRect(element);
    const float drawn = std::max(r.height, text.preferredHeight() * scale);
    // Relies on the alignment values running in rows of three, so value 4 gives row 1, the middle.
    const int row = static_cast<int>(text.alignment) / 3;  // upper, middle, lower (y up here)
    const float top = r.y + r.height;
    // For a rectangle at y 100, 20 high, with 50 of text: upper alignment starts at 120 - 50 = 70,
    // middle at 110 - 25 = 85, lower at 100. The overflow thus runs down, both ways or up.
    r.y = row == 0 ? top - drawn : row == 1 ? r.y + r.height / 2 - drawn / 2 : r.y;
    r.height = drawn;
    // Starts at the text's own element and climbs to the root, so nested masks each cut the result
    // further.
    for (const engine::Transform* t = &element; t; t = t->parent())
        if (const auto* mask = t->gameObject().GetComponent<ui::Mask>(); mask && mask->enabled())
            r = Intersection(r, ScreenRect(ui::RectOf(t->gameObject())));
    return r;
}

// Each line is numbered from 0 and ends in a newline: two lines of "x" give "0 x\n1 x\n".
std::string Lines(int count, const std::string& line) {
    std::string text;
    for (int i = 0; i < count; ++i) text += std::to_string(i) + " " + line + "\n";
    return text;
}

// Takes the first button found under the panel and dereferences it, so the panel must contain one.
ui::RectTransform& CloseButtonOf(const MessagePanel::Parts& parts) {
    return ui::RectOf(parts.panel->gameObject().GetComponentInChildren<ui::Button>()->gameObject());
}

class MessagePanelOnGameScreen : public screens_test::GameScreenTest {
protected:
    void SetUp() override {
        // Set before the screen opens, so that the screen is built under it.
        engine::Application::OverrideDevelopmentBuild(true);
        screen = &Open(1);
        // The next-stage button takes the skip button's place after a win; both are checked.
        screen->nextStageBtn->SetActive(true);
        Step(60);  // the screen's buttons have grown in
        // Collected while no panel exists; otherwise a panel's own close button would be among the
        // controls it has to avoid.
        for (ui::Button* button : engineRun->world().FindObjectsOfType<ui::Button>())
            controls.push_back(&ui::RectOf(button->gameObject()));
        // Guards against an almost empty list, with which the overlap checks would pass without
        // testing much.
        ASSERT_GE(controls.size(), 5u);
    }
    // Hands the decision back to the real build type, so the override does not reach later tests.
    void TearDown() override { engine::Application::OverrideDevelopmentBuild(std::nullopt); }

    // The panel keeps its text clear of its button and the screen's controls clear of itself.
    void ExpectClearOfEverything(const MessagePanel::Parts& parts) {
        const Rect panel = ScreenRect(*parts.panel);
        const Rect view = ScreenRect(*parts.view);
        const Rect text = ScreenRect(ui::RectOf(parts.text->gameObject()));
        const Rect closeRect = ScreenRect(CloseButtonOf(parts));
        // Uses the drawn lines, not the text's rectangle: they can spill out of it, while lines
        // hidden by a mask do no harm.
        EXPECT_FALSE(Overlap(DrawnText(*parts.text), closeRect))
            << "the text runs under the button";
        EXPECT_TRUE(Inside(view, panel));
        EXPECT_TRUE(Inside(closeRect, panel));
        const float needed = parts.text->preferredHeight();
        // Longer texts are allowed to exceed the view, so being shown whole is demanded just up to
        // the limit, which differs with a title.
        if (needed <= MessagePanel::MaxTextHeight(parts.titled)) {
            EXPECT_TRUE(Inside(text, view)) << "a text that fits is shown whole";
        }
        for (ui::RectTransform* control : controls) {
            SCOPED_TRACE(control->gameObject().name());
            EXPECT_FALSE(Overlap(panel, ScreenRect(*control)));
            // Seen from the screen: a press on the control does not land on the panel.
            const engine::GameObject* hit = dispatcher->Raycast(ScreenRect(*control).center());
            ASSERT_TRUE(hit);
            EXPECT_FALSE(hit->transform().IsChildOf(*parts.panel)) << hit->name();
        }
    }

    GameDrawController* screen = nullptr;
    std::vector<ui::RectTransform*> controls;
};

TEST_F(MessagePanelOnGameScreen, TextButtonAndTheScreensControlsNeverOverlap) {
    // From a single line to 80 lines, plus one unbroken run of 1500 characters after 60 spaces,
    // which has no space to wrap at.
    const struct {
        const char* name;
        std::string message;
    } cases[] = {
        {"one short error", "disk full\n"},
        {"a few errors", Lines(4, "Query on StageData failed: no such table")},
        {"more errors than fit", Lines(80, "Query on StageData failed: no such table")},
        {"one long line", std::string(60, ' ') + Lines(1, std::string(1500, 'x'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject* dialogObject =
            engineRun->resources().Instantiate(ErrorDialog::TEMPLATE_PATH);
        ASSERT_TRUE(dialogObject);
        ErrorDialog& dialog = *dialogObject->GetComponent<ErrorDialog>();
        dialog.SetText(c.message);
        // Dialog and toast are up together, so each is measured with the other present.
        ToastMessage::ShowMessage(c.message, 5);
        Step(2);
        const auto toasts = engineRun->world().FindObjectsOfType<ToastMessage>();
        ASSERT_EQ(toasts.size(), 1u);
        {
            SCOPED_TRACE("the error dialog");
            ExpectClearOfEverything(dialog.parts);
        }
        {
            SCOPED_TRACE("the toast");
            ExpectClearOfEverything(toasts[0]->parts);
        }
        // Both must be gone before the next case, which expects to find exactly one toast.
        engineRun->world().Destroy(*dialogObject);
        engineRun->world().Destroy(toasts[0]->gameObject());
        Step();
    }
}

// Over the picture a stroke starts wherever the panel lies: only its button takes touches.
TEST_F(MessagePanelOnGameScreen, OnlyTheButtonOfAPanelTakesTouches) {
    engine::GameObject* dialog = engineRun->resources().Instantiate(ErrorDialog::TEMPLATE_PATH);
    ASSERT_TRUE(dialog);
    dialog->GetComponent<ErrorDialog>()->SetText(Lines(80, "an error"));
    Step(2);
    const MessagePanel::Parts& parts = dialog->GetComponent<ErrorDialog>()->parts;
    const Rect panel = ScreenRect(*parts.panel);
    // Tries the middle of the text and a point 2 pixels inside the panel's upper left corner,
    // where y grows upwards.
    for (const Vec2 at :
         {ScreenRect(*parts.view).center(), Vec2{panel.x + 2, panel.y + panel.height - 2}}) {
        const engine::GameObject* hit = dispatcher->Raycast(at);
        // Hitting nothing is fine too. The name is read just when the check fails, and then hit is
        // not null.
        EXPECT_FALSE(hit && hit->transform().IsChildOf(*parts.panel)) << hit->name();
    }
    // Press and release are in separate steps so that the button sees a full click. The click
    // destroys the dialog, so parts, which refers into it, must not be used afterwards.
    engineRun->input().SetFinger(0, ScreenRect(CloseButtonOf(parts)).center());
    Step();
    engineRun->input().ReleaseFinger(0);
    Step(2);
    EXPECT_TRUE(engineRun->world().FindObjectsOfType<ErrorDialog>().empty());
}

}  // namespace
