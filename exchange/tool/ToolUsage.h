#pragma once

namespace gemo::tool {

// The usage of every gemo2-tool command. Asked for (--help) it goes to stdout
// and the status is 0; after a wrong command line it goes to stderr and the
// status is 2.
int printUsage(bool asked = false);

}  // namespace gemo::tool
