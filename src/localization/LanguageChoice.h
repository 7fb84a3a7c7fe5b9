#pragma once
// The player's language, shared by both text stores: the stored choice, else the device's
// language (stored at once, so the first store asked decides for both), else English. A run
// may be told a language ahead of the stored one (--language), which is never stored.
// Main thread only.
#include <string>

namespace LanguageChoice {

inline constexpr const char* PREF_LANGUAGE = "PP_KEY_LANGUAGE";

std::string Current();
// Stores the choice and writes the preferences to disk at once; ends a run's override, so the
// player's own choice shows from then on.
void Set(const std::string& language);
// The device's language when the game has it, else English.
std::string FromSystem();

// Empty: no override.
void OverrideForRun(const std::string& language);
const std::string& RunOverride();

}  // namespace LanguageChoice
