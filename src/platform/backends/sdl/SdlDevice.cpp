/*
 * Provides rumble, link opening and the user's locale through SDL, registering itself as the
 * device platform from construction to destruction. Without a usable haptic device, Vibrate does
 * nothing.
 */
#include "platform/backends/sdl/SdlDevice.h"

#include <SDL.h>

#include "platform/engine/Log.h"

namespace backends {

struct SdlDevice::Impl {
    bool hapticSystem = false;
    SDL_Haptic* haptic = nullptr;
};

SdlDevice::SdlDevice() : m_impl(std::make_unique<Impl>()) {
    m_impl->hapticSystem = SDL_InitSubSystem(SDL_INIT_HAPTIC) == 0;
    if (m_impl->hapticSystem && SDL_NumHaptics() > 0) {
        m_impl->haptic = SDL_HapticOpen(0);
        // A device that cannot rumble is closed again, so a non-null `haptic` means that it is
        // ready for Vibrate.
        if (m_impl->haptic && SDL_HapticRumbleInit(m_impl->haptic) != 0) {
            SDL_HapticClose(m_impl->haptic);
            m_impl->haptic = nullptr;
        }
    }
    device::SetDevicePlatform(this);
}

SdlDevice::~SdlDevice() {
    // Unregistered first, so the platform pointer is gone before the haptic device closes.
    device::SetDevicePlatform(nullptr);
    if (m_impl->haptic) SDL_HapticClose(m_impl->haptic);
    if (m_impl->hapticSystem) SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void SdlDevice::Vibrate(int milliseconds) {
    if (m_impl->haptic)
        SDL_HapticRumblePlay(m_impl->haptic, 0.75f, static_cast<Uint32>(milliseconds));
}

bool SdlDevice::OpenURL(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    engine::Log::Warning("Cannot open " + url + ": " + SDL_GetError());
    return false;
}

std::string SdlDevice::PreferredLocale() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return {};
    std::string locale;
    if (locales[0].language) {
        // "en" with "US" gives "en_US", and "en" alone stays "en". The text is copied before SDL's
        // list is freed.
        locale = locales[0].language;
        if (locales[0].country) locale += std::string("_") + locales[0].country;
    }
    SDL_free(locales);
    return locale;
}

}  // namespace backends
