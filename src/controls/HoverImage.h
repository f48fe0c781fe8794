#pragma once
// THoverImage: the skinned picture button of every page. It reports the mouse
// entering and leaving it, so pages swap a "-1" picture for a "-2" picture
// (or recolour a caption) in OnMouseEnter / OnMouseLeave. The two
// notifications stop here: the parent is not told.
#include "platform/vcl/Vcl.h"

namespace vcl {

class THoverImage : public TImage {
public:
    explicit THoverImage(TComponent* owner) : TImage(owner) {}
    // OnMouseEnter and OnMouseLeave are the inherited event fields.
    void Dispatch(TMessage& message) override;
};

}  // namespace vcl
