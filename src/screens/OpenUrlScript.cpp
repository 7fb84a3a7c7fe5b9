/*
 * Opens a link and, for an app address, follows it with a web page unless the focus has come back
 * in time. OpenUrl asks the device first, then hands the wait to a separate LinkFallback object.
 * That object's focus callback and its waiting routine share two flags, and the routine reads them
 * once when the wait ends.
 */
#include "screens/OpenUrlScript.h"

#include "data/Const.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

std::string PlayStoreAppUrl() {
    return std::string("market://details?id=") + Const::PACKAGE_IDENTIFIER;
}

std::string PlayStoreUrl() {
    return std::string("https://") + Const::PLAY_STORE_HOST +
           "/store/apps/details?id=" + Const::PACKAGE_IDENTIFIER;
}

void OpenUrlScript::OpenUrl() {
    if (appUrl.empty()) {
        device::OpenURL(url);
        return;
    }
    device::OpenURL(appUrl);
    LinkFallback::Start(url);
}

void OpenUrlMyStore::Start() {
    appUrl = PlayStoreAppUrl();
    url = PlayStoreUrl();
}

void LinkFallback::Start(const std::string& url) {
    engine::Engine& engine = engine::Engine::Current();
    engine::GameObject& object = engine.world().CreateObject("LinkFallback");
    engine.scenes().DontDestroyOnLoad(object);
    LinkFallback& fallback = object.AddComponent<LinkFallback>();
    fallback.url = url;
    // Set before the routine starts, because OnApplicationFocus ignores focus changes until then.
    fallback.clicked = true;
    fallback.StartRoutine(fallback.Wait());
}

void LinkFallback::OnApplicationFocus(bool focused) {
    if (clicked) leftApp = focused;
}

engine::Routine LinkFallback::Wait() {
    co_await engine::WaitForSecondsRealtime(OpenUrlScript::FALLBACK_WAIT_SECONDS);
    if (!leftApp) device::OpenURL(url);
    leftApp = false;
    clicked = false;
    gameObject().world().Destroy(gameObject());
}
