/*
 * Passes vibration, links and the locale question to the installed DevicePlatform, after checking
 * or limiting the input. The pointer set by SetDevicePlatform is shared by all of these calls, and
 * each copes with it being null. Language detection is a chain: the environment or the platform
 * gives a locale string, whose leading letters are then looked up in a table.
 */
#include "platform/device/Device.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "platform/engine/Log.h"

namespace device {
namespace {

// gettext's order: LANGUAGE (a list such as "fr:en", its first entry), then LC_ALL,
// LC_MESSAGES and LANG; "C" and "POSIX" name no language.
std::string LocaleFromEnvironment() {
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(name);
        if (!v) continue;
        std::string value(v);
        // A list that starts with a colon, such as ":en", leaves an empty first entry, and the
        // search moves on to LC_ALL.
        if (std::string(name) == "LANGUAGE") value = value.substr(0, value.find(':'));
        if (!value.empty() && value != "C" && value != "POSIX") return value;
    }
    return {};
}

// Not owned: whoever installs a platform must keep it alive until it is replaced or set to null.
DevicePlatform* g_platform = nullptr;

}  // namespace

void SetDevicePlatform(DevicePlatform* platform) {
    g_platform = platform;
}

void Vibrate(int milliseconds) {
    // Limited before logging, so the log shows the length the platform gets: 0 becomes 1 and 9000
    // becomes 5000.
    milliseconds = std::clamp(milliseconds, 1, 5000);
    engine::Log::Info("Vibrate (" + std::to_string(milliseconds) + " ms)");
    if (g_platform) g_platform->Vibrate(milliseconds);
}

// Accepts a listed scheme in upper or lower case, followed by at least one character and with no
// control characters anywhere. The rest of the address is not parsed.
bool IsOpenableUrl(const std::string& url) {
    const auto colon = url.find(':');
    if (colon == std::string::npos || colon == 0) return false;
    std::string scheme = url.substr(0, colon);
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold for non-ASCII bytes.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (scheme != "http" && scheme != "https" && scheme != "mailto" && scheme != "market")
        return false;
    // Refuses a bare scheme: "mailto:" has size 7 and its colon at 6.
    if (url.size() == colon + 1) return false;
    return std::none_of(url.begin(), url.end(),
                        [](unsigned char c) { return c < 0x20 || c == 0x7F; });
}

bool OpenURL(const std::string& url) {
    if (!IsOpenableUrl(url)) {
        engine::Log::Error("Refusing to open the address " + url);
        return false;
    }
    engine::Log::Info("Open URL: " + url);
    // With no platform installed the address is logged and the caller is told that nothing opened.
    return g_platform ? g_platform->OpenURL(url) : false;
}

std::string SystemLocale() {
    // A desktop says its language through the environment; a phone through its platform.
    std::string locale = LocaleFromEnvironment();
    // The platform is asked only when the environment names no locale, so a user's variables win
    // over it.
    if (locale.empty() && g_platform) locale = g_platform->PreferredLocale();
    return locale;
}

SystemLanguage LanguageFromLocale(const std::string& locale) {
    std::string code;
    for (char c : locale) {
        // Stops at the first character that is not a letter, so "EN_us.UTF-8" yields "en" and an
        // empty string yields an empty code.
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    static const std::pair<const char*, SystemLanguage> CODES[] = {
        {"vi", SystemLanguage::Vietnamese}, {"en", SystemLanguage::English},
        {"ja", SystemLanguage::Japanese},   {"ko", SystemLanguage::Korean},
        {"ar", SystemLanguage::Arabic},     {"nl", SystemLanguage::Dutch},
        {"pt", SystemLanguage::Portuguese}, {"fr", SystemLanguage::French},
        {"de", SystemLanguage::German},
    };
    // The whole code must match: "eng" is not taken for "en" and ends as Unknown.
    for (const auto& [c, language] : CODES)
        if (code == c) return language;
    return SystemLanguage::Unknown;
}

SystemLanguage GetSystemLanguage() {
    return LanguageFromLocale(SystemLocale());
}

const char* ToString(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Vietnamese:
            return "Vietnamese";
        case SystemLanguage::English:
            return "English";
        case SystemLanguage::Japanese:
            return "Japanese";
        case SystemLanguage::Korean:
            return "Korean";
        case SystemLanguage::Arabic:
            return "Arabic";
        case SystemLanguage::Dutch:
            return "Dutch";
        case SystemLanguage::Portuguese:
            return "Portuguese";
        case SystemLanguage::French:
            return "French";
        case SystemLanguage::German:
            return "German";
        case SystemLanguage::Unknown:
            break;
    }
    return "Unknown";
}

}  // namespace device
