#pragma once
// Desktop notifications through libnotify (the freedesktop notification service on the
// session bus). Without a session bus or a notification service it shows nothing and says so
// once. Use it from one thread.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/LocalNotifications.h"

namespace services {

class LibnotifyNotifier : public DesktopNotifier {
public:
    explicit LibnotifyNotifier(std::string appName);
    ~LibnotifyNotifier() override;

    bool Show(int id, const std::string& title, const std::string& text) override;
    void Close(int id) override;
    // A notification service answers on the session bus.
    bool IsAvailable();

private:
    struct Shown;
    std::string m_appName;
    std::optional<bool> m_available;
    std::map<int, std::unique_ptr<Shown>> m_shown;
};

}  // namespace services
