#include "keyboard/Unit11.h"

#include "shared/icons/IconStore.h"

TKBForm3* KBForm3 = nullptr;

TKBForm3::TKBForm3(vcl::TComponent* owner) : StubPage(owner, 11, "KBForm3", "Keyboard macro icons") {
    using namespace vcl;
    using icons::IconStore;
    ImageList1 = new TImageList(this);
    ImageList1->Width = IconStore::kLarge;
    ImageList1->Height = IconStore::kLarge;
    ImageList2 = new TImageList(this);
    ImageList2->Width = IconStore::kSmall;
    ImageList2->Height = IconStore::kSmall;
    // The picker reads the custom pictures when it is made.
    IconStore& store = icons::Icons();
    store.ReloadCustom();
    for (int e = 0; e < IconStore::kEntries; ++e) {
        for (auto [list, size] : {std::pair{ImageList1, IconStore::kLarge}, std::pair{ImageList2, IconStore::kSmall}}) {
            if (const picture::Image* image = store.Entry(e, size)) {
                TBitmap b;
                b.SetPicture(*image);
                list->Add(&b);
            } else {
                list->AddStrip(nullptr, size, size, 1);
            }
        }
    }
}

void TKBForm3::Image1103Click(vcl::TObject*) { Note("TKBForm3::Image1103Click"); }
