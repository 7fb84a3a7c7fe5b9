/*
 * Plays looping music and one-shot effects by clip name through one shared object, created when
 * first needed. Both go through LoadClip, which answers at once from its cache or queues the
 * callback until an asynchronous load ends. Since music may start only after such a wait, the
 * remembered clip name decides whether a finished load may still play.
 */
#include "screens/GameSound.h"

#include "data/Const.h"
#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PersistentInstance.h"

GameSound& GameSound::Instance() {
    if (GameSound* live = s_instance.get(); live && !live->isDestroyed()) return *live;
    engine::GameObject& object = engine::Engine::Current().world().CreateObject(OBJECT_NAME);
    return object.AddComponent<GameSound>();
}

void GameSound::Awake() {
    // A second instance stops here, before it loads settings or adds sources, so its source
    // references stay empty.
    if (!engine::ClaimPersistentInstance(s_instance, *this)) return;
    audio::AudioSettings::Load(engine::Prefs());
    auto& music = gameObject().AddComponent<audio::AudioSource>();
    music.isMusic = true;
    music.loop = true;
    m_music = &music;
    m_effects = &gameObject().AddComponent<audio::AudioSource>();
}

void GameSound::OnDestroy() {
    // A duplicate being destroyed must leave the reference to the live instance in place.
    if (s_instance.get() == this) s_instance = nullptr;
}

void GameSound::PlayMusic(const std::string& clipName, float volumeScale) {
    audio::AudioSource* source = m_music.get();
    if (!source) return;
    // Set ahead of the early return, so asking again for the current clip still changes its
    // volume.
    source->volume = volumeScale;
    // Only a clip that plays or is on its way is left alone: one that failed to load is asked
    // for again, so one bad read never silences the rest of the run.
    if (clipName == m_musicName && (source->isPlaying() || m_loading.contains(clipName))) return;
    m_musicName = clipName;
    engine::Ref<GameSound> self(this);
    LoadClip(clipName, [self, clipName](std::shared_ptr<const audio::AudioClip> clip) {
        // Another clip may have been asked for while this one loaded.
        if (!self || self->m_musicName != clipName || !clip) return;
        if (audio::AudioSource* music = self->m_music.get()) {
            music->clip = std::move(clip);
            music->Play();
        }
    });
}

void GameSound::StopMusic() {
    // Clearing the name also cancels music that is still loading: the callback in PlayMusic sees a
    // different name and returns.
    m_musicName.clear();
    if (audio::AudioSource* source = m_music.get()) source->Stop();
}

void GameSound::PlayEffect(const std::string& clipName, float volumeScale) {
    engine::Ref<GameSound> self(this);
    LoadClip(clipName, [self, volumeScale](std::shared_ptr<const audio::AudioClip> clip) {
        if (!self || !clip) return;
        if (audio::AudioSource* source = self->m_effects.get())
            source->PlayOneShot(std::move(clip), volumeScale);
    });
}

void GameSound::PlayTap() {
    PlayEffect(Const::SFX_TAP, 1);
}

void GameSound::SaveVolumes() {
    audio::AudioSettings::Save(engine::Prefs());
    engine::Prefs().Save();
}

void GameSound::LoadClip(const std::string& clipName, ClipCallback done) {
    if (auto found = m_clips.find(clipName); found != m_clips.end()) {
        if (done) done(found->second);
        return;
    }
    auto& waiting = m_loading[clipName];
    // The first caller starts the load and later ones only join the queue: three requests during
    // one load cause one read and three callbacks.
    waiting.push_back(std::move(done));
    if (waiting.size() > 1) return;
    engine::Ref<GameSound> self(this);
    audio::LoadAudioClipAsync(engine::Engine::Current().assets(), SOUNDS_FOLDER + clipName + ".wav",
                              [self, clipName](std::shared_ptr<audio::AudioClip> clip) {
                                  if (!self) return;
                                  // A missing clip is tried again on the next request.
                                  if (clip) self->m_clips[clipName] = clip;
                                  // The queue is moved out and its entry erased before any
                                  // callback runs, because a callback may call LoadClip for the
                                  // same clip and would otherwise change the list being walked.
                                  auto callbacks = std::move(self->m_loading[clipName]);
                                  self->m_loading.erase(clipName);
                                  for (auto& callback : callbacks)
                                      if (callback) callback(clip);
                              });
}
