/*
 * Puts the analytics logging components on scene objects and reads back the events that reached
 * the recorded analytics file. Both tests start Firebase first, then trigger the component, one
 * through a frame and the other through direct calls. The records are compared by position, so the
 * order of logging matters as well as the content.
 */
#include <gtest/gtest.h>

#include "analytics/FirebaseManager.h"
#include "analytics/LogFirebaseEventOnClick.h"
#include "analytics/LogFirebaseOnStart.h"
#include "platform/services/Recorder.h"
#include "platform/services/ServiceRun.h"

namespace {

using services::Recorder::ANALYTICS_FILE;

class LogFirebaseComponents : public ServiceRun {};

TEST_F(LogFirebaseComponents, OnStartLogsAnEventOrAScreenView) {
    StartFirebase();
    auto& screen = CreateObject("Screen");
    auto& view = screen.AddComponent<LogFirebaseOnStart>();
    view.m_Type = LogFirebaseOnStart::Type::ScreenName;
    view.eventName = "StageSelect";
    auto& event = screen.AddComponent<LogFirebaseOnStart>();
    event.eventName = "stage_select_open";
    // One frame is enough for both components to start. They log in the order they were added, the
    // screen view first.
    Frames(1);

    const auto events = Records(ANALYTICS_FILE, "event");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "screen_view");
    EXPECT_EQ(events[0]["params"][0]["value"], "StageSelect");
    EXPECT_EQ(events[0]["params"][1]["value"], "Main");  // the default screen class
    EXPECT_EQ(events[1]["name"], "stage_select_open");
    EXPECT_TRUE(events[1]["params"].empty());
}

TEST_F(LogFirebaseComponents, ToggleLogsOneEventForOnAndAnotherForOff) {
    StartFirebase();
    auto& clicks = CreateObject("Toggle").AddComponent<LogFirebaseEventOnClick>();
    clicks.uiType = LogFirebaseEventOnClick::UIType::Toggle;
    clicks.eventName = "sound_on";
    clicks.eventName_ToggleOff = "sound_off";
    clicks.LogClick(true);
    clicks.LogClick(false);
    // Without an argument the click counts as switched on, so the third event is sound_on again.
    clicks.LogClick();

    const auto events = Records(ANALYTICS_FILE, "event");
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["name"], "sound_on");
    EXPECT_EQ(events[1]["name"], "sound_off");
    EXPECT_EQ(events[2]["name"], "sound_on");
}

}  // namespace
