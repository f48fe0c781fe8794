#include "shell/PageRegistry.h"

namespace shell {

void PageRegistry::Clear() {
    offered_.clear();
    makers_.clear();
}

void PageRegistry::MakeFor(const std::type_index& key) {
    auto it = makers_.find(key);
    if (it == makers_.end()) return;
    // A maker can make pages that find each other while they are made; a
    // copy keeps it alive if one of them provides again.
    const std::function<void()> make = it->second;
    make();
}

PageRegistry& Pages() {
    // Never destroyed: pages still withdraw while the program ends.
    static PageRegistry* registry = new PageRegistry;
    return *registry;
}

}  // namespace shell
