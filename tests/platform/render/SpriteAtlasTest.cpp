/*
 * Checks how an atlas's JSON index and its image become named sprites, at three levels: parsing
 * the index text, building a SpriteAtlas from parsed regions, and loading both files from disk
 * through the engine. The fixtures share one idea: engine errors are collected in a list, so a
 * test can check that bad input is reported as well as refused. The disk tests add a temporary
 * assets folder and a fake image decoder, which means no real picture is needed. The log handler
 * and the decoder are both set outside the fixture object, so each destructor has to undo what its
 * constructor set up.
 */
#include "platform/render/SpriteAtlas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/ImageDecoder.h"
#include "support/PumpUntil.h"

namespace {

// Collects the text of each error logged while a test runs and keeps the expected ones off stderr.
// A derived fixture's destructor runs before this one, so errors logged during its cleanup are
// still caught.
class QuietLog : public ::testing::Test {
protected:
    QuietLog() {
        engine::Log::SetEchoToStderr(false);
        // The handler captures this, so it must be removed by its id before errors is destroyed;
        // otherwise a later message would write into a dead object.
        m_id = engine::Log::MessageReceived().Add([this](const engine::LogMessage& m) {
            // Other message types are left out, so the error counts in the tests are not upset by
            // ordinary logging.
            if (m.type == engine::LogType::Error) errors.push_back(m.message);
        });
    }
    ~QuietLog() override {
        engine::Log::MessageReceived().Remove(m_id);
        engine::Log::SetEchoToStderr(true);
    }
    std::vector<std::string> errors;

private:
    engine::HandlerId m_id;
};

using AtlasIndexTest = QuietLog;

TEST_F(AtlasIndexTest, BrokenDocumentsAreRefusedWithAnError) {
    for (const char* text :
         {"", "not json", "[]", R"({"sprites": 3})", R"({"texture": 5, "sprites": []})"}) {
        // Cleared for each text, so the count of one below belongs to that document alone.
        errors.clear();
        EXPECT_FALSE(render::ParseAtlasIndex(text, "A.json")) << text;
        EXPECT_EQ(errors.size(), 1u) << text;
    }
}

TEST_F(AtlasIndexTest, BadRegionsAreSkippedGoodOnesKeptWithDefaults) {
    // Of the eight entries, "ok" and "pivot" survive. The other six, from a missing name or a zero
    // width to a bare number, each log one error without spoiling the rest of the index.
    auto index = render::ParseAtlasIndex(R"({"sprites": [
        {"name": "ok", "x": 1, "y": 2, "w": 3, "h": 4},
        {"name": "", "x": 0, "y": 0, "w": 1, "h": 1},
        {"x": 0, "y": 0, "w": 1, "h": 1},
        {"name": "zero", "x": 0, "y": 0, "w": 0, "h": 1},
        {"name": "text", "x": "0", "y": 0, "w": 1, "h": 1},
        {"name": "ppu", "x": 0, "y": 0, "w": 1, "h": 1, "pixelsPerUnit": -5},
        {"name": "pivot", "x": 0, "y": 0, "w": 1, "h": 1, "pivotX": 0, "pivotY": 1, "pixelsPerUnit": 50},
        7]})",
                                         "A.json");
    ASSERT_TRUE(index);
    // Stops the test here on a wrong count, because the lines below index both regions.
    ASSERT_EQ(index->regions.size(), 2u);
    EXPECT_EQ(index->regions[0].name, "ok");
    // "ok" gives neither pivot nor pixelsPerUnit, so it shows the defaults: the centre, and 100
    // pixels per unit.
    EXPECT_EQ(index->regions[0].pivot, (engine::Vec2{0.5f, 0.5f}));
    EXPECT_FLOAT_EQ(index->regions[0].pixelsPerUnit, 100);
    EXPECT_EQ(index->regions[1].pivot, (engine::Vec2{0, 1}));
    EXPECT_FLOAT_EQ(index->regions[1].pixelsPerUnit, 50);
    EXPECT_EQ(errors.size(), 6u);
}

TEST_F(AtlasIndexTest, RegionsCountFromTheTopLeftAndMustLieInsideTheImage) {
    auto texture = std::make_shared<render::Texture>();
    texture->width = 64;
    texture->height = 32;
    render::AtlasIndex index;
    // In a 64 x 32 image "outside" would end at x = 60 + 16 = 76, so it is dropped. The second
    // "top" fits but repeats a name, and the first one keeps it, which leaves one sprite.
    index.regions = {{"top", {0, 0, 16, 8}, {0.5f, 0.5f}, 100},
                     {"outside", {60, 0, 16, 8}, {0.5f, 0.5f}, 100},
                     {"top", {16, 16, 4, 4}, {0.5f, 0.5f}, 100}};
    render::SpriteAtlas atlas("A", texture, index);
    EXPECT_EQ(atlas.spriteCount(), 1);
    auto top = atlas.GetSprite("top");
    ASSERT_TRUE(top);
    // The y is flipped against the image height: 32 - 0 - 8 = 24. Had the second "top" won, y
    // would be 32 - 16 - 4 = 12.
    EXPECT_EQ(top->rect, (render::Rect{0, 24, 16, 8}));  // sprite rects count from the bottom
    EXPECT_EQ(atlas.GetSprite("outside"), nullptr);
    EXPECT_EQ(atlas.GetSprite("missing"), nullptr);
}

// Runs the whole load against files written under root/Atlases. Addresses are relative to root and
// leave off the extension, as in "Atlases/Leaves" for Leaves.json.
class AtlasLoadTest : public QuietLog {
protected:
    AtlasLoadTest() {
        std::filesystem::create_directories(root / "Atlases");
        // The decoder is set for the whole process, not for one engine, which is why the
        // destructor has to take it out again before other tests run.
        render::SetImageDecoder([](std::span<const std::uint8_t> bytes, const std::string&) {
            // A stand-in "image": any bytes make a 32 x 32 texture, "bad" decodes to nothing.
            if (std::string(bytes.begin(), bytes.end()) == "bad")
                return std::shared_ptr<render::Texture>();
            auto t = std::make_shared<render::Texture>();
            t->width = t->height = 32;
            // Four bytes for each pixel, to match the width and height set above.
            t->rgba.assign(32 * 32 * 4, 0);
            return t;
        });
    }
    ~AtlasLoadTest() override {
        render::SetImageDecoder(nullptr);
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "Atlases" / name) << text;
    }
    // Turns the asynchronous load into a plain call. The engine lives only for this call, and the
    // callback writes to locals by reference, so the main thread queue is drained here until the
    // answer has come. The check on PumpUntil tells a null answer from no answer at all.
    std::shared_ptr<render::SpriteAtlas> Load(const std::string& address) {
        engine::EngineConfig config;
        config.assetsRoot = root;
        engine::Engine engine(config);
        bool called = false;
        std::shared_ptr<render::SpriteAtlas> result;
        render::LoadAtlasAsync(engine.assets(), address,
                               [&](std::shared_ptr<render::SpriteAtlas> a) {
                                   called = true;
                                   result = std::move(a);
                               });
        EXPECT_TRUE(testing_support::PumpUntil([&] { return called; },
                                               [&] { engine.mainThread().Drain(); }));
        return result;
    }
    // The process id keeps test programs running at the same time out of each other's folders.
    // This initialiser runs before the constructor body, which already uses root.
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("quillora-atlas-" + std::to_string(::getpid()));
};

TEST_F(AtlasLoadTest, LoadsTheIndexAndTheImageItNames) {
    // The path points outside the assets folder, yet Pic.png is written beside the index. The load
    // can succeed only if the directories in the name are dropped.
    Write("Leaves.json", R"({"texture": "../../elsewhere/Pic.png", "sprites": [
        {"name": "a", "x": 0, "y": 0, "w": 16, "h": 16}]})");
    Write("Pic.png", "pixels");
    auto atlas = Load("Atlases/Leaves");
    ASSERT_TRUE(atlas);  // the texture name is taken from the index's own folder only
    EXPECT_EQ(atlas->name(), "Leaves");
    EXPECT_TRUE(atlas->GetSprite("a"));
}

TEST_F(AtlasLoadTest, MissingOrBrokenPartsGiveNullAndAnError) {
    // Each address breaks a different step: Nothing has no files, NoImage has an index but no
    // picture, BadImage has bytes the fake decoder turns into a null texture, and BadIndex has a
    // usable picture but JSON that is cut off.
    Write("NoImage.json", R"({"sprites": []})");
    Write("BadImage.json", R"({"sprites": []})");
    Write("BadImage.png", "bad");
    Write("BadIndex.json", "{");
    Write("BadIndex.png", "pixels");
    for (const char* address :
         {"Atlases/Nothing", "Atlases/NoImage", "Atlases/BadImage", "Atlases/BadIndex"}) {
        errors.clear();
        EXPECT_EQ(Load(address), nullptr) << address;
        EXPECT_FALSE(errors.empty()) << address;
    }
}

}  // namespace
