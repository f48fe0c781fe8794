#pragma once
// The keyboard macro icon picker (page code 11), shown modally by the
// keyboard macro editor's icon button. The page itself is the shared icon
// picker; this unit gives it the keyboard picker's places and names.
//
// The keyboard pages draw macro icons numbered above 100 from entry n - 100
// of ImageList1 (90 px); ImageList2 (65 px) holds the 41 built-in tiles only.
#include "pages/IconPicker.h"

class TKBForm3 : public pages::IconPicker {
public:
    explicit TKBForm3(vcl::TComponent* owner);

    // ---- the controls under their own names ----
    vcl::THoverImage* const Image1103;   // back
    vcl::THoverImage* const Image1105;   // hide to the notification area
    vcl::THoverImage* const Image1106;   // minimise
    vcl::THoverImage* const Image1101;   // logo: WebAddress1
    vcl::THoverImage* const Image1107;   // forum: WebAddress2
    vcl::THoverImage* const Image1108;   // hover only
    vcl::TImage* const Image1104;    // the hidden 90 x 90 picture
    vcl::TImage* const Image1102;    // the keyboard
    vcl::TLabel* const Label2;       // SAVE
    vcl::TLabel* const Label1;       // DELETE ICON
    vcl::TLabel* const Label13;      // IMPORT ICON

    void FormCreate(vcl::TObject* Sender);
    void SlotClick(int k) { IconPicker::SlotClick(k); }        // Image11Click .. Image1100Click
    void SlotDblClick(int k) { IconPicker::SlotDblClick(k); }  // Image11DblClick .. Image1100DblClick
    void Label2Click(vcl::TObject*) { SaveClick(); }
    void Image1103Click(vcl::TObject*) { BackClick(); }
    void Label13Click(vcl::TObject*) { ImportClick(); }
    void Label1Click(vcl::TObject*) { RemoveClick(); }
    void Image1105Click(vcl::TObject*) { HideClick(); }
    void Image1106Click(vcl::TObject*) { MinimiseClick(); }
    void Image1101Click(vcl::TObject*) { LogoClick(); }
    void Image1107Click(vcl::TObject*) { ForumClick(); }

protected:
    vcl::TForm* Opener() const override;
};

extern TKBForm3* KBForm3;
