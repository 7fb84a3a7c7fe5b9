// Sound without a sound device: the silent driver still decodes clips and plays sources.
#include "platform/backends/sdl/SdlAudio.h"
#include "platform/backends/sdl/SdlServices.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioSettings.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/UiFixture.h"
#include "support/PumpUntil.h"

namespace {

// A mono 8 kHz 16-bit WAV of `seconds` of silence.
std::vector<std::uint8_t> SilentWav(float seconds) {
    const std::uint32_t rate = 8000, samples = static_cast<std::uint32_t>(rate * seconds);
    const std::uint32_t data = samples * 2;
    std::vector<std::uint8_t> out;
    auto put = [&](const void* p, std::size_t n) {
        const auto* b = static_cast<const std::uint8_t*>(p);
        out.insert(out.end(), b, b + n);
    };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    put("RIFF", 4), u32(36 + data), put("WAVE", 4), put("fmt ", 4), u32(16), u16(1), u16(1);
    u32(rate), u32(rate * 2), u16(2), u16(16), put("data", 4), u32(data);
    out.resize(out.size() + data, 0);
    return out;
}

class SdlAudioTest : public testing_support::UiFixture {
protected:
    std::shared_ptr<audio::AudioClip> Load(const std::string& name,
                                           const std::vector<std::uint8_t>& bytes) {
        const auto dir = std::filesystem::temp_directory_path() / "quillora-audio-test";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        engine().assets().SetRoot(dir);
        std::shared_ptr<audio::AudioClip> clip;
        bool done = false;
        audio::LoadAudioClipAsync(engine().assets(), name, [&](auto c) {
            clip = c;
            done = true;
        });
        EXPECT_TRUE(testing_support::PumpUntil([&] { return done; },
                                               [this] { engine().mainThread().Drain(); }));
        return clip;
    }
    backends::SdlServices services;  // as in the app: outlives the audio, ends SDL
    backends::SdlAudio silent{false};
};

TEST_F(SdlAudioTest, SilentDeviceDecodesClipsAndSourcesKeepTime) {
    EXPECT_FALSE(silent.hasDevice());
    auto clip = Load("beep.wav", SilentWav(0.5f));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name, "beep");
    EXPECT_NEAR(clip->length, 0.5f, 0.01f);  // resampled to the mixer's rate, same length

    EXPECT_EQ(Load("broken.wav", {'R', 'I', 'F', 'F', 1, 2, 3}), nullptr);

    backend.SetAudio(&silent);
    auto& source = world().CreateObject("Drawing").AddComponent<audio::AudioSource>();
    source.clip = clip;
    source.loop = true;
    source.Play();
    source.PlayOneShot(clip, 0.5f);
    audio::AudioSettings::SetEffectsVolume(7);  // clamped
    EXPECT_EQ(audio::AudioSettings::effectsVolume(), 1.0f);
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

}  // namespace
