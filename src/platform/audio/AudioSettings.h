#pragma once
// The player's two volumes, 0..1: music sources play at musicVolume, everything else at
// effectsVolume, each times the source's own volume. Kept in memory and written to the
// preferences only when asked (Save), so a volume changed for a moment (a jingle ducking the
// music) never outlives the run. Main thread only.
namespace engine {
class Preferences;
}

namespace audio::AudioSettings {

inline constexpr const char* MUSIC_VOLUME_KEY = "MusicVolume";
inline constexpr const char* EFFECTS_VOLUME_KEY = "EffectsVolume";

float musicVolume();
float effectsVolume();
void SetMusicVolume(float volume);    // clamped to 0..1
void SetEffectsVolume(float volume);  // clamped to 0..1

// Reads both volumes (1 where a key is absent or not a number); Save writes them, Save(prefs)
// does not write the file itself.
void Load(const engine::Preferences& prefs);
void Save(engine::Preferences& prefs);

}  // namespace audio::AudioSettings
