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

// Every made page of `numbers` takes its way out, in that order (on screen
// or not); true when one of them was on screen.
template <size_t N>
bool LeaveShownPages(const int (&numbers)[N]) {
    bool shown = false;
    for (int number : numbers) {
        pages::ShownPage* page = ShownPages().Made(number);
        if (!page) continue;
        vcl::TForm* form = FormOf(page);
        shown = shown || (form && form->Visible);
        page->Leave();
        if (form && form->Visible) form->Hide();
    }
    return shown;
}

}  // namespace shell
