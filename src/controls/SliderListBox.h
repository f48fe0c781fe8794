#pragma once
// TSliderListBox: a list box that never shows a vertical scroll bar of its own
// (pages pair it with a TBitmapSlider) and turns each wheel message into
// wheel events. For a turn away from the user OnMouseWheelUp fires, for a
// turn towards the user OnMouseWheelDown; then OnMouseWheel with
// WheelDelta = the high word of the message taken unsigned (65416 for a
// notch towards the user, not -120). All three events always hold a handler
// (empty ones from the constructor). When no handler sets Handled, the list
// scrolls as any list box does.
#include "platform/vcl/Vcl.h"

namespace vcl {

class TSliderListBox : public TListBox {
public:
    explicit TSliderListBox(TComponent* owner);
    void WndProc(TMessage& message) override;

protected:
    void CreateParams(TCreateParams& params) override;
};

}  // namespace vcl
