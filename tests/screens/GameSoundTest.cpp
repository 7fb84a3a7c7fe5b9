// The game's music keeps trying: a clip that could not be read once plays once it can be.
#include "screens/GameSound.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/audio/WavFixture.h"
#include "platform/ui/UiFixture.h"
#include "support/LogCapture.h"
#include "support/PumpUntil.h"
#include "support/TempDir.h"

namespace {

class GameSoundTest : public testing_support::UiFixture {
protected:
    GameSoundTest() { engine().assets().SetRoot(folder.path()); }
    void WriteClip(const std::string& name) {
        const auto file = folder.path() / GameSound::SOUNDS_FOLDER / (name + ".wav");
        std::filesystem::create_directories(file.parent_path());
        const auto bytes = testing_support::MakeWav({}, std::vector<std::uint8_t>(8820, 0));
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    bool Within(const std::function<bool()>& done) {
        return testing_support::PumpUntil(done, [this] { Frames(); });
    }
    testing_support::TempDir folder;
    testing_support::LogCapture log;
};

TEST_F(GameSoundTest, MusicThatFailedToLoadIsAskedForAgain) {
    GameSound& sound = GameSound::Instance();
    Frames();
    sound.PlayMusic("theme");  // no such file yet
    ASSERT_TRUE(Within([&] { return log.Contains("Sound not found or unreadable"); }));
    EXPECT_FALSE(sound.music()->isPlaying());
    WriteClip("theme");
    sound.PlayMusic("theme");
    EXPECT_TRUE(Within([&] { return sound.music()->isPlaying(); }));
    // The clip that plays is left alone: no restart from the beginning.
    Frames(10);
    const float position = sound.music()->time();
    sound.PlayMusic("theme", 0.5f);
    Frames();
    EXPECT_GT(sound.music()->time(), position);
}

}  // namespace
