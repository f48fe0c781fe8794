#pragma once
#include <mutex>

namespace device {

// The one process-wide lock held for every mouse report exchange. It is
// re-entrant: the enumeration and the store-settings request hold it while
// the transport takes it again.
std::recursive_mutex& TransferLock();

}  // namespace device
