#pragma once
// Where the pages meet. A page offers what others may ask of it under a small
// interface of its own (src/pages/contracts), and finds another page's
// interface here instead of naming that page. The program is put together in
// src/app: it tells the registry how to make the pages of a device family, so
// a page is made the first time something asks for it, and neither the shell
// nor any page names another page's class.
#include <functional>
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
    // What makes the page that answers for Contract, run on the first Find;
    // the page it makes offers itself.
    template <class Contract>
    void Provide(std::function<void()> make) {
        makers_[std::type_index(typeid(Contract))] = std::move(make);
    }
    // The page answering for Contract, made now if it was not yet; null when
    // nothing provides it.
    template <class Contract>
    Contract* Find() {
        const std::type_index key(typeid(Contract));
        if (!offered_.count(key)) MakeFor(key);
        return Made<Contract>();
    }
    // The page answering for Contract if it was made, else null: for callers
    // that only tell an existing page something.
    template <class Contract>
    Contract* Made() const {
        auto it = offered_.find(std::type_index(typeid(Contract)));
        return it == offered_.end() ? nullptr : static_cast<Contract*>(it->second);
    }
    // Forgets every offer and maker (the end of the program, and tests).
    void Clear();

private:
    void MakeFor(const std::type_index& key);

    std::unordered_map<std::type_index, void*> offered_;
    std::unordered_map<std::type_index, std::function<void()>> makers_;
};

// The program's one registry.
PageRegistry& Pages();

}  // namespace shell
