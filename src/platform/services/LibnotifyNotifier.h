#pragma once
// Desktop notifications through libnotify (the freedesktop notification service on the
// session bus). Without a session bus or a notification service it shows nothing and says so
// once. The texts are the game's plain text: a service that reads bodies as markup gets the
// body escaped, so no tag, link or image address in it is acted on. Use it from one thread.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/LocalNotifications.h"

namespace services {

// The text with "<", ">", "&" and quotes written as entities, for a body read as markup.
std::string EscapeBodyMarkup(const std::string& text);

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
    bool m_bodyMarkup = false;  // the service reads bodies as markup
    std::map<int, std::unique_ptr<Shown>> m_shown;
};

}  // namespace services
