/*
 * Sets a label's pointer look directly on its font, and resets whole groups at once.
 */
#include "pages/CaptionHover.h"

namespace pages {

void LightGreyCaption(vcl::TObject* caption, bool lit) {
    auto* l = static_cast<vcl::TLabel*>(caption);
    l->Font->Color = lit ? vcl::clWhite : vcl::clGray;
    l->Font->Style = lit ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
}

void ShowPlainCaptions(std::initializer_list<vcl::TLabel*> grey, std::initializer_list<vcl::TLabel*> bold) {
    for (vcl::TLabel* caption : grey) LightGreyCaption(caption, false);
    // These lose only the bold; their colour is left as it is.
    for (vcl::TLabel* caption : bold) caption->Font->Style = 0;
}

}  // namespace pages
