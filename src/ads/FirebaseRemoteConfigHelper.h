#pragma once
// Remote settings with defaults. Once analytics readiness is known the helper registers its
// defaults, fetches and activates the remote values once per run and tells the parts waiting
// for it; every getter falls back to the caller's default until initialisation has succeeded.
// Main thread only: the services' answers arrive through the main-thread queue.
#include <chrono>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/services/BackgroundTask.h"
#include "platform/services/RemoteConfig.h"

class FirebaseRemoteConfigHelper : public engine::Component {
public:
    // The sender is always null.
    using FetchCompleteEvent = engine::Event<const void*, bool>;
    using FetchCompleteCallback = FetchCompleteEvent::Handler;

    static inline engine::Ref<FirebaseRemoteConfigHelper> instance;
    static inline std::optional<bool> initSuccess;
    static inline FetchCompleteEvent onFetchComplete;
    // The getters fall back to defaults on every call; saying so once a run is enough.
    static inline bool toldNotInitialised = false;

    // Development builds: copy the installation token to the clipboard. There is no clipboard
    // until the window toolkit brings one, so for now the token is only logged.
    bool showFirebaseInstanceId = false;

    static constexpr std::chrono::hours RELEASE_CACHE_EXPIRATION{12};

    // At once when readiness is known (even before the fetch has completed), otherwise when
    // the fetch completes or fails.
    static void CheckAndHandleFetchConfig(FetchCompleteCallback callback);
    static bool InitSuccessValue();

    static int GetInt(const std::string& key, int defaultValue);
    static float GetFloat(const std::string& key, float defaultValue);
    static bool GetBool(const std::string& key, bool defaultValue);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static services::ConfigValue GetConfig(const std::string& key);
    static services::RemoteConfig& GetFirebaseInstance();

    // Needs the helper object, which keeps the fetch's worker no longer than itself.
    static void FetchData();
    static void SetDefaultValues();
    // Zero in development builds (always fetch), 12 hours in release builds.
    static std::chrono::seconds CacheExpiration();

    // Forgets the run's state; the helper does this when it goes away at shutdown.
    static void EndRun();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnFirebaseReady(const void* sender, bool isReady);
    void Init();
    void OnInstallationToken(std::optional<std::string> token);
    static void FetchDataAsync();
    static void OnFetched(std::optional<services::FirebaseException> error);
    static void HandleFetchError(const std::exception& error);
    static void FetchComplete(bool taskFinished);
    static void Report(bool success);

    services::BackgroundTask m_tokenRequest;
    services::BackgroundTask m_fetch;
};
