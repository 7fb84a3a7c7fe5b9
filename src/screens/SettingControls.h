#pragma once
// The small controls of the settings screen, usable on any screen:
//   AudioSetting          a slider for the effects and/or music volume
//   AudioToggle           an on/off switch for them: on sets 1, off sets 0
//   ButtonAudio           the tap sound on every click of its button
//   VibrateSettingToggle  the switch of "VibrateSetting" (vibrate on a win)
//   ToggleActiveObject    shows one of two objects by the state of its toggle
//   ButtonRepeat          a held button acts again after 1 s, then every 0.1 s
//   AppVersionText        "v1.0.0 (10)"
// The volume controls show the volume as it is: one moved elsewhere (the other control of the
// same sound) moves them too.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

class AudioSetting : public engine::Component {
public:
    engine::Ref<ui::Slider> m_Slider;  // its own when unset
    bool isControlSfx = false;
    bool isControlBgm = false;

    void SetSfxValue(float value);
    void SetBgmValue(float value);

protected:
    void Awake() override;
    void Update() override;

private:
    float Volume() const;
};

class AudioToggle : public engine::Component {
public:
    engine::Ref<ui::Toggle> m_Slider;  // its own on/off toggle when unset
    bool isControlSfx = false;
    bool isControlBgm = false;
    bool saveOnChangeValue = false;

    void SetSfxValue(bool on);
    void SetBgmValue(bool on);

protected:
    void Awake() override;
    void Update() override;

private:
    bool VolumeOn() const;
    void Changed(bool on);
};

class ButtonAudio : public engine::Component {
public:
    void Play();

protected:
    void Start() override;
};

class VibrateSettingToggle : public engine::Component {
public:
    engine::Ref<ui::Toggle> m_Toggle;  // its own when unset
    std::string prefKey;               // "VibrateSetting"
    int defaultValue = 1;

    VibrateSettingToggle();
    void OnValueChange(bool on);

protected:
    void Start() override;
};

class ToggleActiveObject : public engine::Component {
public:
    engine::Ref<engine::GameObject> onObject;
    engine::Ref<engine::GameObject> offObject;
    engine::Ref<ui::Toggle> m_Toggle;  // its own when unset
    bool isInit = false;

    void Init();
    void OnToggle(bool value);
    void SetInteractable(bool active);

protected:
    void Awake() override { Init(); }
    // A toggle set without notice (a control following the volume) raises no event: follow
    // its state as well.
    void LateUpdate() override;

private:
    int m_shown = -1;  // the state last applied; -1 before the first
};

// Real time since start-up: a held button repeats at the same pace whatever the time scale.
class ButtonRepeat : public engine::Component {
public:
    double m_repeatDelay = 1;
    double m_repeatRetriggerInterval = 0.1;
    engine::Ref<ui::Button> m_button;  // its own when unset
    bool m_pointerData = false;        // a finger holds the button
    double m_lastTrigger = 0;

    // The button's press and release; Update calls them as its button's state changes.
    void OnPointerDown();
    void OnPointerUp();

protected:
    void Awake() override;
    void Update() override;
};

class AppVersionText : public engine::Component {
public:
    engine::Ref<ui::Text> versionText;  // its own label when unset

    static std::string Text();

protected:
    void Start() override;
};
