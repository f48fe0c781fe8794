#pragma once
// The mouse macro icon picker: a borderless page with a 10 x 10 grid of icon
// slots from which the mouse macro editor chooses the icon of its macro.
// Slots 1..40 show the built-in tiles, slots 41..100 the user's own pictures,
// which IMPORT ICON and DELETE ICON replace. The editor shows the page
// modally: SAVE and a double click close it with result 1, back with 2. The
// selection and its highlight stay for the next opening.
//
// Its two image lists are where every mouse page draws macro icons numbered
// above 100 from: entry n - 100 of ImageList1 (90 px) or ImageList2 (65 px).
// They are filled from the program's one icons::IconStore, entry for entry,
// so a missing custom file leaves its own entry empty and moves no other.
#include <cstdint>

#include "platform/vcl/Vcl.h"

namespace vcl {
class TImage1;
}

class TForm3 : public vcl::TForm {
public:
    explicit TForm3(vcl::TComponent* owner);

    // ---- fields ----
    int SelectedSlot = 0;            // 0 none, else 1..100
    int CustomIconIndex[60] = {};    // for slots 41..100: the list entry of the slot's picture, 0 = none
    uint8_t EmptySlotChosen = 0;     // the choice is not to be taken

    // ---- controls ----
    vcl::TImage* Image1;              // background; dragging it moves the window
    vcl::TImage1* Slot[101] = {};     // Image11 .. Image1100: slot k at Slot[k]
    vcl::TImage* Image1106;           // scratch picture, 90x90, never shown
    vcl::TImage* Image1102;           // the mouse, filled by the button page
    vcl::TImage1* Image1103;          // back
    vcl::TImage1* Image1104;          // minimise
    vcl::TImage1* Image1105;          // close to the notification area
    vcl::TImage1* Image1101;          // logo: WebAddress1
    vcl::TImage1* Image1107;          // forum: WebAddress2
    vcl::TImage1* Image1108;          // hover only
    vcl::TLabel* Label2;              // SAVE
    vcl::TLabel* Label14;             // DELETE ICON
    vcl::TLabel* Label1;              // IMPORT ICON
    vcl::TImageList* ImageList1;      // 90x90: 41 built-in tiles, then custom slots 41..100
    vcl::TImageList* ImageList2;      // 65x65: the same
    vcl::TOpenPictureDialog* OpenPictureDialog1;

    // ---- handlers ----
    void FormCreate(vcl::TObject* Sender);
    void FormActivate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void SlotClick(int k);
    void SlotDblClick(int k);
    void Label2Click(vcl::TObject* Sender);      // SAVE
    void Image1103Click(vcl::TObject* Sender);   // back
    void Label1Click(vcl::TObject* Sender);      // IMPORT ICON
    void Label14Click(vcl::TObject* Sender);     // DELETE ICON
    void Image1MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image1104Click(vcl::TObject* Sender);
    void Image1105Click(vcl::TObject* Sender);
    void Image1101Click(vcl::TObject* Sender);
    void Image1107Click(vcl::TObject* Sender);
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);
    void LabelEnter(vcl::TObject* Sender);
    void LabelLeave(vcl::TObject* Sender);

    // ---- pictures ----
    void InvertSlotPicture(vcl::TImage* slot);
    void InvertSelectedSlot();
    // Fills the lists' custom entries and CustomIconIndex from the store.
    void LoadCustomIcons();
    void DrawCustomSlot(int slot);

private:
    void ShowHover(vcl::TObject* Sender, bool lit);
    void DrawSlot(int slot, int entry);
    void AfterFileChange();
    void Refuse(const char* key, const char* fallback);
};

extern TForm3* Form3;
