#pragma once
// Whether the holtek keyboard's profiles changed since its page last drew
// its profile tabs: set when home opens the page and when the page's
// settings change them.
#include "pages/contracts/PageRegistry.h"

namespace shell {

class HoltekProfilesMark {
public:
    virtual ~HoltekProfilesMark() = default;
    virtual bool HoltekProfilesMarked() const = 0;
    virtual void MarkHoltekProfiles(bool changed) = 0;
};

// The mark, or null before the home page is made.
inline HoltekProfilesMark* HoltekProfiles() { return Pages().Made<HoltekProfilesMark>(); }

}  // namespace shell
