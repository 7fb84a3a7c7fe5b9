/*
 * Lets components of one type compete for a single static reference, each making its claim from
 * Awake. The claim runs while the object is being created, so the tests read its outcome before
 * any frame has run. They then step a frame to see which objects are left in the world.
 */
#include "platform/engine/PersistentInstance.h"

#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

class Service : public engine::Component {
public:
    static inline engine::Ref<Service> instance;
    bool claimed = false;

protected:
    void Awake() override { claimed = engine::ClaimPersistentInstance(instance, *this); }
};

class PersistentInstanceTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        // The static reference outlives each test's world, so a claim left by one test has to be
        // cleared before the next.
        Service::instance = nullptr;
        engine.scenes().Register("Next", [](engine::World&) {});
    }
    Service& Make(const std::string& name) {
        return world.CreateObject(name).AddComponent<Service>();
    }
};

TEST_F(PersistentInstanceTest, TheFirstWinsAndOutlivesSceneLoadsWhileALaterOneGoesAtOnce) {
    Service& first = Make("first");
    Service& second = Make("second");
    EXPECT_TRUE(first.claimed);
    EXPECT_FALSE(second.claimed);
    EXPECT_EQ(Service::instance.get(), &first);
    EXPECT_TRUE(second.gameObject().isDestroyed());
    engine.scenes().LoadSceneAsync("Next");
    Step();
    EXPECT_NE(world.Find("first"), nullptr);
    EXPECT_EQ(world.Find("second"), nullptr);
    EXPECT_EQ(Service::instance.get(), &first);
}

TEST_F(PersistentInstanceTest, AnInstanceOnItsWayOutMakesWayForTheNextInTheSameFrame) {
    Service& first = Make("first");
    // No frame runs between this and the next claim, so the claim has to succeed while the
    // destroyed object still awaits its removal.
    world.Destroy(first.gameObject());
    Service& next = Make("next");
    EXPECT_TRUE(next.claimed);
    Step();
    EXPECT_EQ(Service::instance.get(), &next);
    EXPECT_NE(world.Find("next"), nullptr);
}

}  // namespace
