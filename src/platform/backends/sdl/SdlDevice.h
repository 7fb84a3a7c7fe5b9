#pragma once
// The device services through SDL: haptic rumble where a haptic device exists, links opened by
// the desktop (SDL_OpenURL), the locale SDL reports. Installed for its lifetime.
#include <memory>

#include "platform/device/Device.h"

namespace backends {

class SdlDevice final : public device::DevicePlatform {
public:
    SdlDevice();
    ~SdlDevice() override;
    SdlDevice(const SdlDevice&) = delete;
    SdlDevice& operator=(const SdlDevice&) = delete;

    void Vibrate(int milliseconds) override;
    bool OpenURL(const std::string& url) override;
    std::string PreferredLocale() override;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

}  // namespace backends
