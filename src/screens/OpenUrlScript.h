#pragma once
// Link buttons. OpenUrl opens `appUrl` (an address another app handles, such as the store app)
// when there is one, else `url`; an app address that nothing takes over within a second of real
// time is followed by `url`, the web page, as a fallback. OpenUrlMyStore fills both with the
// game's own store page when it starts.
#include <string>

#include "platform/engine/Component.h"

class OpenUrlScript : public engine::Component {
public:
    static constexpr double FALLBACK_WAIT_SECONDS = 1;

    std::string url;
    std::string appUrl;

    void OpenUrl();
};

class OpenUrlMyStore : public OpenUrlScript {
protected:
    void Start() override;
};

// The store app's address and the store's web page of the game.
std::string PlayStoreAppUrl();
std::string PlayStoreUrl();

// The wait for the other app: lives on an object of its own that outlives the screen which
// opened the link (the rating popup closes at once), follows the app's focus while `clicked`
// and removes itself once it has decided.
class LinkFallback : public engine::Component {
public:
    std::string url;
    bool clicked = false;
    bool leftApp = false;  // the focus came back after the app was left for the other one

    static void Start(const std::string& url);

protected:
    void OnApplicationFocus(bool focused) override;

private:
    engine::Routine Wait();
};
