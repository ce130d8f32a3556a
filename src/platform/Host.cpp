// The one host of the run.
#include "platform/Host.h"

namespace tolvi {

namespace {
Host* current = nullptr;
}

Host& TheHost() { return *current; }
void SetHost(Host* host) { current = host; }

}  // namespace tolvi
