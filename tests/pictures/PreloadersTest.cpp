/*
 * Tests two caches of loaded assets, one keyed by resource path and one by address, whose
 * cacheObjects maps are also inspected directly. The usual path is to write a fixture atlas, start
 * a load as a routine on the fixture's host, and step frames until a callback fills a shared
 * optional. An empty optional means no answer yet; a filled one may still hold an empty asset or a
 * null entry, which is how a failed load reports. Comparing atlas pointers tells a cached answer
 * from a second load.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "pictures/AddressablePreloader.h"
#include "pictures/BackgroundRoutineRunner.h"
#include "pictures/PictureFixture.h"
#include "pictures/ResourcesPreloader.h"

namespace {

using engine::LogType;

// Both name the same atlas. The fixture roots resources at assets/Resources and addresses at
// assets, so only the address carries the Resources/ prefix.
const std::string PATH = "StageAtlas/ANIMAL";
const std::string ADDRESS = "Resources/StageAtlas/ANIMAL";

class ResourcesPreloaderTest : public PictureTest {
protected:
    // Starts a CoLoad on the host and returns where its result will land.
    std::shared_ptr<std::optional<Asset>> Request(const std::string& path) {
        // Held on the heap and captured by value, so the routine can still write its answer after
        // this function has returned.
        auto result = std::make_shared<std::optional<Asset>>();
        Host().StartRoutine(
            ResourcesPreloader::CoLoad(path, [result](const void* sender, const Asset& asset) {
                // The sender is expected to be null on each delivery, whether the asset was
                // loaded, cached or not found.
                EXPECT_EQ(sender, nullptr);
                *result = asset;
            }));
        return result;
    }
};

TEST_F(ResourcesPreloaderTest, TwoRequestsInOneFrameShareOneLoad) {
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    auto first = Request(PATH);
    auto second = Request(PATH);
    // No frame has run yet, so the second request must already have met the first one's entry.
    EXPECT_EQ(ResourcesPreloader::cacheObjects.size(), 1u) << "cached as soon as it starts";
    ASSERT_TRUE(FramesUntil([&] { return first->has_value() && second->has_value(); }));
    // One star reaches the optional, the second the asset inside it.
    auto atlas = AtlasOf(**first);
    ASSERT_NE(atlas, nullptr);
    // Two loads would have made two atlases.
    EXPECT_EQ(AtlasOf(**second), atlas);
    EXPECT_NE(atlas->GetSprite("ANIMAL_01"), nullptr);

    // Later requests are served from the cache.
    auto third = Request(PATH);
    // A cached path must not answer inside StartRoutine either, so callers see the same order of
    // events in both cases.
    EXPECT_FALSE(third->has_value()) << "one frame later, not at once";
    Frame();
    ASSERT_TRUE(third->has_value());
    EXPECT_EQ(AtlasOf(**third), atlas);
}

TEST_F(ResourcesPreloaderTest, AfterUnloadTheNextRequestLoadsAgain) {
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    auto first = Request(PATH);
    ASSERT_TRUE(FramesUntil([&] { return first->has_value(); }));
    ResourcesPreloader::Unload(PATH);
    EXPECT_FALSE(ResourcesPreloader::cacheObjects.contains(PATH));
    ResourcesPreloader::Unload(PATH);  // not cached: nothing happens
    auto second = Request(PATH);
    ASSERT_TRUE(FramesUntil([&] { return second->has_value(); }));
    ASSERT_NE(AtlasOf(**second), nullptr);
    // The first result still owns the old atlas, so the new one cannot reuse its address and the
    // pointers differ only if a real second load took place.
    EXPECT_NE(AtlasOf(**second), AtlasOf(**first));
}

TEST_F(ResourcesPreloaderTest, FailedLoadsLeaveNoEntryAndGiveNothingToEveryWaiter) {
    // A missing path, and an atlas whose index is damaged.
    WriteAtlas("BROKEN", {"BROKEN_01"});
    // Replaces the index that WriteAtlas made with cut-off JSON. The temporary stream closes at
    // the end of the statement, so the text is on disk before the load starts.
    std::ofstream(assets / "Resources" / "StageAtlas" / "BROKEN.json") << "{\"sprites\": [";
    for (const std::string path : {"StageAtlas/MISSING", "StageAtlas/BROKEN"}) {
        auto first = Request(path);
        // Asked while the first load is still under way: a failure has to reach those waiting on
        // it too, or they would wait for good.
        auto waiter = Request(path);
        ASSERT_TRUE(FramesUntil([&] { return first->has_value() && waiter->has_value(); }));
        EXPECT_TRUE(IsEmpty(**first)) << path;
        EXPECT_TRUE(IsEmpty(**waiter)) << path;
        // With no entry left behind, a later request for the path tries the load again.
        EXPECT_FALSE(ResourcesPreloader::cacheObjects.contains(path)) << path;
    }
    EXPECT_EQ(CountLogs(LogType::Error, "StageAtlas/MISSING"), 0) << "missing is not an error";
    EXPECT_GT(CountLogs(LogType::Error, "BROKEN.json"), 0);
}

TEST_F(ResourcesPreloaderTest, FirstAssetAtThePathIsReturnedWhateverItsKind) {
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    // Moving the image away from its index leaves PLAIN.png with no PLAIN.json, so the path yields
    // a bare texture instead of an atlas.
    std::filesystem::rename(assets / "Resources" / "StageAtlas" / "ANIMAL.png",
                            assets / "Resources" / "StageAtlas" / "PLAIN.png");
    auto picture = Request("StageAtlas/PLAIN");
    ASSERT_TRUE(FramesUntil([&] { return picture->has_value(); }));
    EXPECT_EQ(AtlasOf(**picture), nullptr);
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<render::Texture>>(**picture));
}

TEST_F(ResourcesPreloaderTest, LoadRunsOnTheBackgroundRunner) {
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    std::optional<Asset> result;
    ResourcesPreloader::Load(PATH, [&](const void*, const Asset& asset) { result = asset; });
    ASSERT_TRUE(FramesUntil([&] { return result.has_value(); }));
    EXPECT_NE(AtlasOf(*result), nullptr);
    // The test adds no runner before this point, yet Load has run to its end and one exists.
    ASSERT_TRUE(BackgroundRoutineRunner::instance);
    EXPECT_EQ(BackgroundRoutineRunner::instance->gameObject().scene(),
              engine::DONT_DESTROY_ON_LOAD_SCENE);
    // A second runner removes itself; the first stays.
    auto& extra = CreateObject("Extra").AddComponent<BackgroundRoutineRunner>();
    Frame();
    // Only the address of the extra runner is used here, as its object may be gone after the
    // frame.
    EXPECT_NE(BackgroundRoutineRunner::instance.get(), &extra);
    EXPECT_EQ(engineRun->world().FindObjectsOfType<BackgroundRoutineRunner>().size(), 1u);
}

class AddressablePreloaderTest : public PictureTest {
protected:
    using Entry = std::shared_ptr<AddressablePreloader::CachedOperation>;
    // Three outcomes: an empty optional while loading, a null entry after a failure, otherwise the
    // cached operation, whose Result() gives the asset.
    std::shared_ptr<std::optional<Entry>> Request(const std::string& address) {
        auto result = std::make_shared<std::optional<Entry>>();
        Host().StartRoutine(AddressablePreloader::Load<render::SpriteAtlas>(
            address, [result](Entry entry) { *result = std::move(entry); }));
        return result;
    }
};

TEST_F(AddressablePreloaderTest, RequestDuringALoadGetsTheSameEntryAtItsNextPoll) {
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    auto first = Request(ADDRESS);
    auto second = Request(ADDRESS);
    ASSERT_TRUE(FramesUntil([&] { return first->has_value(); }));
    // The second request may lag by one poll plus the frame that serves it: 0.05 + 1/60, about
    // 0.067 s.
    const double firstDone = engine::Time::RealtimeSinceStartup();
    ASSERT_TRUE(FramesUntil([&] { return second->has_value(); }));
    ASSERT_NE(**first, nullptr);
    EXPECT_EQ(**second, **first);
    EXPECT_NE(AtlasOf((**first)->Result()), nullptr);
    // It looks again every 50 ms, not every frame.
    EXPECT_LE(engine::Time::RealtimeSinceStartup() - firstDone,
              AddressablePreloader::POLL_SECONDS + 1.0 / 60);
}

TEST_F(AddressablePreloaderTest, FailedLoadGivesNullAndUnloadReleases) {
    auto missing = Request("Resources/StageAtlas/MISSING");
    ASSERT_TRUE(FramesUntil([&] { return missing->has_value(); }));
    EXPECT_EQ(**missing, nullptr);
    EXPECT_TRUE(AddressablePreloader::cacheObjects.empty());

    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    auto loaded = Request(ADDRESS);
    ASSERT_TRUE(FramesUntil([&] { return loaded->has_value(); }));
    // Weak, so that the test itself does not keep the atlas alive.
    std::weak_ptr<render::SpriteAtlas> atlas = AtlasOf((**loaded)->Result());
    // Empties the optional itself, not just this pointer to it, so the entry is dropped even if
    // the routine's callback still shares the optional. Both this and the cache's entry must go
    // before the atlas can expire.
    loaded->reset();
    AddressablePreloader::Unload(ADDRESS);
    EXPECT_TRUE(AddressablePreloader::cacheObjects.empty());
    EXPECT_TRUE(atlas.expired()) << "nothing keeps the atlas once released";
}

TEST_F(AddressablePreloaderTest, PreloadStartsOnlyWhatIsNotCached) {
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    AddressablePreloader::Preload<render::SpriteAtlas>(ADDRESS);
    ASSERT_TRUE(AddressablePreloader::cacheObjects.contains(ADDRESS));
    // Holding the entry keeps its address in use, so the comparison below cannot match a new entry
    // by chance.
    auto entry = AddressablePreloader::cacheObjects[ADDRESS];
    AddressablePreloader::Preload<render::SpriteAtlas>(ADDRESS);
    EXPECT_EQ(AddressablePreloader::cacheObjects[ADDRESS], entry);
    // Preload takes no callback here, so the end of the load is read from the operation.
    ASSERT_TRUE(FramesUntil([&] { return entry->operation->isDone(); }));
    EXPECT_NE(AtlasOf(entry->Result()), nullptr);
}

}  // namespace
