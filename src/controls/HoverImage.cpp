/*
 * Answers mouse enter and leave itself, even with no handler set, and passes other messages to
 * TImage::Dispatch.
 */
#include "controls/HoverImage.h"

namespace vcl {

void THoverImage::Dispatch(TMessage& message) {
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
