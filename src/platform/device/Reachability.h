#pragma once
// Whether the network can be reached, as the operating system reports it: an interface that is
// up and has an address other than loopback. `--offline` forces NotReachable.
namespace device {

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork
};

NetworkReachability InternetReachability();
void SetForcedOffline(bool offline);
bool forcedOffline();

}  // namespace device
