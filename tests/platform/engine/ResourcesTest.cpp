/*
 * Builds a small asset folder on disk and reads it through an engine, both at once as text and in
 * the background as bytes or decoded objects. Background answers arrive only while frames are run,
 * so the tests pump the engine until their callbacks have fired. A failed load is answered too,
 * with a null pointer.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "support/EngineFixture.h"
#include "support/PumpUntil.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;

class AssetsTest : public ::testing::Test {
protected:
    bool StepUntil(const std::function<bool()>& done) {
        return testing_support::PumpUntil(done, [this] { engine.Frame(); });
    }

    testing_support::LogCapture log;
    testing_support::TempDir dir;
    engine::ManualClock clock;
    // The initializer calls MakeConfig, which uses dir and clock, so both must be declared above
    // this member. They are also destroyed after it, which keeps the clock pointer in the config
    // valid for the engine's whole life.
    engine::Engine engine{MakeConfig()};

private:
    engine::EngineConfig MakeConfig() {
        fs::create_directories(dir.path() / "Resources" / "Data");
        std::ofstream(dir.path() / "Resources" / "Data" / "Texts.json") << "{\"a\":1}";
        std::ofstream(dir.path() / "blob.bin") << "0123456789";
        engine::EngineConfig config;
        config.clock = &clock;
        config.assetsRoot = dir.path();
        return config;
    }
};

TEST_F(AssetsTest, TextResourcesByPathWithOrWithoutExtension) {
    EXPECT_EQ(engine.resources().LoadText("Data/Texts"), "{\"a\":1}");
    EXPECT_EQ(engine.resources().LoadText("Data/Texts.json"), "{\"a\":1}");
    // Paths are relative to the Resources folder. blob.bin does exist one level above it, so the
    // two paths that climb out with ".." must be refused and not merely fail to be found.
    for (const char* bad :
         {"Data/Missing", "../blob.bin", "/etc/passwd", "", "Data/../../blob.bin"})
        EXPECT_EQ(engine.resources().LoadText(bad), std::nullopt) << bad;
}

TEST_F(AssetsTest, LoadsOffTheMainThreadAndAnswersOnIt) {
    const auto mainThread = std::this_thread::get_id();
    std::shared_ptr<engine::Bytes> bytes;
    bool answered = false, missingAnswered = false, decodeFailed = false;
    std::thread::id decodeThread, answerThread;
    engine.assets().LoadBytes("blob.bin", [&](std::shared_ptr<engine::Bytes> b) {
        bytes = std::move(b);
        answered = true;
        answerThread = std::this_thread::get_id();
    });
    engine.assets().LoadBytes(
        "nothing.bin", [&](std::shared_ptr<engine::Bytes> b) { missingAnswered = b == nullptr; });
    // The exception thrown by the decoder must not escape its thread: it is logged, and the
    // callback still gets its answer as null.
    engine.assets().Load<std::string>(
        "blob.bin",
        [&](const engine::Bytes&) -> std::shared_ptr<std::string> {
            decodeThread = std::this_thread::get_id();
            throw std::runtime_error("bad image");
        },
        [&](std::shared_ptr<std::string> s) { decodeFailed = s == nullptr; });
    EXPECT_FALSE(answered) << "never answered inside the call";
    // The last two flags turn true only on a null answer, so a wrong answer shows up here as a
    // wait that never succeeds.
    ASSERT_TRUE(StepUntil([&] { return answered && missingAnswered && decodeFailed; }));
    ASSERT_TRUE(bytes);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "0123456789");
    EXPECT_TRUE(missingAnswered);
    EXPECT_TRUE(decodeFailed);
    EXPECT_EQ(answerThread, mainThread);
    EXPECT_NE(decodeThread, mainThread);
    EXPECT_TRUE(log.Contains(engine::LogType::Exception, "bad image"));
}

}  // namespace
