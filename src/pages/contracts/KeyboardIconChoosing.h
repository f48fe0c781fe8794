#pragma once
// The keyboard macro editor's icon picker: chooses one of the custom icons
// (number 101..200 on the keyboards) and draws it.
namespace vcl {
class TCanvas;
}

struct KeyboardIconChoice {
    bool Chosen = false;  // a filled slot was chosen with SAVE
    int Icon = 0;         // then its icon number
    int Left = 0, Top = 0;  // where the picker was when it closed
};

class KeyboardIconChoosing {
public:
    virtual ~KeyboardIconChoosing() = default;
    // Shows the picker modally at (left, top).
    virtual KeyboardIconChoice ChooseKeyboardIcon(int left, int top) = 0;
    // Draws icon 101..200 at 90 pixels.
    virtual void DrawKeyboardIcon(vcl::TCanvas* canvas, int x, int y, int icon) = 0;
};
