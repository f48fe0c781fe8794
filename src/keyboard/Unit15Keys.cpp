// Key records and the nine key tiles: tile t shows key TilePage x 9 + t in
// the active profile.
#include <cstdio>

#include "keyboard/Unit15.h"
#include "platform/Clock.h"
#include "shared/icons/IconStore.h"
#include "shell/app/HomePage.h"

namespace hk = keyboard::holtek;

namespace {
constexpr int kTiles = 9;
// Pages run from 0 to 2, so the tile grid reaches keys 0 to 26. LoadTilePictures and ShowKeyTiles
// still test each key against hk::KeyCount, since the last page need not be full.
constexpr int kLastTilePage = 2;
}  // namespace

// Returns null outside 0 to 8. FinishKeyWrite relies on that when the key it wrote is not on the
// shown page.
vcl::TImage* TForm15::TileIcon(int t) const {
    // The order of the array is the tile order. It skips Image126 and Image127 because those are
    // the paging arrows.
    vcl::TImage* const icons[kTiles] = {Image119, Image120, Image121, Image122, Image123,
                                        Image124, Image125, Image128, Image129};
    return t >= 0 && t < kTiles ? icons[t] : nullptr;
}

vcl::TImage* TForm15::TilePicture(int t) const {
    vcl::TImage* const pictures[kTiles] = {Image14, Image15, Image16, Image17, Image18,
                                           Image19, Image110, Image111, Image115};
    return t >= 0 && t < kTiles ? pictures[t] : nullptr;
}

vcl::TLabel* TForm15::TileCaption(int t) const {
    vcl::TLabel* const labels[kTiles] = {Label2, Label3, Label4, Label5, Label6, Label7, Label9, Label10, Label13};
    return t >= 0 && t < kTiles ? labels[t] : nullptr;
}

vcl::TLabel* TForm15::TileCaption2(int t) const {
    vcl::TLabel* const labels[kTiles] = {Label14, Label15, Label16, Label17, Label18,
                                         Label19, Label20, Label23, Label24};
    return t >= 0 && t < kTiles ? labels[t] : nullptr;
}

int TForm15::UsageToKeyIndex(int usage) { return hk::UsageToKeyIndex(usage); }
int TForm15::MouseCodeToIndex(int code) { return hk::MouseCodeToIndex(code); }

void TForm15::DecodeKeySlot(int key, int profile) {
    if (key >= 0 && key < hk::KeyCount) hk::DecodeKeySlot(KeyRecords[key], profile);
}

// A failed read replaces whatever record was held, so a caller that still needs the old one must
// copy it first, as Label8Click does.
void TForm15::ReadKeyRecord(int key) {
    if (key < 0 || key >= hk::KeyCount) return;
    hk::Block block;
    if (ReadBlock(hk::ReadKeyRecordCommand(key), block)) {
        hk::LoadKeyRecord(KeyRecords[key], block.data());
    } else {
        std::fill_n(KeyRecords[key].begin(), hk::BlockSize, 0);
        // Set after the zeros, so that the fill cannot wipe the mark. EnsureRecordRead then knows
        // to try again later.
        hk::MarkUnread(KeyRecords[key]);
    }
    // The pause follows success and failure alike, and it blocks the caller, so reads made in a
    // row are spaced out.
    platform::Sleep(10);
}

// Makes one read attempt, and only if the record is marked unread. Callers need this before they
// change a slot, because the write sends the record held here.
bool TForm15::EnsureRecordRead(int key) {
    if (key < 0 || key >= hk::KeyCount) return false;
    if (!hk::IsUnread(KeyRecords[key])) return true;
    ReadKeyRecord(key);
    return !hk::IsUnread(KeyRecords[key]);
}

// False covers a bad key or profile, a record that could not be read and a write that failed.
bool TForm15::ClearKeySlot(int key, int profile) {
    if (!EnsureRecordRead(key) || profile < 0 || profile >= hk::ProfileCount) return false;
    hk::SetDefaultSlot(KeyRecords[key], profile);
    return WriteKeyRecord(key);
}

// ShowKeyTiles draws over the icons without erasing them, so paging calls this first. Otherwise a
// tile with nothing to draw would keep the icon of the previous page.
void TForm15::ClearTileIcons() {
    for (int t = 0; t < kTiles; ++t) TileIcon(t)->Picture->Assign(static_cast<const vcl::TPicture*>(nullptr));
}

void TForm15::LoadTilePictures() {
    Image126->Visible = TilePage < kLastTilePage;
    Image127->Visible = TilePage > 0;
    for (int t = 0; t < kTiles; ++t) {
        // Page 1, tile 4 is key 1 x 9 + 4 = 13. Its picture is "14.png", as file names count from
        // 1.
        const int key = TilePage * kTiles + t;
        vcl::TImage* picture = TilePicture(t);
        picture->Visible = key < hk::KeyCount;
        if (key >= hk::KeyCount) continue;
        char name[8];
        std::snprintf(name, sizeof name, "%02d.png", key + 1);
        picture->Picture->LoadFromFile(ModelPicture(name));
    }
}

void TForm15::ShowKeyTiles() {
    for (int t = 0; t < kTiles; ++t) {
        // Captions are emptied before the profile check, so an invalid profile leaves blank
        // captions and not stale ones.
        TileCaption(t)->Caption = "";
        TileCaption2(t)->Caption = "";
    }
    const int p = ActiveProfile;
    if (p < 0 || p >= hk::ProfileCount) return;
    // A basic function's index is used in all three lists, so the shortest one sets the limit:
    // lengths 40, 38 and 39 give 38.
    const int basicLimit = std::min({static_cast<int>(BasicNames.size()), static_cast<int>(BasicNames2.size()),
                                     ImageList4->Count()});
    for (int t = 0; t < kTiles; ++t) {
        const int key = TilePage * kTiles + t;
        // Keys rise with the tile number, so the tiles after this one are past the end too.
        if (key >= hk::KeyCount) break;
        const hk::SlotView view = hk::ViewOfSlot(KeyRecords[key], p, basicLimit);
        vcl::TImage* icon = TileIcon(t);
        switch (view.source) {
            case hk::SlotView::KeyList:
                ImageList1->Draw(icon->Canvas(), 0, 0, view.index);
                TileCaption(t)->Caption = KeyFunctionNames.at(static_cast<size_t>(view.index));
                break;
            case hk::SlotView::Macro: {
                const Vexa_Struct_Macro& m = Macros[view.index];
                TileCaption(t)->Caption = m.Name;
                if (m.Icon > 100) {
                    // Icons above 100 come from the icon pickers' store at
                    // 90 pixels, stretched onto the tile.
                    if (const picture::Image* large = icons::Icons().PictureOfNumber(m.Icon, icons::IconStore::kLarge)) {
                        // Image135 serves as a scratch bitmap: the 90 pixel picture is put there,
                        // then stretched to the tile's size.
                        Image135->Picture->Bitmap()->SetPicture(*large);
                        icon->Canvas()->StretchDraw(vcl::Rect(0, 0, icon->Width, icon->Height),
                                                    Image135->Picture->Bitmap());
                    }
                } else if (HomePage && m.Icon >= 0 && m.Icon < HomePage->SmallIcons->Count()) {
                    HomePage->SmallIcons->Draw(icon->Canvas(), 0, 0, m.Icon);
                }
                break;
            }
            case hk::SlotView::Basic: {
                const size_t i = static_cast<size_t>(view.index);
                ImageList4->Draw(icon->Canvas(), 0, 0, view.index);
                // "XXX" stands for no second name. With two names, BasicNames2 goes into the first
                // caption and BasicNames into the second.
                if (BasicNames2[i] != "XXX") {
                    TileCaption(t)->Caption = BasicNames2[i];
                    TileCaption2(t)->Caption = BasicNames[i];
                } else {
                    TileCaption(t)->Caption = BasicNames[i];
                }
                break;
            }
            case hk::SlotView::Nothing: break;
        }
    }
}

void TForm15::Image126Click(vcl::TObject*) {
    if (TilePage >= kLastTilePage) return;
    // The page number changes first, because both calls that follow work out their keys from
    // TilePage.
    ++TilePage;
    ClearTileIcons();
    LoadTilePictures();
    ShowKeyTiles();
}

void TForm15::Image127Click(vcl::TObject*) {
    if (TilePage == 0) return;
    --TilePage;
    ClearTileIcons();
    LoadTilePictures();
    ShowKeyTiles();
}

// Goes through the arrow's handler, so the wheel stops at the last page just as the arrow does.
void TForm15::FormMouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool&) { Image126Click(this); }

void TForm15::FormMouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool&) { Image127Click(this); }
