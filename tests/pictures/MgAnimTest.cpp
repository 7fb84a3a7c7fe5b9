/*
 * Checks the show and hide animations that MgObject plays on its object. A test creates inactive
 * elements, adds and sets up their animations, wakes them together, then steps frames and reads
 * alpha, scale or position. Show and Hide jump straight to the end state when passed true and play
 * over time when passed false. MgObject collects the animations when it wakes, so they have to be
 * in place before that.
 */
#include "pictures/MgAnim.h"

#include <gtest/gtest.h>

#include "pictures/MgObject.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiFactory.h"
#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

// Components wake when their object first becomes active: elements are made inactive, so a test
// sets the animations up as a scene would before they wake (Wake).
class MgAnimTest : public EngineTest {
protected:
    ui::RectTransform& Element(const std::string& name) {
        ui::RectTransform& rect =
            ui::CreateElement(ui::RectOf(canvas.gameObject()), name, {100, 100});
        rect.gameObject().SetActive(false);
        return rect;
    }
    void Wake(std::initializer_list<engine::Transform*> elements) {
        // Everything is activated before the one step, so objects that refer to each other, as a
        // link does to its targets, are awake by the same frame.
        for (engine::Transform* t : elements) t->gameObject().SetActive(true);
        Step();
    }
    ui::Canvas& canvas = ui::CreateCanvas(world, "Canvas");
};

TEST_F(MgAnimTest, AnObjectShowsThroughAllItsAnimationsTogether) {
    ui::RectTransform& rect = Element("Popup");
    auto& fade = rect.gameObject().AddComponent<MgAnimFade>();
    fade.hideOnAwake = true;
    auto& scale = rect.gameObject().AddComponent<MgAnimScale>();
    auto& show = rect.gameObject().AddComponent<MgObject>();
    Wake({&rect});
    ASSERT_EQ(show.m_AnimList.size(), 2u);
    // The base animation is the first one added, here the fade.
    EXPECT_EQ(show.GetAnimBase(), &fade);
    EXPECT_FLOAT_EQ(fade.m_CanvasGroup->alpha, 0);
    EXPECT_FALSE(fade.m_CanvasGroup->blocksRaycasts);  // hidden: never pressed
    // The scale starts hidden as well, although hideOnAwake was set on the fade alone.
    EXPECT_EQ(rect.localScale(), (engine::Vec3{0, 0, 0}));

    show.Show(false);
    EXPECT_TRUE(fade.m_CanvasGroup->blocksRaycasts);
    Step(16);  // a quarter second in
    EXPECT_NEAR(fade.m_CanvasGroup->alpha, 0.5f, 0.05f);
    EXPECT_NEAR(rect.localScale().x, 0.5f, 0.05f);
    // 32 frames in all, a little over half a second, carry both animations past their end. The
    // values must then be 1 and not merely close to it.
    Step(16);
    EXPECT_FLOAT_EQ(fade.m_CanvasGroup->alpha, 1);
    EXPECT_FLOAT_EQ(rect.localScale().x, 1);
    EXPECT_FLOAT_EQ(scale.AnimTime(), MgAnimBase::ANIM_TIME);
}

TEST_F(MgAnimTest, FadeAndMovesRunInRealTimeAndScaleInGameTime) {
    ui::RectTransform& faded = Element("Faded");
    auto& fade = faded.gameObject().AddComponent<MgAnimFade>();
    auto& fadeShow = faded.gameObject().AddComponent<MgObject>();
    ui::RectTransform& scaled = Element("Scaled");
    scaled.gameObject().AddComponent<MgAnimScale>();
    auto& scaleShow = scaled.gameObject().AddComponent<MgObject>();
    ui::RectTransform& moved = Element("Moved");
    auto& move = moved.gameObject().AddComponent<MgAnimMove>();
    move.startPos = {0, -500};
    move.endPos = {0, 0};
    auto& moveShow = moved.gameObject().AddComponent<MgObject>();
    Wake({&faded, &scaled, &moved});
    fadeShow.Hide(false);
    scaleShow.Show(false);
    moveShow.Show(false);
    EXPECT_EQ(moved.anchoredPosition(), (engine::Vec2{0, -500}));  // starts from its start
    // This stops game time while real time runs on. The 40 frames are enough for the fade and the
    // move to finish, and the scale must not have left zero.
    engine::Time::SetTimeScale(0);
    Step(40);
    EXPECT_FLOAT_EQ(fade.m_CanvasGroup->alpha, 0);
    EXPECT_EQ(moved.anchoredPosition(), (engine::Vec2{0, 0}));
    EXPECT_FLOAT_EQ(scaled.localScale().x, 0);
    engine::Time::SetTimeScale(1);
    // With game time running again, the scale goes on from where it was held, without a second
    // Show.
    Step(40);
    EXPECT_FLOAT_EQ(scaled.localScale().x, 1);
    moveShow.Hide(true);
    EXPECT_EQ(moved.anchoredPosition(), (engine::Vec2{0, -500}));
}

TEST_F(MgAnimTest, AHideDuringTheShowEndsHidden) {
    ui::RectTransform& rect = Element("Panel");
    auto& fade = rect.gameObject().AddComponent<MgAnimFade>();
    fade.isCustomAnim = true;
    fade.customAnimTime = 0.2f;
    auto& show = rect.gameObject().AddComponent<MgObject>();
    Wake({&rect});
    show.Hide(true);
    show.ToggleShow(true);
    Step(5);
    // Five frames into a show of 0.2 seconds, about 12 frames, the fade is still on its way up. If
    // the hide did not stop it, the show could finish later and leave the panel visible.
    show.ToggleShow(false);
    Step(30);
    EXPECT_FLOAT_EQ(fade.m_CanvasGroup->alpha, 0);
    EXPECT_FLOAT_EQ(fade.AnimTime(), 0.2f);
}

TEST_F(MgAnimTest, AWorldMoveStaysInWorldSpaceUnderAMovedParent) {
    // The parent is moved and scaled: setting world positions but tweening local ones would
    // end the path somewhere else.
    engine::GameObject& parent = world.CreateObject("Parent");
    // With this parent the world end point {1, 2} is {-2, -0.5} in local terms: (1 - 5) / 2 and (2
    // - 3) / 2. A mix of the two spaces would therefore miss the target clearly.
    parent.transform().SetPosition({5, 3, 0});
    parent.transform().SetLocalScale({2, 2, 1});
    engine::GameObject& object = world.CreateObject("Card", &parent.transform());
    object.SetActive(false);
    auto& move = object.AddComponent<MgWorldMove>();
    move.startPos = {0, -10};
    move.endPos = {1, 2};
    auto& show = object.AddComponent<MgObject>();
    Wake({&object.transform()});
    show.Show(false);
    EXPECT_EQ(object.transform().position(), (engine::Vec3{0, -10, 0}));
    Step(16);
    const engine::Vec3 midway = object.transform().position();
    EXPECT_NEAR(midway.x, 0.5f, 0.05f);
    // Halfway between -10 and 2 is -4. The margin is wider than for x because y travels 12 units
    // and x just one.
    EXPECT_NEAR(midway.y, -4, 0.4f);
    Step(20);
    EXPECT_NEAR(object.transform().position().x, 1, 1e-4f);
    EXPECT_NEAR(object.transform().position().y, 2, 1e-4f);
    show.Hide(true);
    EXPECT_NEAR(object.transform().position().y, -10, 1e-4f);
}

TEST_F(MgAnimTest, ALinkShowsAndHidesTheObjectsItNames) {
    ui::RectTransform& a = Element("A");
    a.gameObject().AddComponent<MgAnimScale>();
    auto& showA = a.gameObject().AddComponent<MgObject>();
    ui::RectTransform& b = Element("B");
    b.gameObject().AddComponent<MgAnimScale>();
    auto& showB = b.gameObject().AddComponent<MgObject>();
    ui::RectTransform& group = Element("Group");
    auto& link = group.gameObject().AddComponent<MgAnimLink>();
    // The group has no scale animation of its own. The link passes its show and hide on to the
    // MgObject of A and of B, which then play their own animations.
    link.linkedObjects = {&showA, &showB};
    auto& showGroup = group.gameObject().AddComponent<MgObject>();
    Wake({&a, &b, &group});
    showGroup.Show(true);
    // No frame is stepped after Show(true), so the immediate form has to reach the linked objects
    // within the same call.
    EXPECT_FLOAT_EQ(a.localScale().x, 1);
    EXPECT_FLOAT_EQ(b.localScale().x, 1);
    showGroup.Hide(true);
    EXPECT_FLOAT_EQ(a.localScale().x, 0);
    EXPECT_FLOAT_EQ(b.localScale().x, 0);
}

}  // namespace
