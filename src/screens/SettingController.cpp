/*
 * Turns the buttons of the settings screen into calls on the Manager and the mail link, and saves
 * the volumes both on the back key and on destruction, so either way out keeps them.
 */
#include "screens/SettingController.h"

#include "localization/ChooseLanguageScene.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "screens/GameSound.h"
#include "screens/SendMail.h"

Manager::Request SettingController::Open(Manager::Callback onHidden) {
    return Manager::Add(SETTING_SCENE_NAME, {}, {}, std::move(onHidden));
}

void SettingController::OnActive(const std::any&) {
    // Over the stage selection itself the way home would lead nowhere.
    const Controller* under = Manager::MainController();
    // With no controller underneath the button is shown, and the scene name is read only after
    // that null test.
    if (engine::GameObject* home = homeButton.get())
        home->SetActive(!under || under->SceneName() != HOME_SCENE_NAME);
}

void SettingController::OnKeyBack() {
    Controller::OnKeyBack();
    SaveSettings();
}

void SettingController::SaveSettings() {
    // OnDestroy comes through here too, so without a current engine GameSound is left alone and
    // nothing is saved.
    if (engine::Engine::HasCurrent()) GameSound::SaveVolumes();
}

void SettingController::OnPolicyBtn() {
    Manager::Add(PrivacyPolicyController::PRIVACYPOLICY_SCENE_NAME);
}

void SettingController::OnAboutUsBtn() {
    Manager::Add(AboutUsController::ABOUTUS_SCENE_NAME);
}

void SettingController::OnLanguageBtn() {
    Manager::Add(ChooseLanguageController::CHOOSELANGUAGE_SCENE_NAME);
}

void SettingController::OnFeedbackBtn() {
    SendMail::Send(FEEDBACK_SUBJECT, "");
}

void SettingController::OnHomeBtn() {
    Manager::Load(HOME_SCENE_NAME);
}
