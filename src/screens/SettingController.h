#pragma once
// The settings screen ("Setting"), added over the screen that opens it: music and sound
// switches with their volumes, the vibration switch, the feedback mail, the privacy policy and
// about screens, and the way home to the stage selection. Whatever changed is written to disk
// when it closes. Open it with SettingController::Open() (with an on-hidden callback, say to
// resume play).
#include <string>

#include "platform/engine/Ref.h"
#include "view/Controller.h"

class SettingController : public Controller {
public:
    static constexpr const char* SETTING_SCENE_NAME = "Setting";
    // The screen home leads to.
    static constexpr const char* HOME_SCENE_NAME = "StageSelect";
    static constexpr const char* FEEDBACK_SUBJECT = "Quillora! Feedback";

    // Scene settings: hidden over the stage selection itself.
    engine::Ref<engine::GameObject> homeButton;

    // Adds the settings screen on top; `onHidden` runs once it has closed.
    static Manager::Request Open(Manager::Callback onHidden = {});

    std::string SceneName() const override { return SETTING_SCENE_NAME; }
    void OnActive(const std::any& data) override;
    void OnKeyBack() override;

    void OnPolicyBtn();
    void OnFeedbackBtn();
    void OnAboutUsBtn();
    // The language chooser over the settings.
    void OnLanguageBtn();
    void OnHomeBtn();

protected:
    // Left without closing (home): the changes are kept all the same.
    void OnDestroy() override { SaveSettings(); }

private:
    static void SaveSettings();
};

// Screens whose content is all in their scene; the back key closes them.
class AboutUsController : public Controller {
public:
    static constexpr const char* ABOUTUS_SCENE_NAME = "AboutUs";
    std::string SceneName() const override { return ABOUTUS_SCENE_NAME; }
};

class PrivacyPolicyController : public Controller {
public:
    static constexpr const char* PRIVACYPOLICY_SCENE_NAME = "PrivacyPolicy";
    std::string SceneName() const override { return PRIVACYPOLICY_SCENE_NAME; }
};
