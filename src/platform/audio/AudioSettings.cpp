#include "platform/audio/AudioSettings.h"

#include <algorithm>
#include <cmath>

namespace audio::AudioSettings {
namespace {
float g_music = 1;
float g_effects = 1;
float Clamp(float v) {
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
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

}  // namespace audio::AudioSettings
