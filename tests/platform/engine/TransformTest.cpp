/*
 * Checks transform arithmetic and hierarchy rules on objects in a test world, with small numbers
 * that can be worked out by hand. Changes take effect at once, so no test steps a frame. Positions
 * are compared within 1e-4, since rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public testing_support::EngineTest {};

TEST_F(TransformTest, WorldAndLocalThroughRotatedScaledParent) {
    auto& parent = world.CreateObject("parent");
    parent.transform().SetLocalPosition({1, 2, 0});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 2});
    auto& child = world.CreateObject("child", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 0});

    // Scale comes first, then rotation, then translation: (1, 0) becomes (2, 0), turns by 90
    // degrees to (0, 2) and ends at (1, 4).
    ExpectNear(child.transform().position(), {1, 4, 0});
    ExpectNear(parent.transform().InverseTransformPoint({1, 4, 0}), {1, 0, 0});
    child.transform().SetPosition({3, 2, 0});
    // The way back undoes this in reverse: (3, 2) less (1, 2) is (2, 0), turned back it is (0,
    // -2), and halved (0, -1).
    ExpectNear(child.transform().localPosition(), {0, -1, 0});
    EXPECT_NEAR(child.transform().eulerAngles().z, 90, 1e-3f);
}

TEST_F(TransformTest, ReparentingKeepsWorldPlacementUnlessAsked) {
    auto& a = world.CreateObject("a");
    a.transform().SetPosition({5, 0, 0});
    auto& b = world.CreateObject("b");
    b.transform().SetPosition({1, 1, 0});
    b.transform().SetParent(&a.transform());
    ExpectNear(b.transform().position(), {1, 1, 0});
    ExpectNear(b.transform().localPosition(), {-4, 1, 0});
    // With false the local position (-4, 1) is kept, so without a parent it becomes the world
    // position and the object jumps.
    b.transform().SetParent(nullptr, false);
    ExpectNear(b.transform().position(), {-4, 1, 0});
}

TEST_F(TransformTest, CyclesAreRefusedAndFindWalksPaths) {
    auto& a = world.CreateObject("a");
    auto& b = world.CreateObject("b", &a.transform());
    auto& c = world.CreateObject("c", &b.transform());
    // c is a grandchild of a, so this would close a loop; the call leaves a without a parent.
    a.transform().SetParent(&c.transform());
    EXPECT_EQ(a.transform().parent(), nullptr);
    EXPECT_EQ(a.transform().Find("b/c"), &c.transform());
    // Find looks only among direct children for each part of the path, so a deeper object needs
    // its full path.
    EXPECT_EQ(a.transform().Find("c"), nullptr);
}

TEST_F(TransformTest, SiblingOrderCanBeChanged) {
    auto& p = world.CreateObject("p");
    auto& x = world.CreateObject("x", &p.transform());
    auto& y = world.CreateObject("y", &p.transform());
    x.transform().SetAsLastSibling();
    EXPECT_EQ(p.transform().GetChild(0), &y.transform());
    EXPECT_EQ(x.transform().GetSiblingIndex(), 1);
}

TEST(QuatTest, EulerRoundTrip) {
    // The angles must come back as they went in, so 270 may not return as -90, although both mean
    // the same rotation.
    const Vec3 cases[] = {{0, 0, 0}, {0, 0, 45}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}};
    for (Vec3 c : cases) {
        Vec3 back = engine::Quat::Euler(c).EulerAngles();
        ExpectNear(back, c);
    }
}

}  // namespace
