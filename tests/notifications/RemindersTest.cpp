/*
 * Drives the play reminders against a fake notification device whose clock the tests set.
 * Reminders::OnStart schedules ids 10000, 10001 and 10002 for 2, 4 and 6 days ahead at 19:30, and
 * calling it again stands for another start of the game. NotifyOnAppFocus then reports when the
 * game was opened from one of them. The language, the remote settings and the helpers keep static
 * state that outlives a test, so the fixture resets it around each one.
 */
#include "notifications/Reminders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "ads/FirebaseRemoteConfigHelper.h"
#include "localization/LanguageChoice.h"
#include "localization/LocalizeSQL.h"
#include "notifications/NotificationHelper.h"
#include "notifications/NotifyOnAppFocus.h"
#include "platform/services/NotificationTestSupport.h"
#include "platform/services/RemoteConfig.h"
#include "screens/GameScreenFixture.h"

namespace {

namespace LN = services::LocalNotifications;
using notification_test::Local;
using services::NotificationStatus;

class RemindersTest : public screens_test::GameScreenTest {
protected:
    // Clears what an earlier test in the same process may have left in the statics. Fixing English
    // keeps the expected titles independent of the machine's locale.
    RemindersTest() {
        NotificationHelper::EndRun();
        NotifyOnAppFocus::EndRun();
        FirebaseRemoteConfigHelper::EndRun();
        LanguageChoice::OverrideForRun("English");
    }
    ~RemindersTest() override {
        // The engine stops first, so that no component is still running when the settings and the
        // language are put back.
        StopEngine();
        FirebaseRemoteConfigHelper::EndRun();
        services::RemoteConfig::Settings() = {};
        LanguageChoice::OverrideForRun("");
    }

    // id -> "fire time | title", for every notification held.
    std::map<int, std::string> Held() {
        // Keyed by id, so the comparison does not depend on the order in which the service lists
        // its notifications.
        std::map<int, std::string> held;
        for (const auto& s : LN::All())
            held[s.id] =
                services::LocalTime::ToIso(s.notification.fireTime) + " | " + s.notification.title;
        return held;
    }
    std::string Title(int days, const char* language) {
        return LocalizeSQL::GetString("noti_remindplay_" + std::to_string(days) + "_title",
                                      language);
    }
    // The remote configuration fetched from this document.
    void FetchRemote(const std::string& document) {
        // The source has to be set before the component is created, since the component does the
        // fetching. The log line is the sign that the fetch has ended, and only then may a test
        // call OnStart and expect the new switches.
        const auto file = root / "remote.json";
        std::ofstream(file) << document;
        services::RemoteConfig::Settings().source = file.string();
        engineRun->world()
            .CreateObject("FirebaseRemoteConfigHelper")
            .AddComponent<FirebaseRemoteConfigHelper>();
        ASSERT_TRUE(StepUntil([this] { return log.Contains("Fetch async done"); }));
    }

    // As a member it exists before the constructor body runs and is destroyed after the destructor
    // body, so it is still there while the engine stops.
    notification_test::FakeNotificationDevice device;
};

TEST_F(RemindersTest, TwoStartsOnOneDayLeaveExactlyThreeFromTheSecond) {
    StartGame();
    Reminders::OnStart();
    // One minute before midnight still counts from the 29th, so the day 2 reminder falls on the
    // 31st.
    device.SetNow("2024-03-29T23:59:00");
    // The second start uses another language, so the titles tell which of the two starts a held
    // notification came from.
    LanguageChoice::OverrideForRun("Japanese");
    Reminders::OnStart();
    // 2, 4 and 6 days on at 19:30 on the clock, though the clocks go forward on the 31st.
    EXPECT_EQ(Held(), (std::map<int, std::string>{
                          {10000, "2024-03-31T19:30:00 | " + Title(2, "Japanese")},
                          {10001, "2024-04-02T19:30:00 | " + Title(4, "Japanese")},
                          {10002, "2024-04-04T19:30:00 | " + Title(6, "Japanese")},
                      }));
    // If the two titles were equal, the map above could not tell the second start from the first.
    EXPECT_NE(Title(2, "Japanese"), Title(2, "English"));
    for (const auto& s : LN::All()) {
        EXPECT_EQ(s.channel, NotificationHelper::CHANNEL_ID);
        EXPECT_EQ(s.notification.smallIcon, "small_icon");
        EXPECT_EQ(s.notification.largeIcon, "large_icon");
        EXPECT_FALSE(s.notification.text.empty());
    }
    // The status is logged as it was before scheduling: Unknown on the first start, Scheduled on
    // the second.
    EXPECT_EQ(log.Count("Notification 10000 status: Unknown"), 1);
    EXPECT_EQ(log.Count("Notification 10000 status: Scheduled"), 1);

    // A start the next day moves them on.
    device.SetNow("2024-03-30T08:00:00");
    Reminders::OnStart();
    // The first 19 characters of an entry are the fire time, without the title. 30 March plus 6
    // days is 5 April.
    EXPECT_EQ(Held().at(10002).substr(0, 19), "2024-04-05T19:30:00");
}

TEST_F(RemindersTest, TheTimeFromTodayIsTheClockReadingOnTheTargetDay) {
    using namespace std::chrono;
    struct Case {
        const char* now;
        int days, hour, minute;
        const char* expected;
    };
    // The last two rows cross the end of the year, where 30 December plus 6 days is 5 January, and
    // reach 29 February in a leap year. They also show that hour and minute zero are taken as
    // midnight.
    const Case cases[] = {
        {"2024-03-29T10:00:00", 2, 19, 30, "2024-03-31T19:30:00"},  // clocks forward on the 31st
        {"2024-10-25T00:00:00", 2, 19, 30, "2024-10-27T19:30:00"},  // clocks back on the 27th
        {"2024-12-30T23:59:59", 6, 19, 30, "2025-01-05T19:30:00"},
        {"2024-02-27T12:00:00", 2, 0, 0, "2024-02-29T00:00:00"},
    };
    for (const Case& c : cases) {
        device.SetNow(c.now);
        EXPECT_EQ(services::LocalTime::ToIso(Reminders::GetTimeFromToday(c.days, c.hour, c.minute)),
                  c.expected)
            << c.now;
    }
    // Counted in hours from midnight it would ring at 20:30 after the change.
    device.SetNow("2024-03-29T10:00:00");
    // The zone is one hour ahead of UTC before the change and two after it, so 19:30 on the 31st
    // is 17:30 UTC. Before the change the same reading would have been 18:30 UTC.
    EXPECT_EQ(services::LocalTime::FromLocal(Reminders::GetTimeFromToday(2, 19, 30)),
              sys_days{year{2024} / March / 31} + hours{17} + minutes{30});
}

TEST_F(RemindersTest, AReminderSwitchedOffRemotelyIsLeftAsItWas) {
    StartGame();
    Reminders::OnStart();
    device.SetNow("2024-03-30T09:00:00");
    // The switches arrive as strings. Day 2 has none here, day 4 is off and day 6 is on.
    FetchRemote(R"({"remind_play_day_4": "false", "remind_play_day_6": "true"})");
    // A switched-off reminder is neither moved nor cancelled. Id 10001 keeps 2 April, 4 days after
    // the first start on 29 March, where a fresh schedule would give 3 April. The other two are
    // counted from 30 March.
    Reminders::OnStart();
    const auto held = Held();
    EXPECT_EQ(held.at(10000).substr(0, 19), "2024-04-01T19:30:00");
    EXPECT_EQ(held.at(10001).substr(0, 19), "2024-04-02T19:30:00");  // from the first start
    EXPECT_EQ(held.at(10002).substr(0, 19), "2024-04-05T19:30:00");
}

TEST_F(RemindersTest, ASwitchTheDocumentLacksStaysOn) {
    StartGame();
    FetchRemote(R"({"time_between_inter_ads": "30"})");
    Reminders::OnStart();
    EXPECT_EQ(Held().size(), 3u);
}

TEST_F(RemindersTest, PastTheLastStageTheRemindersAreCancelled) {
    StartGame();
    Reminders::OnStart();
    // A notification that is not a reminder, under its own id, shows that the cancelling picks out
    // the reminders and does not empty the whole list.
    LN::SendNotification({"other", "x", Local("2024-04-01T10:00:00"), {}, "", ""},
                         NotificationHelper::CHANNEL_ID, 7);
    engineRun->prefs().SetInt("CurrentStage", 491);
    Reminders::OnStart();
    EXPECT_EQ(Held().size(), 1u);
    EXPECT_TRUE(Held().contains(7));
}

TEST_F(RemindersTest, AReminderThatHasFiredIsScheduledAgain) {
    StartGame();
    Reminders::OnStart();
    // Half an hour past the day 2 reminder's 19:30, so that one is due while the other two still
    // lie ahead.
    device.SetNow("2024-03-31T20:00:00");
    LN::DeliverDue();  // or the service's worker, whichever comes first
    ASSERT_EQ(LN::CheckScheduledNotificationStatus(10000), NotificationStatus::Delivered);
    Reminders::OnStart();
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(10000), NotificationStatus::Scheduled);
    // Counted from the new start: 31 March plus 2 days is 2 April.
    EXPECT_EQ(Held().at(10000).substr(0, 19), "2024-04-02T19:30:00");
    EXPECT_TRUE(log.Contains("Notification 10000 status: Delivered"));
}

TEST_F(RemindersTest, WithNotificationsOffNothingIsSent) {
    StartGame();
    LN::Settings().enabled = false;
    Reminders::OnStart();
    EXPECT_TRUE(LN::All().empty());
    // OnStart still goes through the reminders and logs the title of each one it could not send,
    // so the silence of the service can be seen in the log.
    EXPECT_EQ(log.Count(Title(2, "English") + " Unavailable"), 1);
    EXPECT_EQ(log.Count(Title(6, "English") + " Unavailable"), 1);
}

class OpenedFromNotification : public RemindersTest {
protected:
    void OpenFrom(int id) {
        // The opening is named before focus arrives, because the watcher asks for it when the game
        // gains focus.
        LN::OpenedFromNotification(id);
        engineRun->SetFocused(true);
    }
    std::vector<std::string> Opens(const char* event) const { return Events(event); }
};

TEST_F(OpenedFromNotification, TheDay4ReminderIsReportedOnceWithTheLocalTime) {
    StartGame();
    Reminders::OnStart();
    device.SetNow("2024-04-02T21:07:00");
    LN::DeliverDue();
    // The game is opened from the reminder before the watcher exists, and no focus change follows
    // its creation, so the watcher has to look for an opening when it starts as well.
    LN::OpenedFromNotification(Const::NOTI_REPEAT_ID_DAY_4);
    auto& focus = engineRun->world().CreateObject("NotifyOnAppFocus");
    focus.AddComponent<NotifyOnAppFocus>();
    // Hour and minute are written without leading zeros: 21:07 is reported as "21:7".
    EXPECT_EQ(Opens("Noti_Open_Day_4"), std::vector<std::string>{"open_time:string=21:7"});
    // The opened reminder is taken away, while the day 6 one stays scheduled.
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(10001), NotificationStatus::Unknown);
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(10002), NotificationStatus::Scheduled);

    // Focus comes back while the service still names the same opening: not again.
    engineRun->SetFocused(false);
    engineRun->SetFocused(true);
    engineRun->SetFocused(true);
    EXPECT_EQ(Opens("Noti_Open_Day_4").size(), 1u);

    // A new tap on a reminder is a new opening.
    device.SetNow("2024-04-04T09:05:00");
    OpenFrom(Const::NOTI_REPEAT_ID_DAY_6);
    EXPECT_EQ(Opens("Noti_Open_Day_6"), std::vector<std::string>{"open_time:string=9:5"});
    OpenFrom(Const::NOTI_REPEAT_ID_DAY_2);
    EXPECT_EQ(Opens("Noti_Open_Day_2").size(), 1u);

    // Another notification only leaves the shade.
    LN::SendNotification({"other", "x", Local("2024-04-04T09:00:00"), {}, "", ""},
                         NotificationHelper::CHANNEL_ID, 55);
    // Due at 09:00 with the clock at 09:05, so the notification is on show before it is tapped.
    LN::DeliverDue();
    OpenFrom(55);
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(55), NotificationStatus::Unknown);
    int opens = 0;
    // A comparison adds 1 or 0, so this counts the events of any day. The three are days 4, 6 and
    // 2, and the tap on id 55 adds none.
    for (const auto& record : Analytics()) opens += record.name.starts_with("Noti_Open_");
    EXPECT_EQ(opens, 3);
}

TEST_F(OpenedFromNotification, ASecondWatcherRemovesItself) {
    StartGame();
    auto& first =
        engineRun->world().CreateObject("NotifyOnAppFocus").AddComponent<NotifyOnAppFocus>();
    engineRun->world().CreateObject("NotifyOnAppFocus").AddComponent<NotifyOnAppFocus>();
    // The frames let the second watcher's removal take effect before the world is searched.
    Step(2);
    EXPECT_EQ(NotifyOnAppFocus::instance.get(), &first);
    EXPECT_EQ(engineRun->world().FindObjectsOfType<NotifyOnAppFocus>().size(), 1u);
}

}  // namespace
