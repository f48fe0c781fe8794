#pragma once
// The grey captions of the pages (tabs, bottom-bar commands) light up white
// and bold under the pointer and go back to plain grey when it leaves.
#include <initializer_list>

#include "platform/vcl/Vcl.h"

namespace pages {

// Sender is the caption (a TLabel) the pointer entered (lit) or left.
void LightGreyCaption(vcl::TObject* caption, bool lit);

// The captions as under no pointer: the grey ones plain grey, the ones that
// turn bold under the pointer plain. For a page shown again, which may have
// been left while the pointer was over one of them.
void ShowPlainCaptions(std::initializer_list<vcl::TLabel*> grey, std::initializer_list<vcl::TLabel*> bold);

}  // namespace pages
