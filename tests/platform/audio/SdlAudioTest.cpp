// Sound without a sound device: headless runs open nothing; the silent driver still plays
// sources through the mixer; clips decode on both asset workers at once.
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/SdlServices.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "WavFixture.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/ui/UiFixture.h"
#include "support/LogCapture.h"
#include "support/PumpUntil.h"

namespace {

class SdlAudioTest : public testing_support::UiFixture {
protected:
    // Loads each named file at once (both workers busy) and waits for all of them.
    std::map<std::string, std::shared_ptr<audio::AudioClip>> LoadAll(
        const std::vector<std::string>& names) {
        std::map<std::string, std::shared_ptr<audio::AudioClip>> clips;
        std::size_t done = 0;
        for (const auto& name : names)
            audio::LoadAudioClipAsync(engine().assets(), name, [&clips, &done, name](auto c) {
                clips[name] = c;
                ++done;
            });
        EXPECT_TRUE(testing_support::PumpUntil([&] { return done == names.size(); },
                                               [this] { engine().mainThread().Drain(); }));
        return clips;
    }
    std::shared_ptr<audio::AudioClip> Load(const std::string& name,
                                           const std::vector<std::uint8_t>& bytes) {
        const auto dir = std::filesystem::temp_directory_path() / "quillora-audio-test";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        engine().assets().SetRoot(dir);
        return LoadAll({name})[name];
    }
    // Plays a looping source and a one-shot, pauses, then leaves the scene.
    void PlayThrough(audio::AudioOutput& output, std::shared_ptr<audio::AudioClip> clip) {
        backend.SetAudio(&output);
        auto& source = world().CreateObject("Drawing").AddComponent<audio::AudioSource>();
        source.clip = clip;
        source.loop = true;
        source.Play();
        source.PlayOneShot(clip, 0.5f);
        Frames(40);  // two thirds of a second: a looping source wraps around
        EXPECT_TRUE(source.isPlaying());
        EXPECT_LT(source.time(), 0.5f);
        source.Pause();
        Frames();
        source.gameObject().SetActive(false);
        Frames();
        EXPECT_FALSE(source.isPlaying());
        backend.SetAudio(nullptr);
    }
    backends::SdlServices services;  // as in the app: outlives the audio, ends SDL
};

TEST_F(SdlAudioTest, HeadlessOpensNoDeviceSaysNothingAndClipsStillDecode) {
    testing_support::LogCapture log;
    backends::SdlAudio none(false);
    EXPECT_FALSE(none.hasDevice());
    EXPECT_EQ(log.Count(engine::LogType::Warning), 0);

    auto clip = Load("beep.wav", testing_support::SilentWav(0.5f));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "beep");
    EXPECT_NEAR(clip->length, 0.5f, 0.01f);  // resampled to the mixer's rate, same length
    EXPECT_EQ(Load("broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3}), nullptr);
    PlayThrough(none, clip);
}

TEST_F(SdlAudioTest, TheSilentDriverPlaysSourcesThroughTheMixer) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backends::SdlAudio silent(true);
    unsetenv("SDL_AUDIODRIVER");
    auto clip = Load("beep.wav", testing_support::SilentWav(0.5f));
    ASSERT_TRUE(clip);
    audio::AudioSettings::SetEffectsVolume(7);  // clamped
    EXPECT_EQ(audio::AudioSettings::effectsVolume(), 1.0f);
    PlayThrough(silent, clip);
}

// The game's sounds load together at the start of a stage, one on each worker: every time,
// each must come out whole and the same as when loaded alone.
TEST_F(SdlAudioTest, ClipsDecodedOnBothWorkersAtOnceComeOutWhole) {
    const auto root = engine::Application::DataPath() / "Resources";
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(root / "Sounds"))
        if (entry.path().extension() == ".wav")
            names.push_back("Sounds/" + entry.path().filename().string());
    if (names.size() < 2) GTEST_SKIP() << "no content built";
    std::sort(names.begin(), names.end());
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    backends::SdlAudio silent(true);  // the mixer open, as in a window
    unsetenv("SDL_AUDIODRIVER");
    engine().assets().SetRoot(root);

    std::map<std::string, std::vector<std::int16_t>> alone;
    for (const auto& name : names) {
        auto clip = LoadAll({name})[name];
        ASSERT_TRUE(clip) << name;
        alone[name] = clip->samples;
    }
    for (int round = 0; round < 20; ++round) {
        for (const auto& [name, clip] : LoadAll(names)) {
            ASSERT_TRUE(clip) << name << ", round " << round;
            EXPECT_TRUE(clip->samples == alone[name]) << name << ", round " << round;
        }
    }
}

}  // namespace
