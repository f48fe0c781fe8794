// The keyboard macro editor's recording and single-event capture.
#include "keyboard/Unit10.h"

// A double click on a mouse-button release row arms its capture 300 ms
// later, so the click's own release is not taken for it.
void TKBForm2::Timer1Timer(vcl::TObject*) {
    Timer1->Enabled = false;
    CaptureMode = 3;
    ReplaceSelected = true;
}
