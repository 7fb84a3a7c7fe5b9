#pragma once
// The player's two volumes, 0..1: music sources play at musicVolume, everything else at
// effectsVolume, each times the source's own volume. Main thread only.
namespace audio::AudioSettings {

float musicVolume();
float effectsVolume();
void SetMusicVolume(float volume);    // clamped to 0..1
void SetEffectsVolume(float volume);  // clamped to 0..1

}  // namespace audio::AudioSettings
