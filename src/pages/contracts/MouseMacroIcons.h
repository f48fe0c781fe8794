#pragma once
// The mouse macro icons numbered above 100 (the picker's tiles and the user's
// own pictures), which every mouse page draws, and the choice of one of them.
#include <optional>
#include <string>

namespace vcl {
class TBitmap;
class TCanvas;
}  // namespace vcl

class MouseMacroIcons {
public:
    virtual ~MouseMacroIcons() = default;
    // Icon 100 + entry at 90 px or at 65 px; null when there is none.
    virtual const vcl::TBitmap* LargeMacroIcon(int entry) const = 0;
    virtual const vcl::TBitmap* SmallMacroIcon(int entry) const = 0;
    // Icon 100 + entry at 90 px drawn at (0, 0) of canvas.
    virtual void DrawLargeMacroIcon(vcl::TCanvas* canvas, int entry) const = 0;
    virtual void ShowDevicePicture(const std::string& file) = 0;

    struct Choice {
        std::optional<int> entry;  // the chosen icon is 100 + entry; none when nothing was taken
        int left = 0, top = 0;     // where the chooser was left
    };
    // The chooser shown modally at (left, top) until the user takes an icon
    // or leaves.
    virtual Choice ChooseMacroIcon(int left, int top) = 0;
};
