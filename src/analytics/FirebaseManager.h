#pragma once
// The one way the game reports to analytics and the crash reporter. Everything is dropped (not
// queued) until the SDK's dependency check has said the services are usable; the check starts
// when the first facade object wakes and answers on the main thread. Development builds check
// event and parameter names against the analytics naming rules and report violations, but an
// event is never held back by its own name. Main thread only.
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Event.h"
#include "platform/engine/Ref.h"
#include "platform/services/Analytics.h"

class FirebaseManager : public engine::Component {
public:
    // The sender is always null.
    using ReadyEvent = engine::Event<const void*, bool>;
    using ReadyCallback = ReadyEvent::Handler;

    static inline engine::Ref<FirebaseManager> instance;
    static inline const services::FirebaseApp* app = nullptr;
    static inline std::optional<bool> firebaseReady;
    static inline bool hasReportedReadyError = false;
    static inline ReadyEvent handleOnReady;

    static inline const std::string GAME_EVENT_NAME = "game_event_release";
    static inline const std::string NOT_READY_MESSAGE = "Firebase not ready";

    static bool FirebaseReady() { return firebaseReady.value_or(false); }
    // FirebaseReady, and while readiness is unknown a one-time console error.
    static bool CheckInit();
    static void CheckWaitForReady(ReadyCallback callback);

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& paramName,
                         const std::string& value);
    static void LogEvent(const std::string& name, const std::string& paramName, int value);
    static void LogEvent(const std::string& name, const std::string& paramName, double value);
    static void LogEvent(const std::string& name, const std::vector<services::Parameter>& params);
    static void LogGameEvent(const std::string& paramName, const std::string& value);
    static void LogScreenView(const std::string& screenName, const std::string& screenClass);
    static void SetUserProperties(const std::string& name, const std::string& property);
    static void SetCustomKey(const std::string& key, const std::string& value);
    static void LogCrashlytics(const std::string& message);
    static void LogException(const std::exception& exception, bool logToConsole);

    // Always true in release builds. Violations are reported (console and crash reporter) and
    // the result is only advisory.
    static bool CheckEventNameValid(const std::string& eventName, const std::string& paramName);

    // Forgets the run's state: readiness, listeners and the instance. The facade object does
    // this when it goes away at shutdown; a new run in the same process starts clean.
    static void EndRun();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void CheckGooglePlayService();
    void CheckDependenciesAsync();
    static void OnDependencyStatus(services::DependencyStatus status);

    services::BackgroundTask m_dependencyCheck;
};
