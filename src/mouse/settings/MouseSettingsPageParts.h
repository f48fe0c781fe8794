#pragma once
// What the settings page's topic files build their controls from: white
// Tahoma texts, pictures and dark faces framed in the page's highlight colour.
#include <string>

#include "platform/vcl/Vcl.h"

namespace settingsparts {

constexpr vcl::TColor Highlight = vcl::TColor(0x006CEC);  // RGB(236, 108, 0)

// A transparent white Tahoma label, its type `pixels` high.
vcl::TLabel* NewText(vcl::TWinControl* parent, int x, int y, int w, int h, int pixels = 15,
                     vcl::TTextLayout layout = vcl::tlTop);
vcl::TImage* NewPicture(vcl::TWinControl* parent, int x, int y, int w, int h, bool transparent = true);
// The image's face: filled with back, framed in Highlight, with text (when
// any) centred in bold ink.
void PaintFace(vcl::TImage* image, vcl::TColor back, vcl::TColor ink, const std::string& text);

}  // namespace settingsparts
