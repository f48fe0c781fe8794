/*
 * Ends mouse enter and leave messages here, handler or not, and leaves the rest to
 * TImage::Dispatch.
 */
#include "controls/Image1.h"

namespace vcl {

void TImage1::Dispatch(TMessage& message) {
    if (message.Msg == CM_MOUSEENTER) {
        if (OnMouseEnter) OnMouseEnter(this);
        return;
    }
    if (message.Msg == CM_MOUSELEAVE) {
        if (OnMouseLeave) OnMouseLeave(this);
        return;
    }
    TImage::Dispatch(message);
}

}  // namespace vcl
