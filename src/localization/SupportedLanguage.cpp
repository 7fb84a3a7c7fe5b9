/*
 * Maps a two-letter locale code to a stored language name through the device's locale table; other
 * lengths never reach that table.
 */
#include "localization/SupportedLanguage.h"

#include "platform/device/Device.h"

namespace SupportedLanguage {

std::string FromCode(std::string_view code) {
    if (code.size() != 2) return {};
    const device::SystemLanguage language = device::LanguageFromLocale(std::string(code));
    return language == device::SystemLanguage::Unknown ? std::string() : device::ToString(language);
}

}  // namespace SupportedLanguage
