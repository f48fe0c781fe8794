#pragma once
// The keyboard macro icons above 100, as the keyboard icon picker holds
// them: icon number n is entry n - 100 of either list.
namespace vcl {
class TBitmap;
}

class KeyboardMacroIcons {
public:
    // The 65-pixel picture of entry `index`, or null.
    virtual const vcl::TBitmap* SmallMacroIcon(int index) const = 0;
    // The 90-pixel picture of entry `index`, or null.
    virtual const vcl::TBitmap* LargeMacroIcon(int index) const = 0;

protected:
    ~KeyboardMacroIcons() = default;
};
