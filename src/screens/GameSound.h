#pragma once
// The game's music and sound effects by clip name (Resources/Sounds/NAME.wav). One object for
// the run, made on first use and kept across scene loads, so the music plays on from screen to
// screen and each clip is decoded once. It is the audio service of the settings too: the
// player's volumes are read from the preferences when it is made and written when asked
// (SaveVolumes). Main thread only.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

class GameSound : public engine::Component {
public:
    using ClipCallback = std::function<void(std::shared_ptr<const audio::AudioClip>)>;

    static constexpr const char* OBJECT_NAME = "GameSound";
    static constexpr const char* SOUNDS_FOLDER = "Resources/Sounds/";

    static GameSound& Instance();

    // Loops the clip as music. Asking for the clip that already plays changes only its volume.
    void PlayMusic(const std::string& clipName, float volumeScale = 1);
    void StopMusic();
    // Plays the clip once over everything else.
    void PlayEffect(const std::string& clipName, float volumeScale = 1);
    // `done` gets the clip, or null when it cannot be read; at once when already loaded.
    void LoadClip(const std::string& clipName, ClipCallback done);
    // The tap of buttons.
    void PlayTap();
    // Writes both volumes (and the rest of the preferences) to disk now.
    static void SaveVolumes();

    audio::AudioSource* music() const { return m_music.get(); }
    audio::AudioSource* effects() const { return m_effects.get(); }
    // The clip the music plays, or is about to play once loaded.
    const std::string& musicName() const { return m_musicName; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<GameSound> s_instance;

    engine::Ref<audio::AudioSource> m_music;
    engine::Ref<audio::AudioSource> m_effects;
    std::string m_musicName;
    std::map<std::string, std::shared_ptr<const audio::AudioClip>> m_clips;
    std::map<std::string, std::vector<ClipCallback>> m_loading;
};
