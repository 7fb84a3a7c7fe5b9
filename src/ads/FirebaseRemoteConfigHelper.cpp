/*
 * Fetches remote settings from Firebase and hands them out by key. Awake waits for Firebase
 * readiness, Init then asks for an installation token, and the answer, with or without a token,
 * leads to the defaults being registered and the fetch started. A successful fetch is activated,
 * and either outcome ends in Report, which calls the listeners in onFetchComplete. The static
 * getters share initSuccess with this chain: unset means readiness is still unknown, otherwise it
 * holds the answer.
 */
#include "ads/FirebaseRemoteConfigHelper.h"

#include <cmath>
#include <limits>
#include <utility>

#include "ads/RemoteConfigAdsPlacement.h"
#include "analytics/FirebaseManager.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PersistentInstance.h"
#include "platform/services/Installations.h"

namespace {

// The final digit matches the error code HandleFetchError compares with, so the name and that
// comparison must change together.
const std::string FETCH_ERROR_EVENT = "FirebaseRCH_Fetch_ErrorCode_1";

// The number of a remote value, or the caller's default when the value is empty. A value that
// is not a number, or does not fit the caller's type, also gives the default (with a warning)
// rather than zero or an overflow: a typo in the console must not turn a pause into none.
template <class T>
T NumberOr(const std::string& key, const services::ConfigValue& value, T fallback, bool truncate) {
    if (value.StringValue().empty()) return fallback;
    auto number = value.NumberValue();
    // Truncating before the range check lets fractions at the edge through: for an int, 18.9
    // becomes 18 and 2147483647.5 becomes 2147483647, while 3000000000 still gives the fallback.
    if (number && truncate) *number = std::trunc(*number);
    if (!number || *number > static_cast<double>(std::numeric_limits<T>::max()) ||
        *number < static_cast<double>(std::numeric_limits<T>::lowest())) {
        engine::Log::Warning("Firebase Remote: value of " + key +
                             " is not a usable number: " + value.StringValue());
        return fallback;
    }
    return static_cast<T>(*number);
}

}  // namespace

// The test is whether initSuccess holds an answer, not whether that answer is true. Once readiness
// has come back false, a callback runs at once with false. A callback answered here is not stored,
// so it does not hear the result of a fetch still under way.
void FirebaseRemoteConfigHelper::CheckAndHandleFetchConfig(FetchCompleteCallback callback) {
    if (!callback) return;
    if (initSuccess) {
        callback(nullptr, InitSuccessValue());
        return;
    }
    onFetchComplete.Add(std::move(callback));
}

bool FirebaseRemoteConfigHelper::InitSuccessValue() {
    // Unknown readiness and failed readiness look the same to the getters: both give the caller's
    // default.
    if (initSuccess.value_or(false)) return true;
    if (!std::exchange(toldNotInitialised, true))
        engine::Log::Info("Firebase Remote: init not success");
    return false;
}

int FirebaseRemoteConfigHelper::GetInt(const std::string& key, int defaultValue) {
    if (!InitSuccessValue()) return defaultValue;
    return NumberOr(key, GetConfig(key), defaultValue, true);
}

float FirebaseRemoteConfigHelper::GetFloat(const std::string& key, float defaultValue) {
    if (!InitSuccessValue()) return defaultValue;
    return NumberOr(key, GetConfig(key), defaultValue, false);
}

// Once initialisation has succeeded the default plays no part here or in GetString; the service's
// own conversion is returned, whereas GetInt and GetFloat still fall back on an empty or unusable
// value.
bool FirebaseRemoteConfigHelper::GetBool(const std::string& key, bool defaultValue) {
    if (!InitSuccessValue()) return defaultValue;
    return GetConfig(key).BooleanValue();
}

std::string FirebaseRemoteConfigHelper::GetString(const std::string& key,
                                                  const std::string& defaultValue) {
    if (!InitSuccessValue()) return defaultValue;
    return GetConfig(key).StringValue();
}

services::ConfigValue FirebaseRemoteConfigHelper::GetConfig(const std::string& key) {
    return GetFirebaseInstance().GetValue(key);
}

services::RemoteConfig& FirebaseRemoteConfigHelper::GetFirebaseInstance() {
    return services::RemoteConfig::DefaultInstance();
}

void FirebaseRemoteConfigHelper::FetchData() {
    if (!FirebaseManager::FirebaseReady()) return;
    FetchDataAsync();
}

void FirebaseRemoteConfigHelper::SetDefaultValues() {
    // Without a placement component the key is still the one the placement reads by default.
    const std::string key = RemoteConfigAdsPlacement::instance
                                ? RemoteConfigAdsPlacement::instance->adsPlacementConfigKey
                                : RemoteConfigAdsPlacement::DEFAULT_CONFIG_KEY;
    GetFirebaseInstance().SetDefaults({{key, ""}});
}

std::chrono::seconds FirebaseRemoteConfigHelper::CacheExpiration() {
    // Settings chosen on the command line also bypass the cache, even in a release build.
    const bool fresh = engine::Application::IsDevelopmentBuild() ||
                       services::RemoteConfig::Settings().chosenOnCommandLine;
    return fresh ? std::chrono::seconds(0) : RELEASE_CACHE_EXPIRATION;
}

void FirebaseRemoteConfigHelper::EndRun() {
    instance = nullptr;
    // Reset to unset rather than false: with false, callbacks of the next run would be answered at
    // once instead of waiting for its readiness.
    initSuccess.reset();
    onFetchComplete.Clear();
    toldNotInitialised = false;
}

void FirebaseRemoteConfigHelper::Awake() {
    // A duplicate does nothing: a second initialisation would fetch a second time.
    if (!engine::ClaimPersistentInstance(instance, *this)) return;
    engine::Ref<FirebaseRemoteConfigHelper> self(this);
    // Called at once when readiness is already known, true or false.
    FirebaseManager::CheckWaitForReady([self](const void* sender, bool isReady) {
        if (self) self->OnFirebaseReady(sender, isReady);
    });
}

void FirebaseRemoteConfigHelper::OnDestroy() {
    // A duplicate that Awake turned away must not wipe the static state the live helper is using.
    if (instance.get() == this) EndRun();
}

void FirebaseRemoteConfigHelper::OnFirebaseReady(const void* /*sender*/, bool isReady) {
    // Set before Init, so the getters read from the service from here on, while the token and the
    // fetch are still pending.
    initSuccess = isReady;
    if (isReady) Init();
}

void FirebaseRemoteConfigHelper::Init() {
    if (!FirebaseManager::FirebaseReady()) {
        OnInstallationToken(std::nullopt);
        return;
    }
    // The answer comes later through the main-thread queue; the Ref lets it find the helper gone
    // and do nothing.
    engine::Ref<FirebaseRemoteConfigHelper> self(this);
    m_tokenRequest = services::Installations::GetTokenAsync(
        engine::Engine::Current().mainThread(), [self](std::optional<std::string> token) {
            if (self) self->OnInstallationToken(std::move(token));
        });
}

// The token serves only the development log. A missing one does not stop the start-up, which
// depends on Firebase readiness alone.
void FirebaseRemoteConfigHelper::OnInstallationToken(std::optional<std::string> token) {
    if (token && engine::Application::IsDevelopmentBuild())
        engine::Log::Detail("Installations token " + *token);
    if (FirebaseManager::FirebaseReady()) {
        engine::Log::Info("Firebase ready: True");
        SetDefaultValues();
        initSuccess = true;
    }
    FetchData();
}

void FirebaseRemoteConfigHelper::FetchDataAsync() {
    // The method is static, but the running fetch is stored in the live helper, so without one
    // there is nowhere to keep it.
    if (!instance) {
        engine::Log::Warning("Firebase Remote: no helper object to fetch with");
        return;
    }
    engine::Log::Info("Fetching data...");
    // Destroying the helper waits for the worker (stopping it), so its answer can only reach
    // a queue that still exists.
    instance->m_fetch = GetFirebaseInstance().FetchAsync(engine::Engine::Current().mainThread(),
                                                         CacheExpiration(), &OnFetched);
}

void FirebaseRemoteConfigHelper::OnFetched(std::optional<services::FirebaseException> error) {
    if (error) {
        HandleFetchError(*error);
        return;
    }
    // Fetched values take effect only on activation, so the listeners are told from its completion
    // and can read the new values. The flag it passes is ignored.
    GetFirebaseInstance().ActivateAsync(engine::Engine::Current().mainThread(), [](bool) {
        try {
            FetchComplete(true);
        } catch (const std::exception& e) {
            // A listener that throws turns the success into a failure report.
            HandleFetchError(e);
        }
    });
}

// Takes both service errors and exceptions thrown by listeners, told apart by the cast. Code 1
// becomes an analytics event only; everything else is recorded as an exception. In the listener
// case the success report has already gone out, so one fetch can report true and then false.
void FirebaseRemoteConfigHelper::HandleFetchError(const std::exception& error) {
    engine::Log::Warning(error.what());
    if (const auto* firebase = dynamic_cast<const services::FirebaseException*>(&error)) {
        const std::string text = "Firebase Error: code " + std::to_string(firebase->ErrorCode()) +
                                 ", " + firebase->what();
        engine::Log::Warning(text);
        if (firebase->ErrorCode() == 1) {
            FirebaseManager::LogEvent(FETCH_ERROR_EVENT, "message", std::string(firebase->what()));
        } else {
            FirebaseManager::LogCrashlytics(text);
            FirebaseManager::LogException(error, true);
        }
    } else {
        FirebaseManager::LogException(error, true);
    }
    try {
        FetchComplete(false);
    } catch (const std::exception& e) {
        // A listener that throws on the failure report too ends the fetch; nothing retries.
        engine::Log::Exception(e);
    }
}

void FirebaseRemoteConfigHelper::FetchComplete(bool taskFinished) {
    if (taskFinished)
        engine::Log::Info("Fetch async done");
    else
        engine::Log::Info(
            "Fetch async failed. Either because Firebase fetch failed or an exception was "
            "thrown in callbacks");
    Report(taskFinished);
}

void FirebaseRemoteConfigHelper::Report(bool success) {
    if (onFetchComplete.HasHandlers()) onFetchComplete.Raise(nullptr, success);
}
