/*
 * Checks the settings card's small parts one by one, without the game around them. The mail and
 * version tests only compare strings. The control tests put a toggle, slider or button on a bare
 * canvas, attach the component under test and run frames so that it can start and react. A slider
 * and a switch are never wired to each other here: one changes the shared music volume, and the
 * other catches up with it in later frames.
 */
#include "screens/SettingControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "platform/audio/AudioSettings.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiFixture.h"
#include "screens/SendMail.h"

namespace {

using testing_support::UiFixture;
using ui::RectOf;
namespace Audio = audio::AudioSettings;

// Escaping works on bytes, so the two UTF-8 bytes of "é" become %C3%A9. A space must not become
// "+", which mail programs may show as a plus, and a raw "&" or "=" would start another field of
// the link.
TEST(SendMail, SubjectAndBodyAreEscapedWithSpacesAsPercent20) {
    const struct {
        const char* text;
        const char* escaped;
    } cases[] = {
        {"Quillora! Feedback", "Quillora%21%20Feedback"},
        {"a+b c", "a%2Bb%20c"},  // a plus of the text stays a plus
        {"x&cc=me?y#z", "x%26cc%3Dme%3Fy%23z"},
        {"Café 100%", "Caf%C3%A9%20100%25"},
        {"line\r\nnext", "line%0D%0Anext"},
        {"safe-_.~", "safe-_.~"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SendMail::MyEscapeURL(c.text), c.escaped) << c.text;
}

TEST(SendMail, TheAddressCannotAddHeadersToTheMail) {
    EXPECT_EQ(SendMail::MailtoUrl("me@example.org", "Hi there", ""),
              "mailto:me@example.org?subject=Hi%20there&body=");
    // The "?" and "=" inside the address are escaped while "@" is kept, so the only raw "?" is the
    // one before subject and the bcc text stays part of the address.
    EXPECT_EQ(SendMail::MailtoUrl("me@example.org?bcc=all@x.org", "s", "b"),
              "mailto:me@example.org%3Fbcc%3Dall@x.org?subject=s&body=b");
    EXPECT_EQ(SendMail::MailtoUrl("a b+c@x.org", "s", "b"),
              "mailto:a%20b%2Bc@x.org?subject=s&body=b");
}

class SettingControlsTest : public UiFixture {
protected:
    ui::RectTransform& Root() { return *canvas.rectTransform(); }
    ui::Toggle& MakeToggle(const std::string& name) {
        return ui::CreateToggle(Root(), name, name, {200, 60});
    }
    ui::Slider& MakeSlider(const std::string& name) {
        return ui::CreateSlider(Root(), name, {300, 40});
    }
    ui::Canvas& canvas = UnscaledCanvas();
};

// The switch keeps no memory of the 0.4 set by the slider: turning it off writes 0 and turning it
// on writes 1.
TEST_F(SettingControlsTest, AMusicSwitchTurnedBackOnGivesFullVolumeNotTheSlidersPlace) {
    Audio::SetMusicVolume(1);
    ui::Slider& slider = MakeSlider("MusicVolume");
    RectOf(slider.gameObject()).SetAnchoredPosition({0, 200});
    auto& volume = slider.gameObject().AddComponent<AudioSetting>();
    volume.isControlBgm = true;
    ui::Toggle& toggle = MakeToggle("MusicSwitch");
    auto& onOff = toggle.gameObject().AddComponent<AudioToggle>();
    onOff.isControlBgm = true;
    Frames();
    EXPECT_TRUE(toggle.isOn());
    EXPECT_FLOAT_EQ(slider.value(), 1);

    slider.SetValue(0.4f);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0.4f);
    toggle.SetIsOn(false);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 0);
    Frames();
    EXPECT_FLOAT_EQ(slider.value(), 0);  // the slider shows it
    toggle.SetIsOn(true);
    EXPECT_FLOAT_EQ(Audio::musicVolume(), 1);
    Frames();
    EXPECT_FLOAT_EQ(slider.value(), 1);
    // The slider at zero is the switch off; the effects are someone else's.
    slider.SetValue(0);
    // The switch learns of the slider's zero only through the volume, so it needs frames to follow
    // before it is checked.
    Frames();
    EXPECT_FALSE(toggle.isOn());
    EXPECT_FLOAT_EQ(Audio::effectsVolume(), 1);
}

TEST_F(SettingControlsTest, TheSwitchShowsOneOfItsTwoLooks) {
    ui::Toggle& toggle = MakeToggle("Switch");
    engine::GameObject& on = world().CreateObject("On", &toggle.transform());
    engine::GameObject& off = world().CreateObject("Off", &toggle.transform());
    // The object is switched off while the component is added, so that it wakes only after both
    // looks have been assigned.
    toggle.gameObject().SetActive(false);
    toggle.SetIsOnWithoutNotify(true);
    auto& swap = toggle.gameObject().AddComponent<ToggleActiveObject>();
    swap.onObject = &on;
    swap.offObject = &off;
    toggle.gameObject().SetActive(true);  // wakes: shows the state it finds
    EXPECT_TRUE(on.activeSelf());
    EXPECT_FALSE(off.activeSelf());
    toggle.SetIsOn(false);
    EXPECT_FALSE(on.activeSelf());
    EXPECT_TRUE(off.activeSelf());
    // This raises no change event, so the look can only be corrected by a later frame, hence the
    // frames before the check.
    toggle.SetIsOnWithoutNotify(true);  // set by a control that follows a volume
    Frames();
    EXPECT_TRUE(on.activeSelf());
    swap.SetInteractable(false);
    EXPECT_FALSE(toggle.interactable);
}

TEST_F(SettingControlsTest, AHeldButtonRepeatsAfterASecondThenEveryTenthOfASecond) {
    ui::Button& button = ui::CreateButton(Root(), "Louder", "+", {100, 100});
    button.gameObject().AddComponent<ButtonRepeat>();
    std::vector<double> actions;
    button.onClick.Add([&] { actions.push_back(engine::Time::RealtimeSinceStartup()); });
    Frames();
    const engine::Vec2 centre = ScreenOf(button);
    Press(centre);
    // Stopping at 1.25 s falls between the repeats due at 1.2 and 1.3, so exactly three actions
    // are expected whatever the frame timing.
    const double pressed = engine::Time::RealtimeSinceStartup();
    while (engine::Time::RealtimeSinceStartup() - pressed < 1.25) Frames();
    ASSERT_EQ(actions.size(), 3u);
    const double expected[] = {1.0, 1.1, 1.2};
    // A repeat can only happen on a frame, so it may miss its due time by one frame of 1/60 s,
    // plus a little for rounding.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(actions[i] - pressed, expected[i], 1.0 / 60 + 1e-6) << i;
    Release();
    EXPECT_EQ(actions.size(), 4u);  // and the button's own click
    // A short tap only clicks.
    Press(centre);
    Release();
    // At sixty frames a second this is 1.5 s, longer than the first delay, so a repeat that
    // outlived the release would be counted.
    Frames(90);
    EXPECT_EQ(actions.size(), 5u);
}

TEST(AppVersionText, NamesTheVersionAndTheBuildCodeThatTheCommandLinePrints) {
    // About shows "v1.0.0 (10)" where --version prints "Quillora 1.0.0 (10), release build".
    const std::string about = AppVersionText::Text();
    const std::string printed = app::VersionText();
    // Has to stop the test on an empty text, for which substr(1) below would throw. The ", " after
    // the version makes the match end where the version ends.
    ASSERT_TRUE(about.starts_with("v")) << about;
    EXPECT_TRUE(printed.starts_with("Quillora " + about.substr(1) + ", "))
        << printed << " / " << about;
}

}  // namespace
