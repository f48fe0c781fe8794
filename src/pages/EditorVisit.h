#pragma once
// What both macro editors keep of a visit: the edit, made when a slot is
// opened and dropped on every way out, and the visit's number, which a
// modal question, dialog or picker checks when it returns: an answer that
// comes after the visit ended (a device change took the pages away
// meanwhile) keeps nothing.
#include <memory>
#include <utility>

namespace pages {

template <class Edit>
class EditorVisit {
public:
    // A new visit with a new edit; whatever the last one held is gone.
    template <class... Args>
    Edit& Begin(Args&&... args) {
        End();
        edit_ = std::make_unique<Edit>(std::forward<Args>(args)...);
        return *edit_;
    }
    // The visit ends: its edit is dropped.
    void End() {
        ++number_;
        edit_.reset();
    }
    bool Open() const { return edit_ != nullptr; }
    // Only while Open().
    Edit& Current() const { return *edit_; }
    // Changes with every Begin and End.
    unsigned Number() const { return number_; }

private:
    std::unique_ptr<Edit> edit_;
    unsigned number_ = 0;
};

}  // namespace pages
