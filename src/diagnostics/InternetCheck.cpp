/*
 * Tells whether the device has a network, and whether a remote setting makes that matter.
 */
#include "diagnostics/InternetCheck.h"

#include "ads/FirebaseRemoteConfigHelper.h"
#include "data/Const.h"
#include "platform/device/Reachability.h"

namespace InternetCheck {

bool InternetReachable() {
    return device::InternetReachability() != device::NetworkReachability::NotReachable;
}

bool InternetReachableOptional() {
    // With the setting off, the device's network state is not looked at.
    if (!FirebaseRemoteConfigHelper::GetBool(Const::RMCF_REQUIRE_INTERNET, false)) return true;
    return InternetReachable();
}

}  // namespace InternetCheck
