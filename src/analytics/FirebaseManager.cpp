/*
 * Puts one shared readiness answer in front of the analytics and crash-reporter services. Awake
 * claims the single instance and starts an asynchronous dependency check; OnDependencyStatus
 * stores the outcome in firebaseReady and then tells the waiting listeners. The logging methods
 * ask CheckInit first and drop their data until that answer is yes. All of this state is static,
 * so callers need no object at hand, and EndRun has to clear it before another run begins.
 */
#include "analytics/FirebaseManager.h"

#include <stdexcept>

#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentInstance.h"
#include "platform/services/CrashReporter.h"

namespace {

constexpr std::size_t MAX_NAME_LENGTH = 40;

// Characters, not bytes: a UTF-8 continuation byte does not start a character.
std::size_t CharacterCount(const std::string& text) {
    // Skips bytes of the form 10xxxxxx. For "é", stored as C3 A9, C3 & C0 gives C0 and counts, A9
    // & C0 gives 80 and does not, so the result is 1.
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++count;
    return count;
}

bool IsAsciiLetter(unsigned char c) {
    // Explicit ranges keep the answer independent of the locale, which std::isalpha would not.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsWordCharacter(unsigned char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

// A letter followed by at least one letter, digit or underscore.
bool IsValidName(const std::string& name) {
    if (name.size() < 2 || !IsAsciiLetter(static_cast<unsigned char>(name[0]))) return false;
    for (std::size_t i = 1; i < name.size(); ++i)
        if (!IsWordCharacter(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

void ReportNameViolation(const std::string& message) {
    const std::invalid_argument error(message);
    engine::Log::Exception(error);
    FirebaseManager::LogException(error, true);
}

}  // namespace

bool FirebaseManager::CheckInit() {
    // Tests whether an answer exists, not whether it is yes: a stored false skips the error, since
    // the check did run.
    if (!firebaseReady && !hasReportedReadyError) {
        hasReportedReadyError = true;
        engine::Log::Error("Firebase ready hasn't been set. Check if a firebase instance existed.");
    }
    return FirebaseReady();
}

void FirebaseManager::CheckWaitForReady(ReadyCallback callback) {
    if (!callback) return;
    // An answer already known, even a no, is delivered at once inside this call; otherwise the
    // callback waits for OnDependencyStatus, so callers must cope with both timings.
    if (firebaseReady) {
        callback(nullptr, FirebaseReady());
        return;
    }
    handleOnReady.Add(std::move(callback));
}

void FirebaseManager::LogEvent(const std::string& name) {
    CheckEventNameValid(name, "");
    if (CheckInit())
        services::Analytics::LogEvent(name);
    else
        engine::Log::Info(NOT_READY_MESSAGE);
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName,
                               const std::string& value) {
    CheckEventNameValid(name, "");
    if (CheckInit())
        services::Analytics::LogEvent(name, {{paramName, value}});
    else
        engine::Log::Info(NOT_READY_MESSAGE);
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName, int value) {
    CheckEventNameValid(name, paramName);
    if (CheckInit()) services::Analytics::LogEvent(name, {{paramName, std::int64_t{value}}});
}

void FirebaseManager::LogEvent(const std::string& name, const std::string& paramName,
                               double value) {
    CheckEventNameValid(name, paramName);
    if (CheckInit()) services::Analytics::LogEvent(name, {{paramName, value}});
}

void FirebaseManager::LogEvent(const std::string& name,
                               const std::vector<services::Parameter>& params) {
    CheckEventNameValid(name, "");
    if (CheckInit())
        services::Analytics::LogEvent(name, params);
    else
        engine::Log::Info(NOT_READY_MESSAGE);
}

void FirebaseManager::LogGameEvent(const std::string& paramName, const std::string& value) {
    LogEvent(GAME_EVENT_NAME, paramName, value);
}

void FirebaseManager::LogScreenView(const std::string& screenName, const std::string& screenClass) {
    if (!CheckInit()) {
        engine::Log::Info(NOT_READY_MESSAGE);
        return;
    }
    // The event and parameter names are the SDK's own constants, so CheckEventNameValid is not
    // consulted.
    services::Analytics::LogEvent(services::Analytics::EVENT_SCREEN_VIEW,
                                  {{services::Analytics::PARAMETER_SCREEN_NAME, screenName},
                                   {services::Analytics::PARAMETER_SCREEN_CLASS, screenClass}});
}

void FirebaseManager::SetUserProperties(const std::string& name, const std::string& property) {
    if (CheckInit()) services::Analytics::SetUserProperty(name, property);
}

void FirebaseManager::SetCustomKey(const std::string& key, const std::string& value) {
    if (CheckInit()) services::CrashReporter::SetCustomKey(key, value);
}

void FirebaseManager::LogCrashlytics(const std::string& message) {
    if (CheckInit()) services::CrashReporter::Log(message);
}

// Only the crash reporter depends on readiness; the console copy is written even before the
// dependency check has answered.
void FirebaseManager::LogException(const std::exception& exception, bool logToConsole) {
    if (CheckInit()) services::CrashReporter::LogException(exception);
    if (logToConsole) engine::Log::Exception(exception);
}

bool FirebaseManager::CheckEventNameValid(const std::string& eventName,
                                          const std::string& paramName) {
    if (!engine::Application::IsDevelopmentBuild()) return true;
    bool result = true;
    const std::string subject = "Event '" + eventName + "' with param '" + paramName + "'";
    // Length and characters are tested separately, so one call can report two violations. A name
    // of 41 ASCII letters fails only here; an empty paramName means no parameter and passes both
    // tests, while an empty eventName fails the second.
    if (CharacterCount(eventName) > MAX_NAME_LENGTH ||
        CharacterCount(paramName) > MAX_NAME_LENGTH) {
        ReportNameViolation(subject + " exceeds 40 characters");
        result = false;
    }
    if (!IsValidName(eventName) || (!paramName.empty() && !IsValidName(paramName))) {
        ReportNameViolation(subject + " contains invalid characters");
        return false;
    }
    return result;
}

void FirebaseManager::EndRun() {
    instance = nullptr;
    app = nullptr;
    // Back to unknown rather than false, so that CheckWaitForReady holds callbacks for the next
    // run's answer instead of passing them a no straight away.
    firebaseReady.reset();
    hasReportedReadyError = false;
    handleOnReady.Clear();
}

void FirebaseManager::Awake() {
    // An object that loses the claim starts no check of its own.
    if (!engine::ClaimPersistentInstance(instance, *this)) return;
    CheckGooglePlayService();
}

void FirebaseManager::OnDestroy() {
    // Another object of this class may be destroyed while the claimed one lives on; only the
    // current instance may wipe the shared state.
    if (instance.get() == this) EndRun();
}

void FirebaseManager::CheckGooglePlayService() {
    CheckDependenciesAsync();
}

void FirebaseManager::CheckDependenciesAsync() {
    // An answer that arrives after the facade went away belongs to a run that is over.
    engine::Ref<FirebaseManager> self(this);
    m_dependencyCheck = services::Analytics::CheckAndFixDependenciesAsync(
        engine::Engine::Current().mainThread(), [self](services::DependencyStatus status) {
            if (self && instance == self) OnDependencyStatus(status);
        });
}

void FirebaseManager::OnDependencyStatus(services::DependencyStatus status) {
    if (status != services::DependencyStatus::Available) {
        const std::string text = std::string("Could not resolve all Firebase dependencies: ") +
                                 services::ToString(status);
        // Asked for on the command line, it is what the user wanted: information, not an error.
        if (services::Analytics::Settings().chosenOnCommandLine)
            engine::Log::Info(text);
        else
            engine::Log::Error(text);
        firebaseReady = false;
    } else {
        app = &services::Analytics::DefaultApp();
        firebaseReady = true;
    }
    // Raised after firebaseReady is set, so an event logged by a handler is not dropped when the
    // services are available. Listeners hear of a failure too, as false.
    if (handleOnReady.HasHandlers()) handleOnReady.Raise(nullptr, FirebaseReady());
}
