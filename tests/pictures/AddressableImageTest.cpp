/*
 * Checks how a picture name leads to a sprite: the group before the underscore selects the atlas,
 * and a group without its own atlas is looked up in OTHER. The lookups are routines that answer
 * through a callback, so the tests step frames until an answer has come. The static lookup loads
 * through AddressablePreloader's cache, while a component's own lookup keeps its request handles
 * and lets them go with the component.
 */
#include "pictures/AddressableImage.h"

#include <gtest/gtest.h>

#include "pictures/PictureFixture.h"

namespace {

using engine::LogType;
using Sprite = std::shared_ptr<const render::Sprite>;

class AddressableImageTest : public PictureTest {
protected:
    std::optional<Sprite> GetSprite(const std::string& name) {
        // The optional separates "no answer yet" from "answered with a null sprite". A plain
        // pointer would look the same in both cases.
        std::optional<Sprite> result;
        Host().StartRoutine(AddressableImage::GetSpriteFromAtlasAsync(
            name, [&result](Sprite s) { result = std::move(s); }));
        EXPECT_TRUE(FramesUntil([&] { return result.has_value(); }));
        return result;
    }
};

TEST_F(AddressableImageTest, SpriteFromTheGroupAtlasOrFromOther) {
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    WriteAtlas("OTHER", {"FOOD_01"});
    const struct {
        const char* picture;
        bool found;
        const char* error;
    } cases[] = {
        {"ANIMAL_01", true, ""},
        {"FOOD_01", true, ""},
        {"ANIMAL_07", false, "Sprite [ANIMAL_07] not found in atlas Resources/StageAtlas/ANIMAL"},
        {"PLANT_01", false, "Sprite [PLANT_01] not found in atlas Resources/StageAtlas/OTHER"},
    };
    // ANIMAL_07 fails in the ANIMAL atlas itself: once the group has an atlas, a missing sprite is
    // not looked for in OTHER.
    for (const auto& c : cases) {
        ClearLogs();
        auto sprite = GetSprite(c.picture);
        ASSERT_TRUE(sprite.has_value()) << c.picture;
        EXPECT_EQ(*sprite != nullptr, c.found) << c.picture;
        if (*c.error) {
            EXPECT_EQ(CountLogs(LogType::Error, c.error), 1) << c.picture;
        }
    }
    // Both atlases came through the address cache.
    EXPECT_TRUE(AddressablePreloader::cacheObjects.contains("Resources/StageAtlas/ANIMAL"));
    EXPECT_TRUE(AddressablePreloader::cacheObjects.contains("Resources/StageAtlas/OTHER"));
}

TEST_F(AddressableImageTest, NoAtlasAtAllIsReportedAsAMissingAddressable) {
    auto sprite = GetSprite("PLANT_01");
    ASSERT_TRUE(sprite.has_value());
    // The callback still runs when no atlas can be loaded, so a caller waiting for it is not left
    // hanging.
    EXPECT_EQ(*sprite, nullptr);
    EXPECT_EQ(CountLogs(LogType::Error,
                        "Atlas addressable [PLANT_01] not found "
                        "Resources/StageAtlas/OTHER"),
              1);
}

TEST_F(AddressableImageTest, ExistenceChecksLogTheirAnswer) {
    WriteAtlas("ANIMAL", {"ANIMAL_01"});
    // ANIMAL_05 is not in the atlas written above, yet the answer is true: the check is for the
    // atlas, not for the sprite.
    const std::pair<const char*, bool> cases[] = {{"ANIMAL_05", true}, {"PLANT_01", false}};
    for (const auto& [picture, expected] : cases) {
        ClearLogs();
        std::optional<bool> exists;
        Host().StartRoutine(
            AddressableImage::CoCheckAtlasExist(picture, [&exists](const void* sender, bool e) {
                EXPECT_EQ(sender, nullptr);
                exists = e;
            }));
        ASSERT_TRUE(FramesUntil([&] { return exists.has_value(); }));
        EXPECT_EQ(*exists, expected) << picture;
        EXPECT_EQ(CountLogs(LogType::Log, expected ? "Atlas Exist: True" : "Atlas Exist: False"),
                  1);
    }
}

TEST_F(AddressableImageTest, OwnLoadIsKeptUntilTheComponentGoes) {
    WriteAtlas("OTHER", {"PLANT_01"});
    auto& image = CreateObject("Picture").AddComponent<AddressableImage>();
    std::optional<Sprite> sprite;
    image.StartRoutine(image.GetSpriteFromAtlas("PLANT_01", [&](Sprite s) { sprite = s; }));
    ASSERT_TRUE(FramesUntil([&] { return sprite.has_value(); }));
    ASSERT_NE(*sprite, nullptr);
    EXPECT_EQ(CountLogs(LogType::Log, "result is False"), 1);
    ASSERT_EQ(image.asyncOperationHandleQueues.size(), 1u);
    // A weak pointer does not keep the request alive, so its expiry shows that the component held
    // the last reference. It is taken now because the component is gone after the next frame.
    std::weak_ptr<AssetRequest> handle = image.asyncOperationHandleQueues.front();
    EXPECT_TRUE(AddressablePreloader::cacheObjects.empty()) << "not through the cache";
    engineRun->world().Destroy(image.gameObject());
    Frame();
    EXPECT_TRUE(handle.expired()) << "released with the component";
}

}  // namespace
