#pragma once
// What the two macro icon pickers (mouse and keyboard) share: a borderless
// page with a 10 x 10 grid of 50 x 50 icon slots over the program's one
// icons::IconStore. Slots 1..40 show the built-in tiles, slots 41..100 the
// user's own pictures, which IMPORT ICON and DELETE ICON replace. The macro
// editor shows the picker modally: SAVE and a double click close it with
// result 1, back with Cancel (2). The selection and its highlight stay for
// the next opening; EmptySlotChosen tells the editor not to take the choice.
//
// The pickers differ only in places, a file filter and a picture; their
// controls and handlers are the ones here.
#include <cstdint>

#include "pages/contracts/ShownPage.h"
#include "platform/IniFile.h"
#include "platform/vcl/Vcl.h"

namespace vcl {
class THoverImage;
}

namespace pages {

struct IconPickerLayout {
    int pageCode;                  // the window's page number while shown
    const char* formName;
    int columns[10];               // the slots' left edges
    int rows[10];                  // the slots' top edges
    vcl::TRect scratch;            // the hidden 90 x 90 picture
    vcl::TRect save, remove, import;  // the three captions
    const char* filter;            // the picture dialog's filter
    bool customInSmallList;        // the 65 px list also holds the custom pictures
};

class IconPicker : public vcl::TForm, public ShownPage {
public:
    // texts: the language file the captions and refusals are read from.
    IconPicker(vcl::TComponent* owner, const IconPickerLayout& layout, platform::IniFile& texts);

    // ---- what the shell asks of the page ----
    void GoBack(vcl::TObject*) override { BackClick(); }

    // ---- fields ----
    int SelectedSlot = 0;          // 0 none, else 1..100
    int CustomIconIndex[60] = {};  // slot 40 + n: the list entry of its picture, 0 = the slot is empty
    bool EmptySlotChosen = false;  // the choice is not to be taken

    // ---- controls ----
    vcl::TImage* Background;           // background; a left press drags the window
    vcl::THoverImage* Slot[101] = {};  // slot k is Slot[k], 1..100
    vcl::TImage* Scratch;          // the hidden 90 x 90 picture slots are drawn through
    vcl::THoverImage* Back;
    vcl::THoverImage* Minimise;
    vcl::THoverImage* HideButton;
    vcl::THoverImage* Logo;            // WebAddress1
    vcl::THoverImage* Forum;           // WebAddress2
    vcl::THoverImage* Sync;            // hover only
    vcl::TImage* Device;           // the device's picture
    vcl::TLabel* SaveCaption;
    vcl::TLabel* RemoveCaption;
    vcl::TLabel* ImportCaption;
    vcl::TImageList* LargeIcons;   // 90 px: entries 0..40 the tiles, 40 + n custom file n
    vcl::TImageList* SmallIcons;   // 65 px
    vcl::TOpenPictureDialog* PictureDialog;

    // ---- routines ----
    void InvertSlot(vcl::TImage* slot);
    void InvertSelectedSlot();
    void LoadCustomIcons();
    void DrawCustomSlot(int slot);
    // What the page's slots, captions and buttons do when clicked.
    void SlotClick(int k);
    void SlotDblClick(int k);
    void SaveClick();
    void BackClick();
    void ImportClick();
    void RemoveClick();
    void HideClick();
    void MinimiseClick();
    // The logo and forum buttons open the program's web addresses.
    virtual void LogoClick() = 0;
    virtual void ForumClick() = 0;

protected:
    // The page the picker takes its place from when it is activated.
    virtual vcl::TForm* Opener() const = 0;

    void CreatePicker();         // the common steps of FormCreate

private:
    void FormActivate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void FormHide(vcl::TObject* Sender);
    void BackgroundMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);
    void ShowHover(vcl::TObject* Sender, bool lit);
    void CaptionEnter(vcl::TObject* Sender);
    void CaptionLeave(vcl::TObject* Sender);
    void DrawSlot(int slot, int entry);
    void AfterFileChange();
    void Refuse(const char* key, const char* fallback);

    IconPickerLayout layout_;
    platform::IniFile& texts_;
};

}  // namespace pages
