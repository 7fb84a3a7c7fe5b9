/*
 * Ties the widgets of the settings to the audio volumes, the saved vibration preference and the
 * objects they show. The audio and vibration controls first set their widget from the stored state
 * without notifying, then subscribe, so set-up never writes back. The audio controls also compare
 * widget and volume in each Update, which keeps a slider and a switch for the same volume in step.
 * ButtonRepeat instead polls its button and raises clicks while it is held.
 */
#include "screens/SettingControls.h"

#include "data/Const.h"
#include "platform/audio/AudioSettings.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "screens/GameSound.h"

namespace {

// The volume controls go through the audio service, which reads the saved volumes when made.
void EnsureAudioService() {
    GameSound::Instance();
}

}  // namespace

// --- AudioSetting

void AudioSetting::Awake() {
    // Must come before the first Volume() below, so that the slider starts from the saved volumes.
    EnsureAudioService();
    if (!m_Slider) m_Slider = GetComponent<ui::Slider>();
    ui::Slider* slider = m_Slider.get();
    if (!slider) return;
    // The range is the volume's own, so the slider's value is passed on unscaled.
    slider->minValue = 0;
    slider->maxValue = 1;
    slider->SetValueWithoutNotify(Volume());
    engine::Ref<AudioSetting> self(this);
    slider->onValueChanged.Add([self](float value) {
        if (!self) return;
        if (self->isControlSfx) self->SetSfxValue(value);
        if (self->isControlBgm) self->SetBgmValue(value);
    });
}

// Music counts only when the control is for music alone. With both flags set the slider writes
// both volumes but shows the effects one.
float AudioSetting::Volume() const {
    return isControlBgm && !isControlSfx ? audio::AudioSettings::musicVolume()
                                         : audio::AudioSettings::effectsVolume();
}

void AudioSetting::Update() {
    // Follows a volume changed elsewhere: an AudioToggle switched off sets 0, and the slider drops
    // to 0 here.
    if (ui::Slider* slider = m_Slider.get(); slider && slider->value() != Volume())
        slider->SetValueWithoutNotify(Volume());
}

void AudioSetting::SetSfxValue(float value) {
    audio::AudioSettings::SetEffectsVolume(value);
}

void AudioSetting::SetBgmValue(float value) {
    audio::AudioSettings::SetMusicVolume(value);
}

// --- AudioToggle

void AudioToggle::Awake() {
    EnsureAudioService();
    if (!m_Slider) m_Slider = GetComponent<ui::Toggle>();
    ui::Toggle* toggle = m_Slider.get();
    if (!toggle) return;
    toggle->SetIsOnWithoutNotify(VolumeOn());
    engine::Ref<AudioToggle> self(this);
    toggle->onValueChanged.Add([self](bool on) {
        if (self) self->Changed(on);
    });
}

// Any volume above 0 is on, so a slider at 0.3 leaves the switch on and only 0 turns it off.
bool AudioToggle::VolumeOn() const {
    return isControlBgm && !isControlSfx ? audio::AudioSettings::musicVolume() > 0
                                         : audio::AudioSettings::effectsVolume() > 0;
}

void AudioToggle::Update() {
    // Must stay silent: when a slider goes from 0 to 0.3 the switch turns on here, and a
    // notification would run Changed and push the volume to 1.
    if (ui::Toggle* toggle = m_Slider.get(); toggle && toggle->isOn() != VolumeOn())
        toggle->SetIsOnWithoutNotify(VolumeOn());
}

void AudioToggle::Changed(bool on) {
    if (isControlSfx) SetSfxValue(on);
    if (isControlBgm) SetBgmValue(on);
}

void AudioToggle::SetSfxValue(bool on) {
    // Back on is full volume, not the slider's earlier place: a switch a child can trust.
    audio::AudioSettings::SetEffectsVolume(on ? 1 : 0);
    if (saveOnChangeValue) GameSound::SaveVolumes();
}

void AudioToggle::SetBgmValue(bool on) {
    audio::AudioSettings::SetMusicVolume(on ? 1 : 0);
    if (saveOnChangeValue) GameSound::SaveVolumes();
}

// --- ButtonAudio

void ButtonAudio::Start() {
    ui::Button* button = GetComponent<ui::Button>();
    if (!button) return;
    engine::Ref<ButtonAudio> self(this);
    button->onClick.Add([self] {
        if (self) self->Play();
    });
}

void ButtonAudio::Play() {
    GameSound::Instance().PlayTap();
}

// --- VibrateSettingToggle

VibrateSettingToggle::VibrateSettingToggle()
    : prefKey(Const::PREF_VIBRATION), defaultValue(Const::PREF_VIBRATION_DEFAULT) {}

void VibrateSettingToggle::Start() {
    if (!m_Toggle) m_Toggle = GetComponent<ui::Toggle>();
    ui::Toggle* toggle = m_Toggle.get();
    if (!toggle) return;
    // Only a stored 1 shows as on; any other number shows as off.
    toggle->SetIsOnWithoutNotify(engine::Prefs().GetInt(prefKey, defaultValue) == 1);
    engine::Ref<VibrateSettingToggle> self(this);
    toggle->onValueChanged.Add([self](bool on) {
        if (self) self->OnValueChange(on);
    });
}

void VibrateSettingToggle::OnValueChange(bool on) {
    engine::Prefs().SetInt(prefKey, on ? 1 : 0);
}

// --- ToggleActiveObject

void ToggleActiveObject::Init() {
    // SetInteractable also calls this, so the guard keeps a second handler from being added.
    if (isInit) return;
    isInit = true;
    if (!m_Toggle) m_Toggle = GetComponent<ui::Toggle>();
    ui::Toggle* toggle = m_Toggle.get();
    if (!toggle) return;
    OnToggle(toggle->isOn());
    engine::Ref<ToggleActiveObject> self(this);
    toggle->onValueChanged.Add([self](bool on) {
        if (self) self->OnToggle(on);
    });
}

void ToggleActiveObject::OnToggle(bool value) {
    // Kept as 1 or 0 for LateUpdate to compare with the toggle.
    m_shown = value ? 1 : 0;
    if (engine::GameObject* on = onObject.get()) on->SetActive(value);
    if (engine::GameObject* off = offObject.get()) off->SetActive(!value);
}

void ToggleActiveObject::SetInteractable(bool active) {
    Init();
    if (ui::Toggle* toggle = m_Toggle.get()) toggle->interactable = active;
}

void ToggleActiveObject::LateUpdate() {
    // Catches a toggle set without notification, as AudioToggle::Update does, which never reaches
    // the handler.
    if (const ui::Toggle* toggle = m_Toggle.get(); toggle && (toggle->isOn() ? 1 : 0) != m_shown)
        OnToggle(toggle->isOn());
}

// --- ButtonRepeat

void ButtonRepeat::Awake() {
    if (!m_button) m_button = GetComponent<ui::Button>();
}

void ButtonRepeat::OnPointerDown() {
    m_pointerData = true;
    m_lastTrigger = engine::Time::RealtimeSinceStartup();
}

void ButtonRepeat::OnPointerUp() {
    m_pointerData = false;
    m_lastTrigger = 0;
}

void ButtonRepeat::Update() {
    ui::Button* button = m_button.get();
    // A button disabled while held counts as released, so the full delay runs again afterwards.
    const bool pressed = button && button->isPressed() && button->IsInteractable();
    if (pressed && !m_pointerData) OnPointerDown();
    if (!pressed && m_pointerData) OnPointerUp();
    if (!m_pointerData) return;
    const double now = engine::Time::RealtimeSinceStartup();
    // A microsecond of slack: a clock counted in frames lands a hair before the mark.
    if (now - m_lastTrigger + 1e-6 < m_repeatDelay) return;
    button->onClick.Raise();
    // The next one comes one interval later.
    m_lastTrigger = now - (m_repeatDelay - m_repeatRetriggerInterval);
}

// --- AppVersionText

std::string AppVersionText::Text() {
    // The same version and build code as `quillora --version` and the package.
    return "v" + engine::Application::Version() + " (" +
           std::to_string(engine::Application::BuildCode()) + ")";
}

void AppVersionText::Start() {
    // A label set beforehand wins over the text on this object.
    if (!versionText) versionText = GetComponent<ui::Text>();
    if (ui::Text* label = versionText.get()) label->text = Text();
}
