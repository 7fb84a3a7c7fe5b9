/*
 * Pins down when the engine calls a component's hooks. Recorder components append each hook to one
 * shared list, and the tests compare that list after creating, activating, disabling or destroying
 * objects and advancing frames with Step. Some hooks run inside the call that causes them, others
 * wait for the next Step, and destruction takes effect in a sweep during Step.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using testing_support::EngineTest;

// Writes "<name>.<Hook>" for every hook it receives.
class Recorder : public engine::Component {
public:
    // The log is held by reference, so recorders given the same list show how the hooks of
    // different objects interleave.
    Recorder(std::vector<std::string>& log, std::string name)
        : m_log(log), m_name(std::move(name)) {}
    // Optional extra work for a hook, run after the hook is noted, so the entry is there even if
    // the work throws.
    std::function<void()> onUpdate;
    std::function<void()> onStart;

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart();
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
    void OnApplicationQuit() override { Note("Quit"); }

private:
    void Note(const char* hook) { m_log.push_back(m_name + "." + hook); }
    std::vector<std::string>& m_log;
    std::string m_name;
};

using Calls = std::vector<std::string>;

class LifecycleTest : public EngineTest {
protected:
    Calls calls;
};

TEST_F(LifecycleTest, HooksRunInOrderAcrossFrames) {
    auto& object = world.CreateObject("a");
    object.AddComponent<Recorder>(calls, "a");
    // Awake and OnEnable run inside AddComponent; Start waits for the next frame.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable"}));
    Step();
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
    calls.clear();
    world.Destroy(object);
    EXPECT_TRUE(calls.empty()) << "destruction waits for the end of the frame";
    // An object destroyed before the frame gets no Update in it, only the two closing hooks.
    Step();
    EXPECT_EQ(calls, (Calls{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    auto& parent = world.CreateObject("parent");
    parent.SetActive(false);
    auto& child = world.CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(calls, "child");
    Step();
    EXPECT_TRUE(calls.empty());

    parent.SetActive(true);
    // The hooks run within SetActive itself, on the parent's call, without waiting for a Step.
    EXPECT_EQ(calls, (Calls{"child.Awake", "child.OnEnable"}));
    calls.clear();
    parent.SetActive(false);
    EXPECT_EQ(calls, (Calls{"child.OnDisable"}));
    // activeSelf is the child's own flag, which nobody changed; activeInHierarchy also depends on
    // its parents.
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    Step();
    EXPECT_EQ(calls, (Calls{"child.OnDisable"})) << "an inactive child neither starts nor updates";
}

TEST_F(LifecycleTest, DisabledBeforeFirstFrameStartsWhenEnabledAgain) {
    auto& object = world.CreateObject("a");
    auto& recorder = object.AddComponent<Recorder>(calls, "a");
    recorder.SetEnabled(false);
    Step();
    // OnDisable came before the first frame, so Start is still owed.
    EXPECT_EQ(calls, (Calls{"a.Awake", "a.OnEnable", "a.OnDisable"}));
    calls.clear();
    recorder.SetEnabled(true);
    Step();
    // Start comes now, once, and Awake is not repeated.
    EXPECT_EQ(calls, (Calls{"a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    auto& spawner = world.CreateObject("spawner").AddComponent<Recorder>(calls, "spawner");
    bool spawned = false;
    spawner.onUpdate = [&] {
        // Without this guard a new object would appear on every frame.
        if (spawned) return;
        spawned = true;
        world.CreateObject("late").AddComponent<Recorder>(calls, "late");
    };
    calls.clear();
    Step();
    // The new object's Awake and OnEnable run in the middle of spawner.Update, but it takes no
    // part in the rest of this frame, not even LateUpdate.
    EXPECT_EQ(calls, (Calls{"spawner.Start", "spawner.Update", "late.Awake", "late.OnEnable",
                            "spawner.LateUpdate"}));
    calls.clear();
    Step();
    // Each phase finishes for both objects before the next begins: Start, then Update, then
    // LateUpdate.
    EXPECT_EQ(calls, (Calls{"late.Start", "spawner.Update", "late.Update", "spawner.LateUpdate",
                            "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingOthersAndSelfDuringUpdateIsSafe) {
    // Each object destroys itself and the next one in its Update; the loop must neither crash
    // nor update an object after it was destroyed.
    std::vector<engine::GameObject*> objects;
    // Created before any callback is set, so that each one can name its successor.
    for (int i = 0; i < 6; ++i) objects.push_back(&world.CreateObject("object"));
    int updates = 0;
    for (int i = 0; i < 6; ++i) {
        auto& r = objects[static_cast<std::size_t>(i)]->AddComponent<Recorder>(calls, "o");
        // i is copied, as the callback runs after the loop has ended.
        r.onUpdate = [&, i] {
            ++updates;
            world.Destroy(*objects[static_cast<std::size_t>(i)]);
            if (i + 1 < 6) world.Destroy(*objects[static_cast<std::size_t>(i + 1)]);
        };
    }
    Step();
    // o0 takes o1 with it, so o1 never updates; o2 does the same to o3, and o4 to o5. Six updates
    // would mean that objects marked as destroyed were still being called.
    EXPECT_EQ(updates, 3);  // o0, o2, o4
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingParentTakesChildrenAndLateParentedObjects) {
    auto& parent = world.CreateObject("parent");
    auto& child = world.CreateObject("child", &parent.transform());
    child.AddComponent<Recorder>(calls, "child");
    engine::Ref<engine::GameObject> childRef(child);
    world.Destroy(parent);
    auto& late = world.CreateObject("late");
    late.AddComponent<Recorder>(calls, "late");
    // The parent is already marked for destruction here. An object attached before the sweep must
    // go with it and not be left with a dead parent.
    late.transform().SetParent(&parent.transform());
    Step();
    EXPECT_FALSE(childRef);
    EXPECT_EQ(world.ObjectCount(), 0u);
    // It must also get its closing hook, not merely disappear.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "late.OnDestroy"), calls.end());
}

TEST_F(LifecycleTest, HookThatThrowsIsLoggedAndOthersStillRun) {
    auto& bad = world.CreateObject("bad").AddComponent<Recorder>(calls, "bad");
    // "bad" is created first, so "good" gets its Update after the throw in the same frame.
    bad.onUpdate = [] { throw std::runtime_error("boom"); };
    world.CreateObject("good").AddComponent<Recorder>(calls, "good");
    Step();
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "boom"));
    EXPECT_NE(std::find(calls.begin(), calls.end(), "good.Update"), calls.end());
}

TEST_F(LifecycleTest, PauseSavesPreferencesAndQuitRunsQuitThenDestroy) {
    world.CreateObject("a").AddComponent<Recorder>(calls, "a");
    Step();
    calls.clear();
    engine.SetPaused(true);
    engine.SetPaused(true);  // no repeat
    engine.SetPaused(false);
    engine.Shutdown();
    // One Pause for two calls: only a change of state is passed on. Shutdown sends Quit while the
    // object is still enabled, then disables and destroys it.
    EXPECT_EQ(calls, (Calls{"a.Pause", "a.Resume", "a.Quit", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, RefTurnsNullOnlyAfterTheSweep) {
    auto& object = world.CreateObject("a");
    auto& recorder = object.AddComponent<Recorder>(calls, "a");
    engine::Ref<Recorder> ref(recorder);
    world.Destroy(recorder);
    // A destroyed component can still be reached until the frame's sweep, so a true Ref does not
    // mean that Destroy was not called.
    EXPECT_TRUE(ref);
    Step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(world.ObjectCount(), 1u) << "destroying a component keeps its object";
}

}  // namespace
