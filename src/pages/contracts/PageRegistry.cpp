#include "pages/contracts/PageRegistry.h"

namespace shell {

PageRegistry& Pages() {
    // Never destroyed: pages still withdraw while the program ends.
    static PageRegistry* registry = new PageRegistry;
    return *registry;
}

}  // namespace shell
