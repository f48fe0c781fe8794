/*
 * Turns wheel messages into events and scrolls the list itself only when no handler has taken the
 * turn.
 */
#include "controls/SliderListBox.h"

namespace vcl {

TSliderListBox::TSliderListBox(TComponent* owner) : TListBox(owner) {
    OnMouseWheel = [](TObject*, TShiftState, int, TPoint, bool&) {};
    OnMouseWheelUp = [](TObject*, TShiftState, TPoint, bool&) {};
    OnMouseWheelDown = [](TObject*, TShiftState, TPoint, bool&) {};
}

void TSliderListBox::CreateParams(TCreateParams& params) {
    TListBox::CreateParams(params);
    // Cleared after the base class has filled in the style, so that it cannot set the bit again.
    params.Style &= ~WS_VSCROLL;
}

void TSliderListBox::WndProc(TMessage& m) {
    if (m.Msg != WM_MOUSEWHEEL) {
        TListBox::WndProc(m);
        return;
    }
    bool handled = false;
    TShiftState shift = 0;
    TPoint mousePos{int(LOWORD(uintptr_t(m.LParam))), int(HIWORD(uintptr_t(m.LParam)))};
    // The turn is the signed high word, so the whole 32-bit value has its sign: 0xFF880000 is
    // negative.
    if (int32_t(uint32_t(m.WParam)) > 0) {
        if (OnMouseWheelUp) OnMouseWheelUp(this, shift, mousePos, handled);
    } else {
        if (OnMouseWheelDown) OnMouseWheelDown(this, shift, mousePos, handled);
    }
    if (OnMouseWheel) OnMouseWheel(this, shift, int(HIWORD(m.WParam)), mousePos, handled);
    wheelConsumed_ = handled || DefaultWheel(m);
}

}  // namespace vcl
