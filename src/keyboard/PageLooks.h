#pragma once
// Looks both flash keyboard pages share: their skin pictures, pictures drawn
// in code, the places of their tabs, and the title-bar pictures that change
// under the pointer.
#include <initializer_list>
#include <string>

#include "platform/vcl/Vcl.h"

class QImage;

namespace kbpages {

// The tabs PROFILES, MACRO and SETTINGS stand at the same places on both
// pages, SETTINGS clear of the window's right edge also in bold.
constexpr int ProfilesTabLeft = 425;
constexpr int MacroTabLeft = 510;
constexpr int SettingsTabLeft = 575;

// ExeDir + "Device\" + name.
std::string DevicePicture(const std::string& name);
// Gives a picture control a picture drawn in code.
void SetPicture(vcl::TImage* image, const QImage& picture);

// A title-bar picture and the name of its pair without the "1"/"2" and
// extension, e.g. "TOP-ICON-home-".
struct HoverPicture {
    const vcl::TObject* control;
    const char* prefix;
};
// Loads the "-2" picture (pointer over) or the "-1" picture of the sender;
// false when the sender is none of the pictures.
bool SwapHoverPicture(std::initializer_list<HoverPicture> pictures, vcl::TObject* sender, bool over);

}  // namespace kbpages
