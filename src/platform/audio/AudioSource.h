#pragma once
// Plays one clip at a time. The playback position advances in real time while playing, in every
// backend (so game logic that reads `time()` behaves the same with or without a sound device);
// the audio backend, when there is one, follows these states with its own channels.
#include <memory>
#include <utility>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

namespace audio {

class AudioSource : public engine::Component {
public:
    std::shared_ptr<const AudioClip> clip;
    bool loop = false;
    bool playOnAwake = false;
    float volume = 1;
    bool isMusic = false;  // scaled by the music volume instead of the effects volume

    void Play();     // from the start
    void Pause();    // keeps the position
    void UnPause();  // resumes from the position
    void Stop();     // back to the start
    bool isPlaying() const { return m_state == State::Playing; }
    bool isPaused() const { return m_state == State::Paused; }
    float time() const { return m_time; }
    void SetTime(float seconds);
    // Bumped on every Play, so a backend can tell a restart from a continuation.
    int playCount() const { return m_playCount; }

    // Plays a clip once over whatever the source plays, at the source's volume times the scale.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    struct OneShot {
        std::shared_ptr<const AudioClip> clip;
        float volume = 1;
    };
    // The backend takes the one-shots asked for since it last looked.
    std::vector<OneShot> TakeOneShots() { return std::exchange(m_oneShots, {}); }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };
    State m_state = State::Stopped;
    float m_time = 0;
    int m_playCount = 0;
    std::vector<OneShot> m_oneShots;
};

}  // namespace audio
