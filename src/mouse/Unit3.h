#pragma once
// The mouse macro icon picker (page code 3), shown modally by the mouse
// macro editor's icon button. The page itself is the shared icon picker;
// this unit gives it the mouse picker's places and names.
//
// Its two image lists are where every mouse page draws macro icons numbered
// above 100 from: entry n - 100 of ImageList1 (90 px) or ImageList2 (65 px),
// custom pictures included in both.
#include "pages/IconPicker.h"

class TForm3 : public pages::IconPicker {
public:
    explicit TForm3(vcl::TComponent* owner);

    // ---- the controls under their own names ----
    vcl::THoverImage* const Image1103;   // back
    vcl::THoverImage* const Image1104;   // minimise
    vcl::THoverImage* const Image1105;   // close to the notification area
    vcl::THoverImage* const Image1101;   // logo: WebAddress1
    vcl::THoverImage* const Image1107;   // forum: WebAddress2
    vcl::THoverImage* const Image1108;   // hover only
    vcl::TImage* const Image1106;    // the hidden 90 x 90 picture
    vcl::TImage* const Image1102;    // the mouse, filled by the button page
    vcl::TLabel* const Label2;       // SAVE
    vcl::TLabel* const Label14;      // DELETE ICON
    vcl::TLabel* const Label1;       // IMPORT ICON

    void FormCreate(vcl::TObject* Sender);
    void SlotClick(int k) { IconPicker::SlotClick(k); }        // Image11Click .. Image1100Click
    void SlotDblClick(int k) { IconPicker::SlotDblClick(k); }  // Image11DblClick .. Image1100DblClick
    void Label2Click(vcl::TObject*) { SaveClick(); }
    void Image1103Click(vcl::TObject*) { BackClick(); }
    void Label1Click(vcl::TObject*) { ImportClick(); }
    void Label14Click(vcl::TObject*) { RemoveClick(); }
    void Image1104Click(vcl::TObject*) { MinimiseClick(); }
    void Image1105Click(vcl::TObject*) { HideClick(); }
    void Image1101Click(vcl::TObject*) { LogoClick(); }
    void Image1107Click(vcl::TObject*) { ForumClick(); }
    void InvertSlotPicture(vcl::TImage* slot) { InvertSlot(slot); }

protected:
    vcl::TForm* Opener() const override;
};

extern TForm3* Form3;
