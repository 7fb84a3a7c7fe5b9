/*
 * Tests that the music and effects volumes, shared by the whole process, pass through a
 * preferences file and that unusable stored values give full volume. Before a file is loaded the
 * volumes are set to something other than the expected result, so a match must come from the load.
 */
#include "platform/audio/AudioSettings.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/Preferences.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

namespace {

namespace Settings = audio::AudioSettings;

TEST(AudioSettings, BothVolumesSurviveARestartOnlyWhenSaved) {
    testing_support::TempDir dir;
    const auto file = dir.path() / "prefs.json";
    {
        engine::Preferences prefs(file);
        Settings::SetMusicVolume(0);  // switched off: 0 must read back as 0, not as unset
        Settings::SetEffectsVolume(0.35f);
        Settings::Save(prefs);
        // Two steps: the settings go into the preferences object, which then writes the file.
        ASSERT_TRUE(prefs.Save());
        Settings::SetMusicVolume(0.8f);  // a moment's change, never saved
    }
    Settings::SetMusicVolume(1);
    Settings::SetEffectsVolume(1);
    Settings::Load(engine::Preferences(file));
    EXPECT_FLOAT_EQ(Settings::musicVolume(), 0);
    EXPECT_FLOAT_EQ(Settings::effectsVolume(), 0.35f);
}

TEST(AudioSettings, MissingOrBrokenValuesReadAsFullVolume) {
    testing_support::LogCapture log;
    testing_support::TempDir dir;
    const auto file = dir.path() / "prefs.json";
    // The music volume sits among the strings, and 7.5 is above the top of the range, 1.
    std::ofstream(file)
        << R"({"float": {"EffectsVolume": 7.5}, "string": {"MusicVolume": "loud"}})";
    Settings::SetMusicVolume(0.2f);
    Settings::SetEffectsVolume(0.2f);
    Settings::Load(engine::Preferences(file));
    EXPECT_FLOAT_EQ(Settings::musicVolume(), 1);    // not a float: absent
    EXPECT_FLOAT_EQ(Settings::effectsVolume(), 1);  // out of range: held to the range
    // Preferences without a file hold no volumes at all.
    Settings::Load(engine::Preferences());
    EXPECT_FLOAT_EQ(Settings::musicVolume(), 1);
}

}  // namespace
