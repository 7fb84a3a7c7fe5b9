/*
 * Resolves the language at every call, from the run's override, then the preferences, then the
 * device; the override is the only state held here.
 */
#include "localization/LanguageChoice.h"

#include "localization/SupportedLanguage.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"

namespace LanguageChoice {
namespace {

std::string g_runOverride;

}  // namespace

std::string Current() {
    if (!g_runOverride.empty()) return g_runOverride;
    // An empty stored value counts as no choice, so after Set("") the next call asks the device
    // again and stores its answer.
    if (std::string stored = engine::Prefs().GetString(PREF_LANGUAGE, ""); !stored.empty())
        return stored;
    std::string language = FromSystem();
    engine::Prefs().SetString(PREF_LANGUAGE, language);
    engine::Prefs().Save();
    return language;
}

void Set(const std::string& language) {
    g_runOverride.clear();
    engine::Prefs().SetString(PREF_LANGUAGE, language);
    engine::Prefs().Save();
}

std::string FromSystem() {
    const device::SystemLanguage language = device::GetSystemLanguage();
    // Only Unknown is replaced by English; other values go on under their ToString name, which the
    // text stores compare exactly.
    return language == device::SystemLanguage::Unknown ? SupportedLanguage::English
                                                       : device::ToString(language);
}

void OverrideForRun(const std::string& language) {
    g_runOverride = language;
}

const std::string& RunOverride() {
    return g_runOverride;
}

}  // namespace LanguageChoice
