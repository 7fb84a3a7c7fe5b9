#pragma once
// Whether play may go on the network.
namespace InternetCheck {

// True unless the device reports the network as not reachable.
bool InternetReachable();
// True unless the remote setting "require_internet" asks for a network and there is none.
bool InternetReachableOptional();

}  // namespace InternetCheck
