/*
 * Tests the way from a picture name to its sprite. The part of the name before the first
 * underscore picks a group atlas, the OTHER atlas stands in when that group has none, and the
 * sprite is then found by its full name. A single loader component runs one atlas load at a time,
 * marked by atlasLoadRunning, and later requests wait their turn; the atlases land in the
 * ResourcesPreloader cache. Tests step frames until the callbacks have answered, and an answer of
 * null means the sprite was not found.
 */
#include "pictures/StageResLoader.h"

#include <gtest/gtest.h>

#include "pictures/AddressableImage.h"
#include "pictures/PictureFixture.h"

namespace {

using engine::LogType;
using SpriteResult = std::shared_ptr<std::optional<std::shared_ptr<const render::Sprite>>>;

// Both functions cut the name in the same way and differ only in the Resources/ prefix.
// FOOD_CAKE_2 gives FOOD, a name without an underscore is its own group, and a leading underscore
// gives an empty group, so the path ends in a slash.
TEST(PictureAddressTest, GroupBeforeTheFirstUnderscoreNamesTheAtlas) {
    const struct {
        const char* picture;
        const char* resourcePath;
        const char* address;
    } cases[] = {
        {"ANIMAL_01", "StageAtlas/ANIMAL", "Resources/StageAtlas/ANIMAL"},
        {"ANIMAL_02", "StageAtlas/ANIMAL", "Resources/StageAtlas/ANIMAL"},
        {"TEST", "StageAtlas/TEST", "Resources/StageAtlas/TEST"},
        {"FOOD_CAKE_2", "StageAtlas/FOOD", "Resources/StageAtlas/FOOD"},
        {"_01", "StageAtlas/", "Resources/StageAtlas/"},
        {"OTHER", "StageAtlas/OTHER", "Resources/StageAtlas/OTHER"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StageResLoader::GetAtlasAddressFromPictureName(c.picture), c.resourcePath);
        EXPECT_EQ(AddressableImage::GetAtlasAddressFromPictureName(c.picture), c.address);
    }
}

class StageResLoaderTest : public PictureTest {
protected:
    // The optional tells whether the callback has run, the pointer inside it whether a sprite was
    // found.
    SpriteResult Request(const std::string& name) {
        auto result = std::make_shared<std::optional<std::shared_ptr<const render::Sprite>>>();
        StageResLoader::Instance().GetSpriteFromAtlasAsync(
            name, [result](std::shared_ptr<const render::Sprite> s) { *result = std::move(s); });
        return result;
    }
    // Waits for each request to be answered, with null counting as an answer; false if the
    // fixture's time limit passes first.
    bool Arrived(const std::vector<SpriteResult>& results) {
        return FramesUntil([&] {
            for (const auto& r : results)
                if (!r->has_value()) return false;
            return true;
        });
    }
};

TEST_F(StageResLoaderTest, TwoPicturesInOneFrameWaitTheirTurnAndShareTheAtlas) {
    WriteAtlas("ANIMAL", {"ANIMAL_01", "ANIMAL_02"});
    auto first = Request("ANIMAL_01");
    EXPECT_EQ(CountLogs(LogType::Warning, "already running"), 0);
    auto second = Request("ANIMAL_02");
    // Logged within the call, before any frame: the first request has already marked the loader as
    // busy.
    EXPECT_EQ(CountLogs(LogType::Warning, "already running"), 1);
    ASSERT_TRUE(Arrived({first, second}));
    ASSERT_NE(**first, nullptr);
    ASSERT_NE(**second, nullptr);
    EXPECT_EQ((**first)->name, "ANIMAL_01");
    EXPECT_EQ((**second)->name, "ANIMAL_02");
    // Sprites cut from one atlas share its texture object, so a second load would show up as a
    // different pointer.
    EXPECT_EQ((**first)->texture, (**second)->texture) << "one atlas, loaded once";
    // Left set, the flag would make the next request wait for a load that is already over.
    EXPECT_FALSE(StageResLoader::Instance().atlasLoadRunning);
}

struct FallbackCase {
    // Becomes the suffix of the test's name, so it must be unique and use only letters and digits.
    const char* name;
    std::vector<std::string> animalAtlas;  // empty: no ANIMAL atlas
    std::vector<std::string> otherAtlas;   // empty: no OTHER atlas
    const char* picture;
    bool found;
    const char* error;  // expected error line, or empty
};

class StageResLoaderFallbackTest : public StageResLoaderTest,
                                   public testing::WithParamInterface<FallbackCase> {};

// OTHER replaces a missing atlas, not a missing sprite. With an ANIMAL atlas that lacks ANIMAL_09
// the error names ANIMAL; with no ANIMAL atlas it names OTHER, even when that does not exist
// either.
TEST_P(StageResLoaderFallbackTest, GroupAtlasThenOtherThenMissing) {
    const FallbackCase& c = GetParam();
    // An empty list writes no files, so the case has no atlas at all rather than one without
    // sprites.
    if (!c.animalAtlas.empty()) WriteAtlas("ANIMAL", c.animalAtlas);
    if (!c.otherAtlas.empty()) WriteAtlas("OTHER", c.otherAtlas);
    auto result = Request(c.picture);
    ASSERT_TRUE(Arrived({result}));
    EXPECT_EQ(**result != nullptr, c.found);
    if (c.found) {
        EXPECT_EQ((**result)->name, c.picture);
    }
    // Looks at the first character: an empty string means that no error of any kind may be logged,
    // not just that none is named.
    if (*c.error) {
        EXPECT_EQ(CountLogs(LogType::Error, c.error), 1);
    } else {
        // Kept in a local so that begin and end belong to the same container.
        const auto logs = Logs();
        EXPECT_TRUE(std::none_of(logs.begin(), logs.end(), [](const engine::LogMessage& m) {
            return m.type == LogType::Error;
        })) << "a missing group atlas is no error";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Atlases, StageResLoaderFallbackTest,
    testing::Values(FallbackCase{"GroupAtlas", {"ANIMAL_01"}, {"OTHER_01"}, "ANIMAL_01", true, ""},
                    FallbackCase{
                        "OtherWhenTheGroupHasNone", {}, {"ANIMAL_01"}, "ANIMAL_01", true, ""},
                    FallbackCase{"MissingSprite",
                                 {"ANIMAL_01"},
                                 {},
                                 "ANIMAL_09",
                                 false,
                                 "Sprite [ANIMAL_09] not found in atlas StageAtlas/ANIMAL"},
                    FallbackCase{"NotInOtherEither",
                                 {},
                                 {"OTHER_01"},
                                 "ANIMAL_01",
                                 false,
                                 "Sprite [ANIMAL_01] not found in atlas StageAtlas/OTHER"},
                    FallbackCase{"NoAtlasAtAll",
                                 {},
                                 {},
                                 "ANIMAL_01",
                                 false,
                                 "Sprite [ANIMAL_01] not found in atlas StageAtlas/OTHER"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StageResLoaderTest, NullCallbackOnlyWarmsTheCache) {
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    StageResLoader::Instance().GetSpriteFromAtlasAsync("ANIMAL_01", nullptr);
    // With no callback to wait for, the cache entry itself is watched. It is looked up with find
    // because operator[] would insert an empty entry if the load had not yet made one.
    ASSERT_TRUE(FramesUntil([] {
        auto it = ResourcesPreloader::cacheObjects.find("StageAtlas/ANIMAL");
        return it != ResourcesPreloader::cacheObjects.end() && it->second->operation->isDone();
    }));
    EXPECT_NE(AtlasOf(ResourcesPreloader::cacheObjects["StageAtlas/ANIMAL"]->Result()), nullptr);
}

TEST_F(StageResLoaderTest, PictureNameGoesToTheCrashReporterOnceAnalyticsIsReady) {
    // Started before the request, so that analytics is ready by the time the picture name is
    // reported.
    StartFirebase();
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    auto result = Request("ANIMAL_01");
    ASSERT_TRUE(Arrived({result}));
    const auto lines = Records(services::Recorder::CRASH_REPORTER_FILE, "log");
    // Exactly one line for one request.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].value("message", ""), "PictureName_ANIMAL_01");
}

TEST_F(StageResLoaderTest, OneLoaderForTheRun) {
    StageResLoader& loader = StageResLoader::Instance();
    EXPECT_EQ(&StageResLoader::Instance(), &loader);
    EXPECT_EQ(loader.gameObject().scene(), engine::DONT_DESTROY_ON_LOAD_SCENE);
    // A second loader must give way within a frame and leave the instance pointing at the first.
    CreateObject("Duplicate").AddComponent<StageResLoader>();
    Frame();
    EXPECT_EQ(StageResLoader::instance.get(), &loader);
    EXPECT_EQ(engineRun->world().FindObjectsOfType<StageResLoader>().size(), 1u);
}

}  // namespace
