// The key page: the function and macro picker.
#include "keyboard/Unit9.h"
#include "pages/Pages.h"

void TKBForm1::Image191Click(vcl::TObject*) {
    if (!Panel2->Visible) return;
    Panel2->Visible = false;
}
