#pragma once
// The game's languages by their English names, as the language preference stores them.
#include <string>
#include <string_view>

namespace SupportedLanguage {

inline constexpr const char* Vietnamese = "Vietnamese";
inline constexpr const char* English = "English";
inline constexpr const char* Japanese = "Japanese";
inline constexpr const char* Korean = "Korean";
inline constexpr const char* Arabic = "Arabic";
inline constexpr const char* Dutch = "Dutch";
inline constexpr const char* Portuguese = "Portuguese";
inline constexpr const char* French = "French";
inline constexpr const char* German = "German";

// "ja" to "Japanese" for the nine two-letter codes; empty for anything else.
std::string FromCode(std::string_view code);

}  // namespace SupportedLanguage
