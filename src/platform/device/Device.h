#pragma once
// The phone's small services: vibration, opening links, the system language. The backend
// installs what the platform offers; without it each call still logs what it would do.
#include <string>

namespace device {

// The game's languages, and Unknown for any other.
enum class SystemLanguage {
    Unknown,
    Vietnamese,
    English,
    Japanese,
    Korean,
    Arabic,
    Dutch,
    Portuguese,
    French,
    German
};

class DevicePlatform {
public:
    virtual ~DevicePlatform() = default;
    virtual void Vibrate(int milliseconds) = 0;
    // False when nothing could open it.
    virtual bool OpenURL(const std::string& url) = 0;
    // Like "vi_VN" or "en"; empty when unknown.
    virtual std::string PreferredLocale() = 0;
};

// Null restores the default (logs only; the locale from the environment).
void SetDevicePlatform(DevicePlatform* platform);

inline constexpr int DEFAULT_VIBRATION_MS = 400;
// Logs "Vibrate (N ms)", then rumbles where there is a haptic device.
void Vibrate(int milliseconds = DEFAULT_VIBRATION_MS);
// Opens web, mail and store links (http, https, mailto, market); other schemes and malformed
// addresses are refused with an error line, so a bad configuration value cannot start anything
// else on the machine.
bool OpenURL(const std::string& url);
bool IsOpenableUrl(const std::string& url);

// The desktop's locale from LANGUAGE, LC_ALL, LC_MESSAGES or LANG (the first that names one),
// else the platform's preferred locale; empty when neither says.
std::string SystemLocale();
SystemLanguage GetSystemLanguage();
// "vi_VN", "pt-BR", "en" ... to a language; Unknown for others or malformed text.
SystemLanguage LanguageFromLocale(const std::string& locale);
const char* ToString(SystemLanguage language);

}  // namespace device
