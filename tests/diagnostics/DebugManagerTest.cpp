/*
 * Checks the debug switches: which flags are on for a kind of build and a debug mode, who hears of
 * a mode change, how a second manager is removed, and when a DebugSwitchActive object is hidden.
 * The build kind and the debug mode are static state, so tests that depend on both set them
 * through Use before asking. Components live in the world of ServiceRun, and a test runs a frame
 * where an effect may come later.
 */
#include "diagnostics/DebugManager.h"

#include <gtest/gtest.h>

#include <vector>

#include "diagnostics/DebugModeToggle.h"
#include "diagnostics/DebugSwitchActive.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/services/ServiceRun.h"

namespace {

using Flag = DebugModeFlag;

class Diagnostics : public ServiceRun {
protected:
    // Sets both values together, because the answers depend on their combination. The override
    // lets one test program act as either kind of build.
    static void Use(bool developmentBuild, bool debugMode) {
        engine::Application::OverrideDevelopmentBuild(developmentBuild);
        DebugManager::SetDebugModeActive(debugMode);
    }
};

TEST_F(Diagnostics, CheckDebugFlag) {
    struct Case {
        Flag flag;
        bool developmentBuild;
        bool debugMode;
        bool on;
    };
    const std::vector<Case> cases = {
        // 6, however it is written, needs both a development build and debug mode.
        {Flag::DebugMode_DevBuild, true, false, false},
        {Flag::DevBuild | Flag::DebugMode, true, false, false},
        {Flag::DebugMode_DevBuild, false, true, false},
        {Flag::DebugMode_DevBuild, true, true, true},
        // Any other combination is on when any of its members is.
        {Flag::DebugMode, false, true, true},
        {Flag::DebugMode, true, false, false},
        {Flag::Release, false, false, true},
        {Flag::Release, true, true, false},
        {Flag::DevBuild, true, false, true},
        {Flag::DevBuild, false, true, false},
        {Flag::Release | Flag::DevBuild, false, false, true},
        {Flag::Release | Flag::DevBuild, true, false, true},
        {Flag::Release | Flag::DebugMode, true, true, true},
        {Flag::Release | Flag::DebugMode, true, false, false},
        {Flag::Release | Flag::DevBuild | Flag::DebugMode, true, false, true},
        {Flag::NotSet, true, true, false},
        {Flag::NotSet, false, true, false},
    };
    // Both values are set again for each case, so no case depends on the one before. Release |
    // DebugMode shows the rule for members: in a development build with debug mode off neither
    // member holds and the flag is off, while turning debug mode on is enough to switch it on.
    for (const Case& c : cases) {
        Use(c.developmentBuild, c.debugMode);
        EXPECT_EQ(DebugManager::CheckDebugFlag(c.flag), c.on)
            << "flag " << static_cast<int>(c.flag) << ", development " << c.developmentBuild
            << ", debug mode " << c.debugMode;
    }
}

TEST_F(Diagnostics, DebugModeCountsOnlyInDevelopmentBuilds) {
    // Debug mode is set but the build is not a development build, so IsDebugMode is false.
    // CheckDebugFlag differs here: the DebugMode flag alone is on for the same two values.
    Use(false, true);
    EXPECT_FALSE(DebugManager::IsDebugMode());
    Use(true, true);
    EXPECT_TRUE(DebugManager::IsDebugMode());
}

TEST_F(Diagnostics, ToggleFlipsDebugModeAndTellsTheListeners) {
    std::vector<bool> told;
    DebugManager::onDebugModeChange.Add([&](bool active) { told.push_back(active); });
    auto& toggle = CreateObject("DebugButton").AddComponent<DebugModeToggle>();
    toggle.ToggleDebugMode();
    toggle.ToggleDebugMode();
    toggle.ToggleDebugMode();
    EXPECT_TRUE(DebugManager::DebugModeActive());
    // Three flips from off give on, off, on. This order relies on debug mode being off when the
    // test starts.
    EXPECT_EQ(told, (std::vector<bool>{true, false, true}));
}

TEST_F(Diagnostics, GameDetailOfErrorReports) {
    DebugManager::CurrentStageName = "ANIMAL_01--5";
    // The stage name is followed by a dash and a number, 0 here. The same text is both returned
    // and logged.
    EXPECT_EQ(DebugManager::LogCurrentGameDetail(), "ANIMAL_01--5-0");
    EXPECT_EQ(CountLines(engine::LogType::Log, "ANIMAL_01--5-0"), 1);
}

TEST_F(Diagnostics, ManagerLeavesItsParentAndADuplicateGoes) {
    auto& parent = CreateObject("Canvas");
    auto& first = engineRun->world().CreateObject("DebugManager", &parent.transform());
    auto& manager = first.AddComponent<DebugManager>();
    auto& second = engineRun->world().CreateObject("DebugManager (2)", &parent.transform());
    second.AddComponent<DebugManager>();
    // The duplicate is destroyed during the frame below, so it must be watched through a Ref; the
    // plain reference would dangle.
    engine::Ref<engine::GameObject> secondRef(second);
    Frames(1);

    EXPECT_EQ(first.transform().parent(), nullptr);
    EXPECT_EQ(first.scene(), engine::DONT_DESTROY_ON_LOAD_SCENE);
    // The static instance must still be the first manager, not the one that came second.
    EXPECT_EQ(DebugManager::instance.get(), &manager);
    EXPECT_FALSE(secondRef);
}

TEST_F(Diagnostics, SwitchActiveDecidesOnceWhenItWakes) {
    using Modes = DebugSwitchActive::Modes;
    struct Case {
        Modes mode;
        bool developmentBuild;
        bool debugMode;
        bool shown;
    };
    // ShowInDebugBuild goes by the build alone. ShowOnlyInDebugMode needs a development build as
    // well as debug mode, so debug mode in a release build does not show the object.
    const std::vector<Case> cases = {
        {Modes::ShowInDebugBuild, true, false, true},
        {Modes::ShowInDebugBuild, false, true, false},
        {Modes::ShowOnlyInDebugMode, true, true, true},
        {Modes::ShowOnlyInDebugMode, true, false, false},
        {Modes::ShowOnlyInDebugMode, false, true, false},
    };
    for (const Case& c : cases) {
        Use(c.developmentBuild, c.debugMode);
        // Built the way scenes are, so the mode is set before the component wakes.
        engineRun->world().BeginBuild();
        auto& built = CreateObject("DebugLabel (scene)");
        built.AddComponent<DebugSwitchActive>().mode = c.mode;
        engineRun->world().EndBuild();
        EXPECT_EQ(built.activeSelf(), c.shown)
            << static_cast<int>(c.mode) << " " << c.developmentBuild << " " << c.debugMode;
        // Flipping debug mode would change the answer for ShowOnlyInDebugMode in a development
        // build if the component asked again. The frame gives it the chance to do so.
        DebugManager::SetDebugModeActive(!c.debugMode);
        Frames(1);
        EXPECT_EQ(built.activeSelf(), c.shown);  // later changes are not followed
    }
}

TEST_F(Diagnostics, SwitchActiveWithAnInvalidModeHidesItsObject) {
    Use(true, true);
    engineRun->world().BeginBuild();
    auto& object = CreateObject("DebugLabel");
    // The cast produces a number that is not a valid mode. As with the mode in the test above, it
    // has to be set before EndBuild wakes the component.
    object.AddComponent<DebugSwitchActive>().mode = static_cast<DebugSwitchActive::Modes>(1);
    engineRun->world().EndBuild();
    // Hidden although development build and debug mode are both on, so a bad mode cannot leave a
    // debug object in view.
    EXPECT_FALSE(object.activeSelf());
    EXPECT_EQ(
        CountLines(engine::LogType::Error, "Field [mode] of DebugLabel has invalid value [1]"), 1);
}

}  // namespace
