#pragma once
// The keyboard macro editor's icon picker, shown modally from the editor's
// icon button. The page is the shared icon picker (pages::IconPicker); this
// file gives it the keyboard picker's places, its file filter, its picture
// and the editor it returns to (the page answering KeyboardMacroEditorOpening).
//
// The keyboard pages draw a macro icon numbered above 100 from entry
// n - 100 of LargeIcons (90 px); SmallIcons (65 px) holds the 41 built-in
// tiles only.
#include "pages/IconPicker.h"
#include "pages/contracts/KeyboardIconChoosing.h"
#include "pages/contracts/KeyboardMacroIcons.h"

class TKeyboardIconPicker : public pages::IconPicker, public KeyboardMacroIcons, public KeyboardIconChoosing {
public:
    explicit TKeyboardIconPicker(vcl::TComponent* owner);
    ~TKeyboardIconPicker() override;

    void LogoClick() override;
    void ForumClick() override;
    const vcl::TBitmap* SmallMacroIcon(int index) const override;
    const vcl::TBitmap* LargeMacroIcon(int index) const override;
    KeyboardIconChoice ChooseKeyboardIcon(int left, int top) override;
    void DrawKeyboardIcon(vcl::TCanvas* canvas, int x, int y, int icon) override;

    void FormCreate(vcl::TObject* Sender);

protected:
    vcl::TForm* Opener() const override;
};

extern TKeyboardIconPicker* KeyboardIconPicker;
