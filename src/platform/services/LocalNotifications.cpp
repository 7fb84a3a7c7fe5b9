/*
 * Keeps a schedule of notifications in memory and in a JSON file, and delivers them from a worker
 * thread. The operations on the schedule take Lock(), which loads the current folder's file if it
 * is not the one held and starts the worker, then read or change the one Service under its mutex.
 * A change to the notifications rewrites the whole file and wakes the worker. The worker marks due
 * entries delivered, takes the queued shows and closes, and calls the desktop with the mutex
 * released. Shutdown joins the worker before it locks, because the worker needs the mutex to
 * finish.
 */
#include "platform/services/LocalNotifications.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <stop_token>
#include <thread>

#include "platform/engine/Application.h"
#include "platform/engine/AtomicFile.h"
#include "platform/engine/BoundedJson.h"
#include "platform/engine/Log.h"
#include "platform/services/LibnotifyNotifier.h"

namespace services {

const char* ToString(NotificationStatus status) {
    switch (status) {
        case NotificationStatus::Unavailable:
            return "Unavailable";
        case NotificationStatus::Unknown:
            return "Unknown";
        case NotificationStatus::Scheduled:
            return "Scheduled";
        case NotificationStatus::Delivered:
            return "Delivered";
    }
    // Reached only by a value outside the enum; with no default case, a compiler can warn when a
    // new status lacks its text.
    return "Unknown";
}

namespace LocalNotifications {
namespace {

using nlohmann::json;
using std::chrono::system_clock;

// A schedule file is ours, but still read with bounds.
constexpr std::size_t MAX_NOTIFICATIONS = 1000;
// A thousand reminders of a few hundred bytes each stay far below this.
constexpr std::size_t MAX_FILE_BYTES = 1 << 20;
// A clock set from outside (tests) moves without telling the worker: it looks again this often.
constexpr auto LONGEST_WAIT = std::chrono::seconds(30);
constexpr int FIRST_CHOSEN_ID = 1;

// Written in a fixed order, id first, for a person reading the file.
nlohmann::ordered_json ToJson(const ScheduledNotification& s) {
    nlohmann::ordered_json entry = {{"id", s.id},
                                    {"channel", s.channel},
                                    {"title", s.notification.title},
                                    {"text", s.notification.text},
                                    {"fire_time", LocalTime::ToIso(s.notification.fireTime)},
                                    {"status", s.delivered ? "delivered" : "scheduled"},
                                    {"small_icon", s.notification.smallIcon},
                                    {"large_icon", s.notification.largeIcon}};
    // Left out for a one-time notification; FromJson takes the missing key as no repeat.
    if (s.notification.repeatInterval)
        entry["repeat_seconds"] = s.notification.repeatInterval->count();
    return entry;
}

// A repeat longer than this is no reminder; with it, a next time stays far inside the clock.
constexpr std::chrono::seconds LONGEST_REPEAT = std::chrono::days(3660);

// Why the service cannot keep a notification; empty when it can.
std::string NotificationProblem(const Notification& n) {
    // Both ways in, FromJson and Insert, pass this check, so FromLocal, which needs a supported
    // time, is given no other.
    if (!LocalTime::IsSupported(n.fireTime))
        return "its time " + LocalTime::ToIso(n.fireTime) + " is outside the years " +
               std::to_string(LocalTime::EARLIEST_YEAR) + " to " +
               std::to_string(LocalTime::LATEST_YEAR);
    // NextRepeat divides by the interval, so zero has to be refused here.
    if (n.repeatInterval && *n.repeatInterval <= std::chrono::seconds(0))
        return "its repeat of " + std::to_string(n.repeatInterval->count()) +
               " s is not a positive interval";
    if (n.repeatInterval && *n.repeatInterval > LONGEST_REPEAT)
        return "its repeat of " + std::to_string(n.repeatInterval->count()) + " s is longer than " +
               std::to_string(LONGEST_REPEAT.count()) + " s";
    return {};
}

// The first time after `now` on the repeat's grid from `fire`, in one step however long the
// game was closed: counting the repeats one by one took minutes for a reminder of 1970.
LocalTime::LocalSeconds NextRepeat(LocalTime::LocalSeconds fire, std::chrono::seconds interval,
                                   system_clock::time_point now) {
    const LocalTime::LocalSeconds nowLocal = LocalTime::ToLocal(now);
    // Whole intervals elapsed, plus one, land strictly after now: from 08:00 with 3600 s at 10:30,
    // 9000 / 3600 + 1 = 3 steps, so 11:00. A time equal to now moves one step.
    if (fire <= nowLocal) fire += ((nowLocal - fire) / interval + 1) * interval;
    // In the hour the clocks go back a reading names the earlier instant: one step more.
    if (const auto at = LocalTime::FromLocal(fire); at <= now)
        fire += (std::chrono::ceil<std::chrono::seconds>(now - at) / interval + 1) * interval;
    return fire;
}

// None with an empty `problem` means the entry has the wrong shape; with a text in it, the entry
// was readable but breaks a limit. Read counts both and logs the text.
std::optional<ScheduledNotification> FromJson(const json& entry, std::string& problem) {
    if (!entry.is_object()) return std::nullopt;
    auto text = [&](const char* name) -> std::optional<std::string> {
        auto found = entry.find(name);
        if (found == entry.end() || !found->is_string()) return std::nullopt;
        return found->get<std::string>();
    };
    auto id = entry.find("id");
    const auto channel = text("channel"), title = text("title"), body = text("text"),
               fire = text("fire_time");
    if (id == entry.end() || !id->is_number_integer() || !channel || !title || !body || !fire)
        return std::nullopt;
    const auto fireTime = LocalTime::ParseIso(*fire);
    if (!fireTime) return std::nullopt;
    ScheduledNotification s;
    s.id = id->get<int>();
    s.channel = *channel;
    s.notification = {*title,
                      *body,
                      *fireTime,
                      std::nullopt,
                      text("small_icon").value_or(""),
                      text("large_icon").value_or("")};
    // A value that is not an integer is ignored, which leaves a one-time notification. A count
    // above INT64_MAX is clamped instead of turning negative, and NotificationProblem then refuses
    // it as too long.
    if (auto repeat = entry.find("repeat_seconds");
        repeat != entry.end() && repeat->is_number_integer())
        s.notification.repeatInterval = std::chrono::seconds(
            repeat->is_number_unsigned() && repeat->get<std::uint64_t>() > INT64_MAX
                ? INT64_MAX
                : repeat->get<std::int64_t>());
    // A missing or different status counts as still scheduled.
    s.delivered = text("status") == std::optional<std::string>("delivered");
    problem = NotificationProblem(s.notification);
    if (!problem.empty()) return std::nullopt;
    return s;
}

// Holds the schedule and the worker. The mutex guards the state and both queues: the methods that
// touch them expect the caller to hold it, except Work, which takes it itself. Stop must be called
// without it.
class Service {
public:
    // Main thread. Reads the schedule of the current data folder when it is not the one held.
    void Use(std::unique_lock<std::mutex>&) {
        const auto file = engine::Application::PersistentDataPath() / FILE_NAME;
        if (file != m_file) {
            // Set before Read, which may deliver overdue entries and write them back to this path.
            // Channels and the last opening stay when the folder changes; only the notifications
            // are replaced.
            m_file = file;
            Read();
        }
        // The new thread waits for the mutex the caller still holds, so it starts with a loaded
        // schedule. After Stop the handle is no longer joinable, and the next operation starts a
        // new worker.
        if (!m_worker.joinable())
            m_worker = std::jthread([this](std::stop_token stop) { Work(stop); });
    }

    std::mutex mutex;
    std::map<int, ScheduledNotification> notifications;
    std::map<std::string, NotificationChannel> channels;
    std::optional<NotificationIntent> intent;
    int openings = 0;

    // Under the lock: the file follows the state; the worker looks at the new schedule.
    void Changed() {
        Write();
        Wake();
    }
    void Wake() {
        // The worker's wait tests this flag; a notify without it would send the worker back to
        // sleep with its old deadline.
        m_changed = true;
        m_wake.notify_all();
    }

    // Under the lock.
    int DeliverDueLocked() {
        const system_clock::time_point now = Now();
        int count = 0;
        for (auto& [id, s] : notifications) {
            // A one-time notification that has fired is finished. A repeating one stays marked
            // delivered between firings and is due again at its stored next time.
            if (s.delivered && !s.notification.repeatInterval) continue;
            if (LocalTime::FromLocal(s.notification.fireTime) > now) continue;
            s.delivered = true;
            // Missed repeats collapse into one delivery, since the next time is moved past now
            // however many fell due.
            if (const auto interval = s.notification.repeatInterval)
                s.notification.fireTime = NextRepeat(s.notification.fireTime, *interval, now);
            engine::Log::Info("Notification " + std::to_string(id) +
                              " delivered: " + s.notification.title);
            // Queued with copies of the texts: the worker shows them after releasing the mutex,
            // when the entry may have been replaced or erased.
            m_toShow.push_back({id, s.notification.title, s.notification.text});
            ++count;
        }
        if (count > 0) Write();
        return count;
    }

    // Under the lock: the desktop forgets it too.
    void CloseOnDesktop(int id) {
        // m_changed is not needed here, as the worker's wait also tests this queue.
        m_toClose.push_back(id);
        m_wake.notify_all();
    }

    // The worker must get the mutex back to leave its wait, so joining it while holding the mutex
    // would hang.
    void Stop() {
        if (!m_worker.joinable()) return;
        m_worker.request_stop();
        m_wake.notify_all();
        m_worker.join();
        m_worker = std::jthread();
    }

    // Under the lock, after Stop.
    void Forget() {
        notifications.clear();
        channels.clear();
        intent.reset();
        openings = 0;
        // With no path held, the next Use sees a different file and reads it again.
        m_file.clear();
        m_toShow.clear();
        m_toClose.clear();
    }

    ~Service() { Stop(); }

private:
    struct ToShow {
        int id;
        std::string title, text;
    };

    void Read() {
        // Emptied first, so a missing or damaged file leaves no entries from the former folder.
        notifications.clear();
        const auto read = engine::ReadRegularFile(m_file, MAX_FILE_BYTES);
        if (read.missing) return;  // nothing scheduled yet
        std::string error = read.error;
        const auto parsed = read.text ? engine::ParseJson(*read.text, error) : std::nullopt;
        // An unreadable file, a parse failure and a wrong top-level type all become a non-array
        // here and share one path.
        const json doc = parsed ? *parsed : json();
        if (!doc.is_array()) {
            // The file is moved away because the next Write would replace it with the new list.
            // The error_code form keeps a failed rename from throwing.
            const std::string aside = engine::DamagedAsidePath(m_file).string();
            std::error_code ec;
            std::filesystem::rename(m_file, aside, ec);
            engine::Log::Warning(m_file.string() +
                                 " is not a JSON list of notifications; starting with none "
                                 "(the file is kept as " +
                                 aside + ")");
            return;
        }
        std::size_t skipped = 0;
        for (const json& entry : doc) {
            std::string problem;
            // Past the limit an entry is not parsed at all, so it is counted as skipped but has no
            // problem text.
            auto s =
                notifications.size() < MAX_NOTIFICATIONS ? FromJson(entry, problem) : std::nullopt;
            if (s) {
                // When an id occurs twice in the file, the later readable entry wins.
                notifications[s->id] = std::move(*s);
                continue;
            }
            ++skipped;
            if (!problem.empty())
                engine::Log::Warning("A notification in " + m_file.string() +
                                     " is dropped: " + problem);
        }
        if (skipped > 0)
            engine::Log::Warning(std::to_string(skipped) + " notification(s) in " +
                                 m_file.string() + " could not be read and were dropped");
        // What fell due while the game was not running fired then; it is not shown now.
        DeliverDueLocked();
        // DeliverDueLocked has already marked these entries; emptying the queue is what keeps them
        // off the desktop.
        m_toShow.clear();
    }

    void Write() {
        if (m_file.empty()) return;
        nlohmann::ordered_json list = nlohmann::ordered_json::array();
        for (const auto& [id, s] : notifications) list.push_back(ToJson(s));
        // The replace handler writes U+FFFD for invalid UTF-8, where the default one would throw.
        const std::string text =
            list.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
        // After a failure the schedule stays in memory, and the next change tries to write the
        // whole list again.
        if (std::string failure = engine::WriteFileAtomically(m_file, text); !failure.empty())
            engine::Log::Error("Could not write " + m_file.string() + " (" + failure + ")");
    }

    // Skips the same finished entries as DeliverDueLocked. Otherwise a past one-time notification
    // would keep the wait at zero or less and the worker would spin.
    std::optional<system_clock::time_point> NextFire() const {
        std::optional<system_clock::time_point> next;
        for (const auto& [id, s] : notifications) {
            if (s.delivered && !s.notification.repeatInterval) continue;
            const auto at = LocalTime::FromLocal(s.notification.fireTime);
            if (!next || at < *next) next = at;
        }
        return next;
    }

    void Work(std::stop_token stop) {
        // Made at first need, then used and destroyed on this thread, because the notifier is
        // meant for one thread.
        std::unique_ptr<LibnotifyNotifier> libnotify;
        std::unique_lock lock(mutex);
        while (!stop.stop_requested()) {
            DeliverDueLocked();
            auto show = std::move(m_toShow);
            auto close = std::move(m_toClose);
            // A moved-from vector has an unspecified content, so both queues are emptied
            // explicitly.
            m_toShow.clear();
            m_toClose.clear();
            if (!show.empty() || !close.empty()) {
                DesktopNotifier* desktop = Settings().desktop;
                // Released so that operations on the main thread do not wait for the desktop
                // calls.
                lock.unlock();
                if (!desktop) {
                    if (!libnotify) libnotify = std::make_unique<LibnotifyNotifier>("Quillora");
                    desktop = libnotify.get();
                }
                // Closes go first: when id 7 is replaced by a notification that is already due,
                // the old one is closed and the new one stays up.
                for (int id : close) desktop->Close(id);
                for (const ToShow& s : show) desktop->Show(s.id, s.title, s.text);
                lock.lock();
                // The schedule may have changed while unlocked, so due entries and queues are
                // checked again before any wait.
                continue;
            }
            auto wait = std::chrono::duration_cast<system_clock::duration>(LONGEST_WAIT);
            // With the next one due in 12 s the wait is 12 s; with it due in 5 minutes, 30 s.
            if (const auto next = NextFire()) wait = std::min(wait, *next - Now());
            // Cleared under the same hold of the mutex in which NextFire looked at the schedule,
            // so no change is lost between the two. The wait releases the mutex while it sleeps
            // and also ends on a stop request.
            m_changed = false;
            m_wake.wait_for(lock, stop, wait, [this] {
                return m_changed || !m_toShow.empty() || !m_toClose.empty();
            });
        }
    }

    std::filesystem::path m_file;
    std::vector<ToShow> m_toShow;
    std::vector<int> m_toClose;
    bool m_changed = false;
    std::condition_variable_any m_wake;
    std::jthread m_worker;  // last: it stops before the state it uses goes away
};

Service& TheService() {
    // The worker reads the settings: they are made first, so they outlive it.
    Settings();
    static Service service;
    return service;
}

// Locks the service and makes sure it holds the current folder's schedule.
std::unique_lock<std::mutex> Lock() {
    Service& s = TheService();
    std::unique_lock lock(s.mutex);
    s.Use(lock);
    return lock;
}

// The caller must hold the lock; taking it again here would lock the same std::mutex twice. A
// refusal is logged and leaves the schedule as it was, including a notification that already has
// this id.
bool Insert(const Notification& notification, const std::string& channel, int id) {
    Service& s = TheService();
    if (!Settings().enabled) {
        engine::Log::Warning("Notifications are turned off; notification " + std::to_string(id) +
                             " not sent");
        return false;
    }
    if (const std::string problem = NotificationProblem(notification); !problem.empty()) {
        engine::Log::Error("Notification " + std::to_string(id) + " not sent: " + problem);
        return false;
    }
    // Channels are not saved in the file, so each run registers them before sending. Entries read
    // from the file are delivered without this check.
    if (!s.channels.contains(channel)) {
        engine::Log::Error("Notification channel " + channel + " is not registered; notification " +
                           std::to_string(id) + " not sent");
        return false;
    }
    if (s.notifications.contains(id)) s.CloseOnDesktop(id);
    // Starts as not delivered even when it replaces one that was. A time already past is delivered
    // on the worker's next pass.
    s.notifications[id] = {id, channel, notification, false};
    s.Changed();
    return true;
}

}  // namespace

NotificationSettings& Settings() {
    static NotificationSettings settings;
    return settings;
}

system_clock::time_point Now() {
    return Settings().now ? Settings().now() : system_clock::now();
}

void RegisterChannel(const NotificationChannel& channel) {
    auto lock = Lock();
    TheService().channels[channel.id] = channel;
}

bool HasChannel(const std::string& id) {
    auto lock = Lock();
    return TheService().channels.contains(id);
}

int SendNotification(const Notification& notification, const std::string& channel) {
    auto lock = Lock();
    const auto& held = TheService().notifications;
    // The map is ordered, so the last key is the largest: ids 3 and 10000 give 10001. If only
    // negative ids are held, the result is still FIRST_CHOSEN_ID.
    const int id =
        held.empty() ? FIRST_CHOSEN_ID : std::max(FIRST_CHOSEN_ID, held.rbegin()->first + 1);
    return Insert(notification, channel, id) ? id : -1;
}

bool SendNotification(const Notification& notification, const std::string& channel, int id) {
    auto lock = Lock();
    return Insert(notification, channel, id);
}

bool UpdateScheduledNotification(int id, const Notification& notification,
                                 const std::string& channel) {
    auto lock = Lock();
    // The check and the replacement share one lock, so the entry cannot vanish between them.
    if (!TheService().notifications.contains(id)) {
        engine::Log::Warning("No notification " + std::to_string(id) + " to update");
        return false;
    }
    return Insert(notification, channel, id);
}

NotificationStatus CheckScheduledNotificationStatus(int id) {
    auto lock = Lock();
    if (!Settings().enabled) return NotificationStatus::Unavailable;
    const auto& held = TheService().notifications;
    const auto found = held.find(id);
    if (found == held.end()) return NotificationStatus::Unknown;
    // A repeating notification reads Delivered after its first firing, though its next time is
    // already set.
    return found->second.delivered ? NotificationStatus::Delivered : NotificationStatus::Scheduled;
}

void CancelNotification(int id) {
    auto lock = Lock();
    Service& s = TheService();
    // Nothing was erased, so there is no file to rewrite and nothing to close.
    if (s.notifications.erase(id) == 0) return;
    s.CloseOnDesktop(id);
    s.Changed();
}

void CancelDisplayedNotification(int id) {
    auto lock = Lock();
    Service& s = TheService();
    const auto found = s.notifications.find(id);
    // Afterwards a one-time notification reads Unknown, and a repeating one reads Scheduled for
    // the time DeliverDueLocked gave it.
    if (found == s.notifications.end() || !found->second.delivered) return;
    s.CloseOnDesktop(id);
    // A repeating notification leaves the shade and keeps its next time.
    if (found->second.notification.repeatInterval)
        found->second.delivered = false;
    else
        s.notifications.erase(found);
    s.Changed();
}

void OpenedFromNotification(int id) {
    auto lock = Lock();
    Service& s = TheService();
    // The id is not looked up in the schedule, and the opening is kept in memory only.
    s.intent = NotificationIntent{id, ++s.openings};
}

std::optional<NotificationIntent> GetLastNotificationIntent() {
    auto lock = Lock();
    return TheService().intent;
}

std::vector<ScheduledNotification> All() {
    auto lock = Lock();
    std::vector<ScheduledNotification> all;
    for (const auto& [id, s] : TheService().notifications) all.push_back(s);
    return all;
}

int DeliverDue() {
    auto lock = Lock();
    // Entries that the worker, or the file read inside Lock(), delivered earlier are not in this
    // count.
    const int count = TheService().DeliverDueLocked();
    if (count > 0) TheService().Wake();
    return count;
}

void Shutdown() {
    Service& s = TheService();
    s.Stop();
    std::lock_guard lock(s.mutex);
    s.Forget();
}

}  // namespace LocalNotifications
}  // namespace services
