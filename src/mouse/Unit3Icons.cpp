// The mouse macro icon picker: its lists, the custom slots, IMPORT ICON and
// DELETE ICON, all over the program's one icon store.
#include "mouse/Unit3.h"

#include "controls/Image1.h"
#include "shared/icons/IconStore.h"
#include "shell/Startup.h"

namespace {

// A list entry: the store's picture, or a see-through one that draws nothing.
void AddEntry(vcl::TImageList* list, const picture::Image* image, int size) {
    vcl::TBitmap b;
    if (image) {
        b.SetPicture(*image);
    } else {
        QImage clear(size, size, QImage::Format_ARGB32);
        clear.fill(Qt::transparent);
        b.SetImage(clear);
    }
    list->Add(&b);
}

}  // namespace

void TForm3::LoadCustomIcons() {
    icons::IconStore& store = icons::Icons();
    ImageList1->Clear();
    ImageList2->Clear();
    for (int e = 0; e < icons::IconStore::kEntries; ++e) {
        AddEntry(ImageList1, store.Entry(e, icons::IconStore::kLarge), icons::IconStore::kLarge);
        AddEntry(ImageList2, store.Entry(e, icons::IconStore::kSmall), icons::IconStore::kSmall);
    }
    for (int slot = icons::IconStore::kFirstCustomSlot; slot <= 100; ++slot)
        CustomIconIndex[slot - 41] = store.CustomIconIndex(slot);
}

void TForm3::DrawCustomSlot(int slot) {
    if (slot < icons::IconStore::kFirstCustomSlot || slot > 100) return;
    int entry = CustomIconIndex[slot - 41];
    if (entry != 0) DrawSlot(slot, entry);
}

void TForm3::Refuse(const char* key, const char* fallback) {
    vcl::MessageBox(this, shell::LanguageIni().ReadString("SD", key, fallback), "Warning", vcl::MB_OK);
}

void TForm3::AfterFileChange() {
    // The selected slot's picture is drawn anew, highlighted again; the flag
    // follows its new state.
    LoadCustomIcons();
    InvertSelectedSlot();  // the redraw replaces the highlighted picture: take the highlight off first
    DrawCustomSlot(SelectedSlot);
    InvertSelectedSlot();
    if (SelectedSlot >= icons::IconStore::kFirstCustomSlot)
        EmptySlotChosen = CustomIconIndex[SelectedSlot - 41] == 0 ? 1 : 0;
}

void TForm3::Label1Click(vcl::TObject*) {
    if (SelectedSlot < icons::IconStore::kFirstCustomSlot) {
        Refuse("5", "Please select an empty icon!");
        return;
    }
    if (!OpenPictureDialog1->Execute()) return;
    std::string error;
    switch (icons::Icons().Import(SelectedSlot, OpenPictureDialog1->FileName, &error)) {
        case icons::IconStore::Outcome::Done: AfterFileChange(); return;
        case icons::IconStore::Outcome::SelectEmptySlot: Refuse("5", "Please select an empty icon!"); return;
        default: vcl::MessageBox(this, error, "Error", vcl::MB_OK | vcl::MB_ICONERROR); return;
    }
}

void TForm3::Label14Click(vcl::TObject*) {
    std::string error;
    switch (icons::Icons().Delete(SelectedSlot, &error)) {
        case icons::IconStore::Outcome::Done: AfterFileChange(); return;
        case icons::IconStore::Outcome::SelectEmptySlot: Refuse("5", "Please select an empty icon!"); return;
        case icons::IconStore::Outcome::CantDelete: Refuse("6", "Cant delete this!"); return;
        default: vcl::MessageBox(this, error, "Error", vcl::MB_OK | vcl::MB_ICONERROR); return;
    }
}
