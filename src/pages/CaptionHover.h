#pragma once
// The grey captions of the pages (tabs, bottom-bar commands) light up white
// and bold under the pointer and go back to plain grey when it leaves.
#include "platform/vcl/Vcl.h"

namespace pages {

// Sender is the caption (a TLabel) the pointer entered (lit) or left.
void LightGreyCaption(vcl::TObject* caption, bool lit);

}  // namespace pages
