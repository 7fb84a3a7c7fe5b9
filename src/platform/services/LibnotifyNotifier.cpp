/*
 * Shows desktop notifications through libnotify, at most one per id. The first IsAvailable call
 * looks for a session bus, starts the library and asks the server about body markup; the verdict
 * is cached, and Show depends on it. m_shown owns each notification that was shown until Close, a
 * replacement or the destructor drops it.
 */
#include "platform/services/LibnotifyNotifier.h"

#include <libnotify/notify.h>

#include <cstdlib>
#include <filesystem>
#include <string_view>

#include "platform/engine/Log.h"

namespace services {
namespace {

// Without a bus address GLib would try to start a bus of its own through X11; a desktop
// session always says where its bus is.
bool HasSessionBus() {
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address)
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    std::error_code ec;
    // The error code form makes an unreadable folder count as no bus instead of throwing.
    return runtime && *runtime &&
           std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

// Whether the service reads a body as markup: it then shows tags and follows links and image
// addresses, so a text from a file or a download must reach it escaped.
bool ServerReadsBodyMarkup() {
    GList* caps = notify_get_server_caps();
    bool markup = false;
    for (GList* cap = caps; cap; cap = cap->next)
        if (cap->data && std::string_view(static_cast<const char*>(cap->data)) == "body-markup")
            markup = true;
    // The list and its strings belong to the caller.
    g_list_free_full(caps, g_free);
    return markup;
}

}  // namespace

// GLib allocates the escaped copy, so it is taken into a string and freed here. The text can grow:
// a lone ampersand comes back as a five-character entity.
std::string EscapeBodyMarkup(const std::string& text) {
    gchar* escaped = g_markup_escape_text(text.c_str(), static_cast<gssize>(text.size()));
    std::string result = escaped ? escaped : "";
    g_free(escaped);
    return result;
}

// Owns one reference to the notification, so an early return in Show releases it too.
struct LibnotifyNotifier::Shown {
    NotifyNotification* notification = nullptr;
    ~Shown() {
        if (notification) g_object_unref(notification);
    }
};

LibnotifyNotifier::LibnotifyNotifier(std::string appName) : m_appName(std::move(appName)) {}

LibnotifyNotifier::~LibnotifyNotifier() {
    // The references are dropped while the library is still running.
    m_shown.clear();
    if (notify_is_initted()) notify_uninit();
}

bool LibnotifyNotifier::IsAvailable() {
    if (m_available) return *m_available;
    // Set before the checks so that each early return below is remembered as well: a service
    // started later is not noticed by this object.
    m_available = false;
    if (!HasSessionBus()) {
        engine::Log::Info("No session bus: notifications are recorded, not shown");
        return false;
    }
    if (!notify_is_initted() && !notify_init(m_appName.c_str())) {
        engine::Log::Warning("libnotify could not start: notifications are recorded, not shown");
        return false;
    }
    char* name = nullptr;
    char* vendor = nullptr;
    char* version = nullptr;
    char* protocolVersion = nullptr;
    if (!notify_get_server_info(&name, &vendor, &version, &protocolVersion)) {
        engine::Log::Info("No notification service: notifications are recorded, not shown");
        return false;
    }
    m_bodyMarkup = ServerReadsBodyMarkup();
    engine::Log::Info(std::string("Notifications shown through ") + (name ? name : "?"));
    g_free(name);
    g_free(vendor);
    g_free(version);
    g_free(protocolVersion);
    m_available = true;
    return true;
}

bool LibnotifyNotifier::Show(int id, const std::string& title, const std::string& text) {
    if (!IsAvailable()) return false;
    Close(id);  // the same id replaces what it showed
    auto shown = std::make_unique<Shown>();
    // Escaped only for a server that reads markup; another would display the entities literally.
    const std::string body = m_bodyMarkup ? EscapeBodyMarkup(text) : text;
    shown->notification = notify_notification_new(title.c_str(), body.c_str(), nullptr);
    notify_notification_set_app_name(shown->notification, m_appName.c_str());
    GError* error = nullptr;
    if (!notify_notification_show(shown->notification, &error)) {
        engine::Log::Warning("Notification " + std::to_string(id) +
                             " not shown: " + (error ? error->message : "no answer"));
        if (error) g_error_free(error);
        return false;
    }
    // Stored only once shown. After a failure the id has no entry, as Close already dropped the
    // old one.
    m_shown[id] = std::move(shown);
    return true;
}

void LibnotifyNotifier::Close(int id) {
    auto found = m_shown.find(id);
    if (found == m_shown.end()) return;
    // The entry goes even when the close fails; the error is only freed.
    GError* error = nullptr;
    if (!notify_notification_close(found->second->notification, &error) && error)
        g_error_free(error);
    m_shown.erase(found);
}

}  // namespace services
