/*
 * Runs the settings screen inside the whole game, stacked over a stage or over the stage
 * selection. Tests press its buttons, switches and the back key, then look at the game state, the
 * audio volumes, the preferences file or the scene stack. Scenes come and go over several frames,
 * so a test waits with StepUntil and OnTop before it uses the next screen. Links end in a
 * recording device instead of leaving the test.
 */
#include "screens/SettingController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameScreenFixture.h"
#include "data/Const.h"
#include "localization/ChooseLanguageScene.h"
#include "platform/audio/AudioSettings.h"
#include "platform/device/Device.h"
#include "platform/engine/Preferences.h"
#include "platform/input/Keyboard.h"
#include "platform/ui/Button.h"
#include "platform/ui/Toggle.h"
#include "screens/SettingControls.h"

namespace {

using screens_test::GameScreenTest;
namespace Audio = audio::AudioSettings;

// Records the links the game asks the device to open.
class RecordingDevice : public device::DevicePlatform {
public:
    void Vibrate(int) override {}
    // Reports success, so the caller sees the link as opened.
    bool OpenURL(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::string PreferredLocale() override { return "en"; }
    std::vector<std::string> opened;
};

class SettingScreenTest : public GameScreenTest {
protected:
    SettingScreenTest() { device::SetDevicePlatform(&device); }
    // The device is a member and is destroyed right after this body, so it has to be unregistered
    // here.
    ~SettingScreenTest() override { device::SetDevicePlatform(nullptr); }

    // An active shield means a transition is still running, so this turns true only when the
    // screen has arrived and can be used.
    static bool OnTop(const std::string& name) {
        const Controller* top = Manager::TopController();
        return top && top->SceneName() == name && !Manager::IsActiveShield();
    }
    // Null while another screen is on top, even if the settings lie below it. Unlike OnTop it
    // ignores the shield.
    static SettingController* Settings() {
        return dynamic_cast<SettingController*>(Manager::TopController());
    }
    // The game screen's settings button, pressed as a finger presses it.
    void PressSettingButton(GameDrawController& screen) {
        engine::Transform* button = screen.transform().Find("SettingButton/Face");
        ASSERT_NE(button, nullptr);
        const auto* rect = dynamic_cast<const ui::RectTransform*>(button);
        // The centre of the button's own rectangle is converted to screen pixels, so the tap takes
        // the same way through the input as a real one and could also be taken for a stroke.
        const engine::Vec2 at = screen.Canvas()->LocalToScreen(*rect, rect->rect().center());
        // Press and release each get a frame of their own, so the game sees the finger go down and
        // then up.
        engineRun->input().SetFinger(0, at);
        Step();
        engineRun->input().ReleaseFinger(0);
        Step();
    }
    // A control on the open settings card, by its object's path under the card.
    template <class T>
    T* Control(const std::string& path) {
        // Gives null if the settings are not on top, the path does not exist or the object lacks
        // the component, so callers assert the result first.
        SettingController* settings = Settings();
        engine::Transform* t = settings ? settings->transform().Find("Card/" + path) : nullptr;
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }

    RecordingDevice device;
};

TEST_F(SettingScreenTest, TheGameScreensButtonPausesPlayUntilTheSettingsClose) {
    GameDrawController& screen = Open(1);
    PressSettingButton(screen);
    // Checked before waiting for the settings: the tap itself pauses play, not the arrival of the
    // screen.
    EXPECT_EQ(screen.gameState, GameState::Pause);
    EXPECT_EQ(screen.judgedStrokes, 0);  // the tap was no stroke
    ASSERT_TRUE(StepUntil([] { return OnTop(SettingController::SETTING_SCENE_NAME); }));
    // The back key closes them, and play goes on.
    input::Keyboard::QueuePress(input::KeyCode::Escape);
    ASSERT_TRUE(StepUntil([] { return OnTop(GameDrawController::GAMEDRAW_SCENE_NAME); }));
    EXPECT_EQ(screen.gameState, GameState::Playing);
}

TEST_F(SettingScreenTest, TheButtonDoesNothingOnceTheStageIsWon) {
    GameDrawController& screen = Open(1);
    screen.drawDotStageSetup->onDrawScore.Raise(1);
    screen.OnSettingBtn();
    // Gives a wrongly opened settings screen time to show up. Settings() would find it on top even
    // in mid-transition.
    Step(10);
    EXPECT_EQ(screen.gameState, GameState::Won);
    EXPECT_EQ(Settings(), nullptr);
}

TEST_F(SettingScreenTest, SwitchesChangeTheSettingsAndClosingWritesThemToDisk) {
    Open(1);
    SettingController::Open();
    ASSERT_TRUE(StepUntil([] { return OnTop(SettingController::SETTING_SCENE_NAME); }));
    ui::Toggle* sound = Control<ui::Toggle>("SoundSwitch");
    ui::Toggle* music = Control<ui::Toggle>("MusicSwitch");
    ui::Toggle* vibration = Control<ui::Toggle>("VibrationSwitch");
    ui::Slider* musicVolume = Control<ui::Slider>("MusicVolume");
    ASSERT_TRUE(sound && music && vibration && musicVolume);
    // With nothing stored every switch shows on.
    EXPECT_TRUE(sound->isOn());
    EXPECT_TRUE(music->isOn());
    EXPECT_TRUE(vibration->isOn());

    sound->SetIsOn(false);
    EXPECT_FLOAT_EQ(Audio::effectsVolume(), 0);
    // A separate reader of the file shows what is really on disk. Its fallback is 1, so a key that
    // was never written fails the check for 0.
    engine::Preferences saved(root / "data" / "prefs.json");  // the switch saves at once
    EXPECT_FLOAT_EQ(saved.GetFloat(Audio::EFFECTS_VOLUME_KEY, 1), 0);

    musicVolume->SetValue(0.3f);
    vibration->SetIsOn(false);
    input::Keyboard::QueuePress(input::KeyCode::Escape);
    ASSERT_TRUE(StepUntil([] { return OnTop(GameDrawController::GAMEDRAW_SCENE_NAME); }));
    // Built only after the settings have closed, so that it reads the file as closing left it.
    engine::Preferences onDisk(root / "data" / "prefs.json");
    EXPECT_FLOAT_EQ(onDisk.GetFloat(Audio::MUSIC_VOLUME_KEY, 1), 0.3f);
    EXPECT_EQ(onDisk.GetInt(Const::PREF_VIBRATION, 1), 0);

    // The next run starts from them.
    StopEngine();
    // The volumes outlive the engine. Setting both to 1 makes sure that the 0.3 and 0 below can
    // only come from the stored preferences.
    Audio::SetMusicVolume(1);
    Audio::SetEffectsVolume(1);
    Open(1);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0.3f);
    EXPECT_FLOAT_EQ(Audio::effectsVolume(), 0);
}

TEST_F(SettingScreenTest, FeedbackOpensAnEscapedMailThroughTheDevice) {
    Open(1);
    SettingController::Open();
    ASSERT_TRUE(StepUntil([] { return OnTop(SettingController::SETTING_SCENE_NAME); }));
    Settings()->OnFeedbackBtn();
    // No frame runs after the button's handler, so the link must be opened within the call itself.
    ASSERT_EQ(device.opened.size(), 1u);
    EXPECT_EQ(device.opened[0], std::string("mailto:") + Const::FEEDBACK_MAIL +
                                    "?subject=Quillora%21%20Feedback&body=");
}

TEST_F(SettingScreenTest, AboutPolicyAndLanguageOpenOverTheSettingsAndTheBackKeyClosesThem) {
    Open(1);
    SettingController::Open();
    ASSERT_TRUE(StepUntil([] { return OnTop(SettingController::SETTING_SCENE_NAME); }));
    const struct {
        void (SettingController::*open)();
        const char* scene;
    } pages[] = {
        {&SettingController::OnAboutUsBtn, AboutUsController::ABOUTUS_SCENE_NAME},
        {&SettingController::OnPolicyBtn, PrivacyPolicyController::PRIVACYPOLICY_SCENE_NAME},
        {&SettingController::OnLanguageBtn, ChooseLanguageController::CHOOSELANGUAGE_SCENE_NAME}};
    // Each round starts and ends with the settings on top, which Settings() needs in order to
    // return the screen the next page is opened from.
    for (const auto& page : pages) {
        (Settings()->*page.open)();
        ASSERT_TRUE(StepUntil([&page] { return OnTop(page.scene); })) << page.scene;
        // Game screen, settings and page: the page is added to the stack and replaces nothing.
        EXPECT_EQ(Manager::stackCount(), 3);
        input::Keyboard::QueuePress(input::KeyCode::Escape);
        ASSERT_TRUE(StepUntil([] { return OnTop(SettingController::SETTING_SCENE_NAME); }));
    }
    // Read after all three pages have been shown, so a text without a translation on any of them
    // fails the test.
    EXPECT_FALSE(log.Contains("Localize missing ID"));
}

TEST_F(SettingScreenTest, HomeLeadsToTheStageSelectionExceptFromThere) {
    Open(1);
    SettingController::Open();
    ASSERT_TRUE(StepUntil([] { return OnTop(SettingController::SETTING_SCENE_NAME); }));
    ASSERT_TRUE(Settings()->homeButton->activeSelf());
    Settings()->OnHomeBtn();
    ASSERT_TRUE(StepUntil([] { return OnTop(SettingController::HOME_SCENE_NAME); }));
    // Going home clears the stack: neither the game screen nor the settings remain below the stage
    // selection.
    EXPECT_EQ(Manager::stackCount(), 1);

    SettingController::Open();
    ASSERT_TRUE(StepUntil([] { return OnTop(SettingController::SETTING_SCENE_NAME); }));
    // Opened over the stage selection, the settings hide the button, as it would lead to the
    // screen already below.
    EXPECT_FALSE(Settings()->homeButton->activeSelf());
}

}  // namespace
