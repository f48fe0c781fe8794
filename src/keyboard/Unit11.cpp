/*
 * Sets up the keyboard icon picker: the constructor hands the shared IconPicker a table of
 * positions and a file filter, then copies the base's control pointers, and FormCreate loads the
 * device picture before calling CreatePicker.
 */
#include "keyboard/Unit11.h"

#include "keyboard/Unit10.h"
#include "platform/Paths.h"

TKBForm3* KBForm3 = nullptr;

namespace {

const pages::IconPickerLayout KeyboardPicker = {
    11,
    "KBForm3",
    {32, 94, 155, 217, 279, 341, 403, 466, 529, 593},
    {144, 204, 265, 325, 386, 446, 507, 567, 627, 687},
    {272, 280, 362, 370},
    {31, 796, 231, 815},   // SAVE
    {240, 796, 440, 815},  // DELETE ICON
    {449, 796, 649, 815},  // IMPORT ICON
    "All(*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg|Bitmaps (*.bmp)|*.bmp",
    false,
};

}  // namespace

// The base constructor runs before these members are initialised, so they copy pointers it has
// already set.
TKBForm3::TKBForm3(vcl::TComponent* owner)
    : IconPicker(owner, KeyboardPicker),
      Image1103(Back),
      Image1105(HideButton),
      Image1106(Minimise),
      Image1101(Logo),
      Image1107(Forum),
      Image1108(Sync),
      Image1104(Scratch),
      Image1102(Device),
      Label2(SaveCaption),
      Label1(RemoveCaption),
      Label13(ImportCaption) {
    OnCreate = vcl::Method(this, &TKBForm3::FormCreate);
}

void TKBForm3::FormCreate(vcl::TObject*) {
    // Both keyboard families show the same picture.
    Image1102->Picture->LoadFromFile(platform::ExeDir() + "Device\\" + "Corvane w3b.png");
    CreatePicker();
}

// KBForm2 is read at each call, so it may be created after this form.
vcl::TForm* TKBForm3::Opener() const { return KBForm2; }
