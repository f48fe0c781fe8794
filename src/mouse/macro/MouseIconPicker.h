#pragma once
// The mouse macro icon picker, shown modally by the mouse macro editor's icon
// button: a 10 x 10 grid of icons, the built-in tiles and the user's own
// pictures, from which SAVE or a double click takes the macro's icon. The
// page itself is the shared icon picker (pages::IconPicker); this file gives
// it the mouse picker's places, its file filter and the editor it returns to.
//
// Its two icon lists are where every mouse page draws macro icons numbered
// above 100 from (MouseMacroIcons): entry n - 100 of LargeIcons (90 px) or
// SmallIcons (65 px), the user's own pictures included in both.
#include "pages/IconPicker.h"
#include "pages/contracts/MouseMacroIcons.h"

class TMouseIconPicker : public pages::IconPicker, public MouseMacroIcons {
public:
    explicit TMouseIconPicker(vcl::TComponent* owner);
    ~TMouseIconPicker() override;

    void LogoClick() override;
    void ForumClick() override;

    // The editor is hidden under its icon picker: it takes its own back once
    // the picker has closed.
    void GoBack(vcl::TObject* sender) override;

    void FormCreate(vcl::TObject* Sender);
    void InvertSlotPicture(vcl::TImage* slot) { InvertSlot(slot); }

    // ---- MouseMacroIcons ----
    const vcl::TBitmap* LargeMacroIcon(int entry) const override { return LargeIcons->Image(entry); }
    const vcl::TBitmap* SmallMacroIcon(int entry) const override { return SmallIcons->Image(entry); }
    void DrawLargeMacroIcon(vcl::TCanvas* canvas, int entry) const override { LargeIcons->Draw(canvas, 0, 0, entry); }
    void ShowDevicePicture(const std::string& file) override;
    Choice ChooseMacroIcon(int left, int top) override;

protected:
    vcl::TForm* Opener() const override;
};

extern TMouseIconPicker* MouseIconPicker;
