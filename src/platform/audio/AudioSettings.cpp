/*
 * Keeps both volumes in memory and bounds each value on its way in, from a setter or from the
 * preferences, so readers get a finite number from 0 to 1.
 */
#include "platform/audio/AudioSettings.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Preferences.h"

namespace audio::AudioSettings {
namespace {
float g_music = 1;
float g_effects = 1;
float Clamp(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}
// A stored value that is not finite means full volume here, whereas Clamp alone would turn it into
// silence.
float Stored(const engine::Preferences& prefs, const char* key) {
    const float v = prefs.GetFloat(key, 1);
    return std::isfinite(v) ? Clamp(v) : 1.0f;
}
}  // namespace

float musicVolume() {
    return g_music;
}
float effectsVolume() {
    return g_effects;
}
void SetMusicVolume(float volume) {
    g_music = Clamp(volume);
}
void SetEffectsVolume(float volume) {
    g_effects = Clamp(volume);
}

void Load(const engine::Preferences& prefs) {
    g_music = Stored(prefs, MUSIC_VOLUME_KEY);
    g_effects = Stored(prefs, EFFECTS_VOLUME_KEY);
}

void Save(engine::Preferences& prefs) {
    prefs.SetFloat(MUSIC_VOLUME_KEY, g_music);
    prefs.SetFloat(EFFECTS_VOLUME_KEY, g_effects);
}

}  // namespace audio::AudioSettings
