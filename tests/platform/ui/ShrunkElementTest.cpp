#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/UiFixture.h"

namespace {

using testing_support::UiFixture;
using ui::RectOf;

class ShrunkElementTest : public UiFixture {};

// A button shrunk to nothing (waiting to pop in) maps every point onto its centre; it must not
// take the touches meant for the screen around it.
TEST_F(ShrunkElementTest, AButtonScaledToNothingTakesNoTouch) {
    ui::Canvas& canvas = UnscaledCanvas();
    int behindClicks = 0, hiddenClicks = 0;
    ui::Button& behind = ui::CreateButton(*canvas.rectTransform(), "Behind", "", {500, 900});
    behind.onClick.Add([&] { ++behindClicks; });
    ui::Button& hidden = ui::CreateButton(*canvas.rectTransform(), "Hidden", "", {200, 80});
    RectOf(hidden.gameObject()).SetAnchoredPosition({0, -300});
    hidden.onClick.Add([&] { ++hiddenClicks; });
    for (engine::Vec3 scale : {engine::Vec3{0, 0, 0}, engine::Vec3{1, 0, 1}}) {
        RectOf(hidden.gameObject()).SetLocalScale(scale);
        Frames();
        Click({270, 600});
        Click(ScreenOf(hidden));
    }
    EXPECT_EQ(hiddenClicks, 0);
    EXPECT_EQ(behindClicks, 4);
    RectOf(hidden.gameObject()).SetLocalScale({1, 1, 1});
    Frames();
    Click(ScreenOf(hidden));
    EXPECT_EQ(hiddenClicks, 1);
}

}  // namespace
