#pragma once
// Where the pages meet. A page offers what others may ask of it under a small
// interface of its own (src/pages/contracts), and finds another page's
// interface here instead of naming that page, so no page names another's
// class. The pages themselves are made family by family through the shell's
// list of shown pages (ShownPages.h), filled where the program is put
// together, in src/app.
#include <typeindex>
#include <unordered_map>

namespace shell {

class PageRegistry {
public:
    // `page` answers for Contract until it is withdrawn.
    template <class Contract>
    void Offer(Contract* page) {
        offered_[std::type_index(typeid(Contract))] = page;
    }
    // Forgets `page` if it still answers for Contract (a page being deleted).
    template <class Contract>
    void Withdraw(Contract* page) {
        auto it = offered_.find(std::type_index(typeid(Contract)));
        if (it != offered_.end() && it->second == page) offered_.erase(it);
    }
    // The page answering for Contract, or null when none was made.
    template <class Contract>
    Contract* Made() const {
        auto it = offered_.find(std::type_index(typeid(Contract)));
        return it == offered_.end() ? nullptr : static_cast<Contract*>(it->second);
    }
private:
    std::unordered_map<std::type_index, void*> offered_;
};

// The program's one registry.
PageRegistry& Pages();

}  // namespace shell
