#pragma once
// TImage1: the skinned picture button of every page. It reports the mouse
// entering and leaving it, so pages swap a "-1" picture for a "-2" picture
// (or recolour a caption) in OnMouseEnter / OnMouseLeave. The two
// notifications stop here: the parent is not told.
#include "platform/vcl/Vcl.h"

namespace vcl {

class TImage1 : public TImage {
public:
    explicit TImage1(TComponent* owner) : TImage(owner) {}
    // OnMouseEnter and OnMouseLeave are the inherited event fields.
    void Dispatch(TMessage& message) override;
};

}  // namespace vcl
