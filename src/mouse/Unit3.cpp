/*
 * Runs the shared icon picker with the mouse page's slot positions, captions and file filter,
 * leaving CreatePicker to the OnCreate event and naming Form1 as opener.
 */
#include "mouse/Unit3.h"

#include "mouse/Unit1.h"

TForm3* Form3 = nullptr;

namespace {

const pages::IconPickerLayout MousePicker = {
    3,
    "Form3",
    {31, 93, 154, 216, 278, 340, 402, 465, 528, 592},
    {147, 207, 268, 328, 389, 449, 510, 570, 630, 690},
    {8, 744, 98, 834},
    {31, 798, 231, 817},   // SAVE
    {240, 795, 440, 820},  // DELETE ICON
    {449, 795, 649, 820},  // IMPORT ICON
    "All(*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|Bitmaps (*.bmp)|*.bmp|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg",
    true,
};

}  // namespace

// The base is constructed first, and these const members copy its pointers once, so a control the
// base created or replaced later would not appear here.
TForm3::TForm3(vcl::TComponent* owner)
    : IconPicker(owner, MousePicker),
      Image1103(Back),
      Image1104(Minimise),
      Image1105(HideButton),
      Image1101(Logo),
      Image1107(Forum),
      Image1108(Sync),
      Image1106(Scratch),
      Image1102(Device),
      Label2(SaveCaption),
      Label14(RemoveCaption),
      Label1(ImportCaption) {
    OnCreate = vcl::Method(this, &TForm3::FormCreate);
}

void TForm3::FormCreate(vcl::TObject*) { CreatePicker(); }

vcl::TForm* TForm3::Opener() const { return Form1; }
