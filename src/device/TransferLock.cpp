#include "device/TransferLock.h"

namespace device {

std::recursive_mutex& TransferLock() {
    static std::recursive_mutex lock;  // never destroyed before the program ends
    return lock;
}

}  // namespace device
