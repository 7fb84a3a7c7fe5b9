/*
 * Loads and unloads scenes made by registered builder functions and records the resulting
 * callbacks in one shared list, so that their order can be compared as a whole. A request only
 * returns an operation; the work is done in the next Step, where the builder runs, objects wake,
 * sceneLoaded fires and then Start is called. The tests also cover objects that survive a load,
 * requests made from inside a handler, and templates, which are built at once without a frame.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

namespace {

using Calls = std::vector<std::string>;

// Writes its lifecycle calls to a list owned by the test. Awake also records wired, which shows
// whether it ran before or after the builder had finished setting up the component.
class Probe : public engine::Component {
public:
    Probe(Calls& calls, std::string name) : m_calls(calls), m_name(std::move(name)) {}
    int wired = 0;  // set by the builder after AddComponent

protected:
    void Awake() override {
        m_calls.push_back(m_name + ".Awake(wired=" + std::to_string(wired) + ")");
    }
    void Start() override { m_calls.push_back(m_name + ".Start"); }
    void OnDestroy() override { m_calls.push_back(m_name + ".OnDestroy"); }

private:
    Calls& m_calls;
    std::string m_name;
};

class SceneManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        for (const char* name : {"A", "B", "Overlay"}) {
            engine.scenes().Register(name, [this, name](engine::World& w) {
                auto& probe =
                    w.CreateObject(std::string(name) + "Root").AddComponent<Probe>(calls, name);
                // Set only after AddComponent has returned, so an Awake run inside AddComponent
                // would record 0 and not 7.
                probe.wired = 7;
            });
        }
        engine.scenes().sceneLoaded.Add([this](engine::Scene scene, engine::LoadSceneMode mode) {
            calls.push_back("loaded " + scene.name +
                            (mode == engine::LoadSceneMode::Single ? " single" : " additive"));
        });
    }
    Calls calls;
};

TEST_F(SceneManagerTest, SingleLoadCompletesOnALaterFrameInOrder) {
    auto op = engine.scenes().LoadSceneAsync("A");
    ASSERT_TRUE(op);
    EXPECT_FALSE(op->isDone());
    EXPECT_TRUE(calls.empty());
    Step();
    EXPECT_TRUE(op->isDone());
    // Awake sees the builder's wiring; the notification comes before Start.
    EXPECT_EQ(calls, (Calls{"A.Awake(wired=7)", "loaded A single", "A.Start"}));
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "A");
}

// Both requests name the same scene, so only the scene held by each operation can tell them apart.
// It must therefore be set before sceneLoaded fires, and the answers must come in the order of the
// requests.
TEST_F(SceneManagerTest, SceneLoadedHandlersCanTellWhichRequestASceneAnswers) {
    auto first = engine.scenes().LoadSceneAsync("Overlay", engine::LoadSceneMode::Additive);
    auto second = engine.scenes().LoadSceneAsync("Overlay", engine::LoadSceneMode::Additive);
    std::vector<int> answered;
    engine.scenes().sceneLoaded.Add([&](engine::Scene scene, engine::LoadSceneMode) {
        answered.push_back(first->scene() == scene ? 1 : second->scene() == scene ? 2 : 0);
    });
    Step();
    EXPECT_EQ(answered, (std::vector<int>{1, 2}));
}

TEST_F(SceneManagerTest, AdditiveKeepsOthersAndSingleReplacesAllButSurvivors) {
    engine.scenes().LoadSceneAsync("A");
    Step();
    auto& keeper = world.CreateObject("keeper");
    keeper.AddComponent<Probe>(calls, "keeper");
    engine.scenes().DontDestroyOnLoad(keeper);
    // The child is never marked itself; it belongs to the surviving scene through its parent.
    auto& keeperChild = world.CreateObject("keeperChild", &keeper.transform());
    engine.scenes().LoadSceneAsync("Overlay", engine::LoadSceneMode::Additive);
    Step();
    EXPECT_EQ(engine.scenes().LoadedScenes().size(), 2u);  // A, Overlay: A replaced the initial one
    EXPECT_EQ(engine.scenes().GetActiveScene().name, "A");
    EXPECT_NE(world.Find("ARoot"), nullptr);

    // Drops the entries of the loads so far, so that the list below holds only what loading B
    // causes. Old scenes are torn down before the new one wakes, and no keeper.OnDestroy may
    // appear.
    calls.clear();
    engine.scenes().LoadSceneAsync("B");
    Step();
    EXPECT_EQ(calls, (Calls{"A.OnDestroy", "Overlay.OnDestroy", "B.Awake(wired=7)",
                            "loaded B single", "B.Start"}));
    EXPECT_EQ(world.Find("ARoot"), nullptr);
    EXPECT_NE(world.Find("keeper"), nullptr);
    EXPECT_EQ(keeperChild.scene(), engine::DONT_DESTROY_ON_LOAD_SCENE);
    // Only B counts as loaded; the scene that holds the survivors is not in this list.
    EXPECT_EQ(engine.scenes().LoadedScenes().size(), 1u);
}

TEST_F(SceneManagerTest, UnloadByHandleDestroysOnlyThatScene) {
    // Both requests are served in the same Step and in this order. The other way round, the single
    // load of A would replace the overlay.
    engine.scenes().LoadSceneAsync("A");
    auto overlay = engine.scenes().LoadSceneAsync("Overlay", engine::LoadSceneMode::Additive);
    Step();
    std::vector<std::string> unloaded;
    engine.scenes().sceneUnloaded.Add([&](engine::Scene s) { unloaded.push_back(s.name); });
    auto op = engine.scenes().UnloadSceneAsync(overlay->scene().handle);
    ASSERT_TRUE(op);
    // The unload has only been requested, so its objects stay until the next frame.
    EXPECT_NE(world.Find("OverlayRoot"), nullptr);
    Step();
    EXPECT_TRUE(op->isDone());
    EXPECT_EQ(world.Find("OverlayRoot"), nullptr);
    EXPECT_NE(world.Find("ARoot"), nullptr);
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Overlay"}));
    // The handle no longer names a loaded scene, so a second unload gives null and not an
    // operation.
    EXPECT_EQ(engine.scenes().UnloadSceneAsync(overlay->scene().handle), nullptr);
}

TEST_F(SceneManagerTest, UnknownSceneIsAnErrorNotACrash) {
    // An unknown name is refused at the request itself, so callers must check for null before they
    // use the operation.
    EXPECT_EQ(engine.scenes().LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Nowhere"));
}

TEST_F(SceneManagerTest, LoadRequestedFromSceneLoadedWaitsForNextFrame) {
    bool chained = false;
    engine.scenes().sceneLoaded.Add([&](engine::Scene s, engine::LoadSceneMode) {
        if (s.name == "A" && !chained) {
            chained = true;
            engine.scenes().LoadSceneAsync("B");
        }
    });
    engine.scenes().LoadSceneAsync("A");
    Step();
    // A is still here after the first frame, so the request made in the handler was not served
    // within the same Step. The second frame then replaces A with B.
    EXPECT_NE(world.Find("ARoot"), nullptr);
    Step();
    EXPECT_EQ(world.Find("ARoot"), nullptr);
    EXPECT_NE(world.Find("BRoot"), nullptr);
}

TEST_F(SceneManagerTest, TemplatesInstantiateByPathAndWakeAfterBuild) {
    // The builder gets a root object that already exists and adds to it. Awake is held back until
    // the builder returns, which is why it sees wired as 3.
    engine.resources().RegisterTemplate("Prefabs/Thing", [this](engine::GameObject& root) {
        root.AddComponent<Probe>(calls, "thing").wired = 3;
        engine.world().CreateObject("part", &root.transform());
    });
    engine::GameObject* thing = engine.resources().Instantiate("Prefabs/Thing");
    ASSERT_NE(thing, nullptr);
    // The object is named after the last part of the template path.
    EXPECT_EQ(thing->name(), "Thing");
    EXPECT_EQ(thing->transform().childCount(), 1);
    // No frame has run, so Awake has been called but Start has not.
    EXPECT_EQ(calls, (Calls{"thing.Awake(wired=3)"}));
    EXPECT_EQ(engine.resources().Instantiate("Prefabs/Missing"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "Prefabs/Missing"));
}

}  // namespace
