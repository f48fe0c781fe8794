/*
 * Forwards picture lookups to the shared helpers and swaps a control's image as the pointer enters
 * or leaves.
 */
#include "keyboard/PageLooks.h"

#include <QImage>

#include "controls/PagePictures.h"

namespace kbpages {

std::string DevicePicture(const std::string& name) { return platform::DevicePicture(name); }

void SetPicture(vcl::TImage* image, const QImage& picture) { controls::SetPicture(image, picture); }

bool SwapHoverPicture(std::initializer_list<HoverPicture> pictures, vcl::TObject* sender, bool over) {
    for (const HoverPicture& p : pictures) {
        // Controls are matched by identity, and the cast below relies on listed controls being
        // images. An unlisted sender changes nothing and yields false.
        if (p.control != sender) continue;
        static_cast<vcl::TImage*>(sender)->Picture->LoadFromFile(DevicePicture(std::string(p.prefix) +
                                                                               (over ? "2.png" : "1.png")));
        return true;
    }
    return false;
}

}  // namespace kbpages
