/*
 * Keeps two maps by page number, one of live pages and one of the functions that make them. A
 * lookup runs the maker when no page is registered, then reads the live map again, because the
 * page registers itself while being built.
 */
#include "pages/contracts/ShownPages.h"

namespace shell {

void ShownPageRegistry::Offer(int number, pages::ShownPage* page) { offered_[number] = page; }

// Searches by pointer, so a page whose number a newer page has taken over removes nothing.
void ShownPageRegistry::Withdraw(pages::ShownPage* page) {
    for (auto it = offered_.begin(); it != offered_.end(); ++it) {
        if (it->second == page) {
            offered_.erase(it);
            return;
        }
    }
}

void ShownPageRegistry::Provide(int number, std::function<void()> make) { makers_[number] = std::move(make); }

pages::ShownPage* ShownPageRegistry::Find(int number) {
    if (!offered_.count(number)) {
        auto maker = makers_.find(number);
        if (maker != makers_.end() && maker->second) {
            // The maker may provide again while it runs: it runs from a copy.
            const std::function<void()> make = maker->second;
            make();
        }
    }
    // Still null if the maker offered nothing under this number.
    return Made(number);
}

pages::ShownPage* ShownPageRegistry::Made(int number) const {
    auto it = offered_.find(number);
    return it == offered_.end() ? nullptr : it->second;
}

std::vector<pages::ShownPage*> ShownPageRegistry::AllMade() const {
    std::vector<pages::ShownPage*> made;
    for (const auto& [number, page] : offered_) made.push_back(page);
    return made;
}

// Drops the pointers only; the pages are not deleted.
void ShownPageRegistry::Clear() {
    offered_.clear();
    makers_.clear();
}

ShownPageRegistry& ShownPages() {
    // Never destroyed: pages still withdraw while the program ends.
    static ShownPageRegistry* registry = new ShownPageRegistry;
    return *registry;
}

}  // namespace shell
