#include "pages/CaptionHover.h"

namespace pages {

void LightGreyCaption(vcl::TObject* caption, bool lit) {
    auto* l = static_cast<vcl::TLabel*>(caption);
    l->Font->Color = lit ? vcl::clWhite : vcl::clGray;
    l->Font->Style = lit ? vcl::TFontStyles{vcl::fsBold} : vcl::TFontStyles{};
}

}  // namespace pages
