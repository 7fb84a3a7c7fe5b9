/*
 * Exercises the notification service with a clock the tests set, a desktop that records what is
 * shown and closed, and a schedule file in a folder of its own. The service keeps its state behind
 * free functions, so a test ends a run with Shutdown, may write a file by hand, and lets the next
 * call load it. The service also has a worker that can deliver due entries at the same moment as
 * an explicit DeliverDue. Tests therefore wait with Eventually or check the state reached, not
 * which of the two delivered.
 */
#include "platform/services/LocalNotifications.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/services/NotificationTestSupport.h"

namespace {

namespace LN = services::LocalNotifications;
using notification_test::Eventually;
using notification_test::Local;
using services::NotificationStatus;

// Two calls with the same arguments give equal notifications, so tests can compare a whole entry
// from All() with a fresh Reminder. Text and icons are filled in so that losing one of them breaks
// the comparison.
services::Notification Reminder(const std::string& title, const char* at) {
    services::Notification n;
    n.title = title;
    n.text = title + " text";
    n.fireTime = Local(at);
    n.smallIcon = "small_icon";
    n.largeIcon = "large_icon";
    return n;
}

// Has the same name as the service's namespace, which is why the tests reach the service through
// the alias LN.
class LocalNotifications : public notification_test::NotificationTest {
protected:
    LocalNotifications() { LN::RegisterChannel({"general_channel", "General", 3, "Generic"}); }

    nlohmann::json ReadFile() const {
        std::ifstream in(File());
        std::ostringstream text;
        text << in.rdbuf();
        // With exceptions turned off, damaged text gives a discarded value, for which is_array()
        // is false.
        return nlohmann::json::parse(text.str(), nullptr, false);
    }
    // The service as the next run of the app finds it.
    void Restart() {
        // Ends the current run; the next call into the service loads the file again. The channel
        // is registered anew because the schedule's array holds entries for notifications, not for
        // channels.
        LN::Shutdown();
        LN::RegisterChannel({"general_channel", "General", 3, "Generic"});
    }
};

TEST(LocalTime, IsoTextsRoundTripAndBadOnesAreRefused) {
    // 2024 is a leap year, so 29 February is accepted here while the same day in 2023 is refused
    // below.
    EXPECT_EQ(services::LocalTime::ToIso(Local("2024-02-29T07:05:09")), "2024-02-29T07:05:09");
    // "+024" and "-1" fill their fields to the right width, so a parser that reads signed numbers
    // would let them through. The others break the calendar, the ranges, the separator or the
    // length.
    for (const char* bad :
         {"2024-02-30T10:00:00", "2023-02-29T10:00:00", "2024-13-01T10:00:00",
          "2024-03-31T24:00:00", "2024-03-31T19:60:00", "2024-03-31 19:30:00", "2024-03-31T19:30",
          "2024-03-31T19:30:00Z", "+024-03-31T19:30:00", "2024-03-31T-1:30:00", ""})
        EXPECT_FALSE(services::LocalTime::ParseIso(bad)) << bad;
}

TEST_F(LocalNotifications, ScheduleReplaceAndCancelById) {
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(10000), NotificationStatus::Unknown);
    ASSERT_TRUE(
        LN::SendNotification(Reminder("first", "2024-03-31T19:30:00"), "general_channel", 10000));
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(10000), NotificationStatus::Scheduled);
    ASSERT_TRUE(LN::UpdateScheduledNotification(10000, Reminder("second", "2024-04-01T19:30:00"),
                                                "general_channel"));
    ASSERT_EQ(LN::All().size(), 1u);
    // The update replaces the entry under its id: there is still one, with the new title and the
    // new time.
    EXPECT_EQ(LN::All()[0].notification, Reminder("second", "2024-04-01T19:30:00"));

    // An id the service picks does not collide with the ones the game chose.
    const int chosen =
        LN::SendNotification(Reminder("any", "2024-04-02T08:00:00"), "general_channel");
    // More than being different: the picked id has to lie above 10000, which is still scheduled
    // here.
    EXPECT_GT(chosen, 10000);
    // Updating never creates an entry: nothing was sent with id 42, so the call is refused.
    EXPECT_FALSE(LN::UpdateScheduledNotification(42, Reminder("x", "2024-04-02T08:00:00"),
                                                 "general_channel"));

    // Only a shown notification leaves the shade; cancelling removes either kind.
    LN::CancelDisplayedNotification(10000);
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(10000), NotificationStatus::Scheduled);
    LN::CancelNotification(10000);
    // Cancelling an id that is already gone changes nothing.
    LN::CancelNotification(10000);
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(10000), NotificationStatus::Unknown);
    EXPECT_EQ(LN::All().size(), 1u);
}

TEST_F(LocalNotifications, NothingIsSentOnAnUnknownChannelOrWithNotificationsOff) {
    EXPECT_FALSE(LN::SendNotification(Reminder("x", "2024-03-31T19:30:00"), "other", 1));
    EXPECT_TRUE(log.Contains(engine::LogType::Error, "channel other is not registered"));
    // This overload returns the new id, so failure is -1 and not false. Tested as a condition, -1
    // would count as success.
    EXPECT_EQ(LN::SendNotification(Reminder("x", "2024-03-31T19:30:00"), "other"), -1);

    LN::SendNotification(Reminder("kept", "2024-03-31T19:30:00"), "general_channel", 5);
    // Switching notifications off keeps the schedule: entry 5 stays in All() but reports
    // Unavailable, and new ones are refused.
    LN::Settings().enabled = false;
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(5), NotificationStatus::Unavailable);
    EXPECT_FALSE(LN::SendNotification(Reminder("x", "2024-03-31T19:30:00"), "general_channel", 6));
    EXPECT_EQ(LN::All().size(), 1u);
}

TEST_F(LocalNotifications, TheScheduleIsAReadableFileThatTheNextRunReads) {
    LN::SendNotification(Reminder("Day 2", "2024-03-31T19:30:00"), "general_channel", 10000);
    // Read right after the send, without waiting: the entry has to be on disk by the time
    // SendNotification returns.
    const nlohmann::json file = ReadFile();
    ASSERT_TRUE(file.is_array());
    ASSERT_EQ(file.size(), 1u);
    EXPECT_EQ(file[0]["id"], 10000);
    EXPECT_EQ(file[0]["channel"], "general_channel");
    EXPECT_EQ(file[0]["title"], "Day 2");
    EXPECT_EQ(file[0]["text"], "Day 2 text");
    EXPECT_EQ(file[0]["fire_time"], "2024-03-31T19:30:00");
    EXPECT_EQ(file[0]["status"], "scheduled");

    Restart();
    ASSERT_EQ(LN::All().size(), 1u);
    // Compares the whole notification, so the icons, which the checks on the file above leave out,
    // must survive the restart too.
    EXPECT_EQ(LN::All()[0].notification, Reminder("Day 2", "2024-03-31T19:30:00"));
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(10000), NotificationStatus::Scheduled);

    // What fell due while the game was closed fired then: it is in the shade, not shown now.
    SetNow("2024-04-02T09:00:00");
    Restart();
    // The service's worker may be the one to find it due.
    EXPECT_TRUE(Eventually([] {
        return LN::CheckScheduledNotificationStatus(10000) == NotificationStatus::Delivered;
    }));
    // The file gets a wait of its own, so the test does not rely on the status and the file
    // changing at the same moment.
    EXPECT_TRUE(Eventually([this] { return ReadFile()[0]["status"] == "delivered"; }));
    EXPECT_TRUE(desktop.shown().empty());
}

TEST_F(LocalNotifications, ADamagedScheduleStartsOverAndIsKeptAside) {
    struct Case {
        const char* content;
        std::size_t kept;
    };
    // The first text breaks off, and the second is valid JSON but not an array. In the long one
    // just id 1 is sound: the others have an id that is a string, a time that does not parse,
    // missing fields, or are no object at all.
    const Case cases[] = {
        {"[{\"id\": 1, \"channel\": \"c\", \"title\": \"t\"", 0},
        {"{\"id\": 1}", 0},
        {"", 0},
        // Entries that cannot be read are dropped; the others stay.
        {R"([{"id": 1, "channel": "c", "title": "t", "text": "x", "fire_time": "2024-04-01T10:00:00"},
             {"id": "2", "channel": "c", "title": "t", "text": "x", "fire_time": "2024-04-01T10:00:00"},
             {"id": 3, "channel": "c", "title": "t", "text": "x", "fire_time": "tomorrow"},
             {"id": 4, "channel": "c", "title": "t"}, 7])",
         1},
    };
    for (const Case& c : cases) {
        // Stopped before the folder is emptied, so that the running service does not write into it
        // and the next call loads the planted file.
        LN::Shutdown();
        for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
            std::filesystem::remove(entry.path());
        std::ofstream(File()) << c.content;
        // Cleared after the shutdown, so the count below covers the loading alone.
        log.Clear();
        // The first call after Shutdown, and so the one that reads the planted file. One warning
        // is expected however many entries are dropped.
        EXPECT_EQ(LN::All().size(), c.kept) << c.content;
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1) << c.content;
        std::size_t files = 0;
        for ([[maybe_unused]] const auto& entry :
             std::filesystem::directory_iterator(folder.path()))
            ++files;
        EXPECT_EQ(files, 1u) << "the damaged file is kept: " << c.content;
        // Scheduling still works, and writes a sound file.
        LN::RegisterChannel({"general_channel", "General", 3, "Generic"});
        EXPECT_TRUE(
            LN::SendNotification(Reminder("new", "2024-04-01T19:30:00"), "general_channel", 9));
        // The schedule's own path now holds a fresh array, whatever was planted there before.
        EXPECT_TRUE(ReadFile().is_array());
    }
}

TEST_F(LocalNotifications, TheWorkerDeliversWhatFallsDueAndShowsItOnTheDesktop) {
    LN::SendNotification(Reminder("Day 2", "2024-03-31T19:30:00"), "general_channel", 10000);
    LN::SendNotification(Reminder("Day 4", "2024-04-02T19:30:00"), "general_channel", 10001);
    // Exactly the fire time of the first entry: a notification is due at its second, not after it.
    SetNow("2024-03-31T19:30:00");
    LN::DeliverDue();  // as the worker does on its own when the time comes
    EXPECT_TRUE(Eventually([&] { return !desktop.shown().empty(); }));
    // The desktop records the id and the title. Id 10001 is due two days later and must not
    // appear.
    EXPECT_EQ(desktop.shown(), std::vector<std::string>{"10000 Day 2"});
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(10000), NotificationStatus::Delivered);
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(10001), NotificationStatus::Scheduled);

    // Taken out of the shade, it is gone from the desktop and from the schedule.
    LN::CancelDisplayedNotification(10000);
    EXPECT_TRUE(Eventually([&] { return desktop.closed() == std::vector<int>{10000}; }));
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(10000), NotificationStatus::Unknown);

    // One already due when it is sent is delivered without being asked.
    LN::SendNotification(Reminder("now", "2024-03-31T19:00:00"), "general_channel", 7);
    EXPECT_TRUE(Eventually([&] { return desktop.shown().size() == 2; }));
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(7), NotificationStatus::Delivered);
}

// The clocks go forward on 31 March 2024: 19:30 that day is 17:30 UTC, not 18:30.
TEST_F(LocalNotifications, ALocalTimeFallsDueAtThatClockReadingAcrossAChangeOfTheClocks) {
    using namespace std::chrono;
    const auto utc = [](int day, int hour, int minute) {
        return sys_days{year{2024} / March / day} + hours{hour} + minutes{minute};
    };
    EXPECT_EQ(services::LocalTime::FromLocal(Local("2024-03-31T19:30:00")), utc(31, 17, 30));
    // The same clock reading is 18:30 UTC on the 30th and 17:30 UTC on the 31st, so the two
    // moments are 23 hours apart, not 24.
    EXPECT_EQ(services::LocalTime::FromLocal(Local("2024-03-30T19:30:00")), utc(30, 18, 30));
    EXPECT_EQ(services::LocalTime::ToIso(services::LocalTime::ToLocal(utc(31, 17, 30))),
              "2024-03-31T19:30:00");

    LN::SendNotification(Reminder("Day 2", "2024-03-31T19:30:00"), "general_channel", 10000);
    now = (utc(31, 17, 30) - seconds{1}).time_since_epoch();
    // One second early nothing is due for the worker either, so here the returned count can be
    // checked directly.
    EXPECT_EQ(LN::DeliverDue(), 0);
    now = utc(31, 17, 30).time_since_epoch();
    // The service's own worker may deliver first: what counts is that it is delivered now.
    LN::DeliverDue();
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(10000), NotificationStatus::Delivered);
}

TEST_F(LocalNotifications, ARepeatingNotificationMovesOnToItsNextTime) {
    services::Notification daily = Reminder("daily", "2024-03-30T19:30:00");
    daily.repeatInterval = std::chrono::hours(24);
    LN::SendNotification(daily, "general_channel", 3);
    SetNow("2024-03-30T20:00:00");
    LN::DeliverDue();  // or the worker, whichever comes first
    // The step is taken on the local clock: 19:30 on the 30th plus 24 hours reads 19:30 on the
    // 31st, although the night between is an hour short. Stepping in UTC would give 20:30.
    EXPECT_EQ(LN::All()[0].notification.fireTime, Local("2024-03-31T19:30:00"));
    LN::CancelDisplayedNotification(3);
    // Taking a repeating notification out of the shade removes the shown occurrence and leaves the
    // next one scheduled. A single one becomes Unknown at this point.
    EXPECT_EQ(LN::CheckScheduledNotificationStatus(3), NotificationStatus::Scheduled);
}

// A repeating reminder whose first time is long gone moves on to its next time in one step:
// counting the repeats one by one from 1970 hung the start for minutes.
TEST_F(LocalNotifications, ARepeatFromLongAgoMovesOnToTheNextTimeOnItsGrid) {
    // With a repeat of one second, counting from 1970 to 2024 takes about 1.7 billion steps. Seven
    // does not divide the 86400 seconds of a day, so a time worked out from midnight instead of
    // the first fire time would miss the grid.
    for (const int every : {1, 7, 86400}) {
        SCOPED_TRACE(every);
        LN::Shutdown();
        std::ofstream(File()) << R"([{"id": 4, "channel": "general_channel", "title": "t",
            "text": "x", "fire_time": "1970-01-01T00:00:00", "repeat_seconds": )"
                              << every << "}]";
        ASSERT_EQ(LN::All().size(), 1u);
        const auto next = LN::All()[0].notification.fireTime;
        const auto nowLocal = services::LocalTime::ToLocal(LN::Now());
        const auto repeat = std::chrono::seconds(every);
        EXPECT_GT(next, nowLocal);
        // Together with the line above, this pins the first grid time after now. With a repeat of
        // 7 and 100 seconds gone, that is 105, since 98 has passed.
        EXPECT_LE(next - repeat, nowLocal);
        EXPECT_EQ((next - Local("1970-01-01T00:00:00")) % repeat, std::chrono::seconds(0));
    }
}

// Times the clock cannot hold and repeats that never move on are refused, from the file (a
// warning, the entry dropped) and when sent (an error, nothing sent); the rest stays.
TEST_F(LocalNotifications, TimesOutsideTheClockAndRepeatsThatDoNotMoveOnAreRefused) {
    // Where the system clock counts nanoseconds in 64 bits, it reaches from about 1677 to 2262, so
    // the first three dates fall outside. The last two repeats are the largest signed and unsigned
    // 64-bit numbers; the second does not fit a signed count.
    const struct {
        const char* fireTime;
        // Kept as text so that a number too large for a signed integer can be written into the
        // file as it is.
        const char* repeat;  // the JSON number, or null for none
    } cases[] = {
        {"9999-12-31T23:59:59", nullptr},
        {"0000-01-01T00:00:00", nullptr},
        {"1500-01-01T00:00:00", nullptr},
        {"2024-04-01T10:00:00", "0"},
        {"2024-04-01T10:00:00", "-60"},
        {"2024-04-01T10:00:00", "9223372036854775807"},
        {"2024-04-01T10:00:00", "18446744073709551615"},
    };
    for (const auto& c : cases) {
        const std::string label = std::string(c.fireTime) + " every " + (c.repeat ? c.repeat : "-");
        SCOPED_TRACE(label);
        LN::Shutdown();
        // The sound entry comes first and the refused one second, which shows that one bad entry
        // does not take its neighbour with it.
        std::ofstream(File()) << R"([{"id": 1, "channel": "general_channel", "title": "kept",
            "text": "x", "fire_time": "2024-04-01T10:00:00"},
            {"id": 2, "channel": "general_channel", "title": "refused", "text": "x",
             "fire_time": ")" << c.fireTime
                              << R"(")"
                              << (c.repeat ? std::string(R"(, "repeat_seconds": )") + c.repeat : "")
                              << "}]";
        log.Clear();
        ASSERT_EQ(LN::All().size(), 1u);
        EXPECT_EQ(LN::All()[0].notification.title, "kept");
        EXPECT_EQ(log.Count(engine::LogType::Warning), 2);  // which one, and how many dropped

        LN::RegisterChannel({"general_channel", "General", 3, "Generic"});
        services::Notification sent = Reminder("sent", "2024-04-01T10:00:00");
        // Dereferenced without a check because these dates are well formed and parse; their range
        // is what SendNotification has to refuse.
        sent.fireTime = *services::LocalTime::ParseIso(c.fireTime);
        if (c.repeat) {
            // strtoll stops at the largest signed value, so the last two cases send the same
            // interval although their files differ.
            const long long repeat = std::strtoll(c.repeat, nullptr, 10);
            sent.repeatInterval = std::chrono::seconds(repeat);
        }
        log.Clear();
        EXPECT_FALSE(LN::SendNotification(sent, "general_channel", 3));
        EXPECT_EQ(LN::CheckScheduledNotificationStatus(3), NotificationStatus::Unknown);
        EXPECT_EQ(log.Count(engine::LogType::Error), 1);
    }
}

TEST_F(LocalNotifications, TheOpeningNotificationIsNamedUntilTheNextOpening) {
    EXPECT_FALSE(LN::GetLastNotificationIntent());
    // Nothing was scheduled in this test: an opening is recorded for the id it is given, without a
    // matching entry.
    LN::OpenedFromNotification(10001);
    const auto first = LN::GetLastNotificationIntent();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->id, 10001);
    // Asking does not use the answer up; the same opening comes back until another one replaces
    // it.
    EXPECT_EQ(LN::GetLastNotificationIntent(), first);
    LN::OpenedFromNotification(10001);
    // The id is the same both times, so the opening field is what lets a caller tell a new opening
    // from one it has already handled.
    EXPECT_NE(LN::GetLastNotificationIntent()->opening, first->opening);
}

}  // namespace
