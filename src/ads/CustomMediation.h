#pragma once
// The ad networks, by the numbers the remote placement configuration lists.
#include <cstdint>

struct CustomMediation {
    enum class AD_NETWORK : std::int32_t { None = 0, Velmar = 1, FAN = 2, GoogleAdmob = 3 };
};
