#pragma once

namespace gemo {

// The connection state the update check starts from: 1 online, -1 a network
// is up but does not reach the internet, 0 none or unknown.
int probeInternetConnection();

}  // namespace gemo
