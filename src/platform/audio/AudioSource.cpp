/*
 * Runs a source's playback clock: Play, Pause and Stop change the state, and Update advances the
 * position by unscaled time while playing, then wraps or stops at the clip's end. Without a clip
 * length there is no end to reach, so the source plays on until told otherwise. One-shots bypass
 * that state and wait in a queue until the backend takes them.
 */
#include "platform/audio/AudioSource.h"

#include <atomic>
#include <cmath>

#include "platform/engine/Time.h"

namespace audio {

std::uint64_t AudioClip::NextId() {
    // Atomic because asset workers may create clips at the same time.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1);
}

void AudioSource::Play() {
    m_state = State::Playing;
    m_time = 0;
    ++m_playCount;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    if (!oneShot) return;
    // Without a sound device nobody takes them: keep only the latest few.
    constexpr std::size_t MAX_QUEUED = 8;
    if (m_oneShots.size() >= MAX_QUEUED) m_oneShots.erase(m_oneShots.begin());
    // The source's volume is fixed into the one-shot here, so later changes to it have no effect.
    m_oneShots.push_back({std::move(oneShot), volume * volumeScale});
}

void AudioSource::Pause() {
    if (m_state == State::Playing) m_state = State::Paused;
}

void AudioSource::UnPause() {
    if (m_state == State::Paused) m_state = State::Playing;
}

void AudioSource::Stop() {
    m_state = State::Stopped;
    m_time = 0;
}

void AudioSource::SetTime(float seconds) {
    m_time = seconds < 0 ? 0 : seconds;
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::Update() {
    if (m_state != State::Playing) return;
    m_time += engine::Time::UnscaledDeltaTime();
    float length = clip ? clip->length : 0;
    if (length <= 0) return;
    // With a length of 2, time 2.1 loops to 0.1; keeping the overshoot stops loops from drifting.
    if (m_time >= length) {
        if (loop)
            m_time = std::fmod(m_time, length);
        else
            Stop();
    }
}

void AudioSource::OnDisable() {
    // A disabled source falls silent, as its object leaves the scene.
    if (m_state == State::Playing) Stop();
}

}  // namespace audio
