#pragma once
// The shown pages as windows: every page the shell shows is a form.
#include "pages/contracts/ShownPage.h"
#include "platform/vcl/Vcl.h"

namespace shell {

inline vcl::TForm* FormOf(pages::ShownPage* page) { return dynamic_cast<vcl::TForm*>(page); }

// The page of `number` if it is made and on screen, else null.
inline pages::ShownPage* OnScreen(int number) {
    pages::ShownPage* page = ShownPages().Made(number);
    vcl::TForm* form = FormOf(page);
    return form && form->Visible ? page : nullptr;
}

// Hides the made pages of `numbers` that are on screen, in that order; true
// when one was.
template <size_t N>
bool HideShownPages(const int (&numbers)[N]) {
    bool hidden = false;
    for (int number : numbers) {
        if (pages::ShownPage* page = OnScreen(number)) {
            FormOf(page)->Hide();
            hidden = true;
        }
    }
    return hidden;
}

}  // namespace shell
