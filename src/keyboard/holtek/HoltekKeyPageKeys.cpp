// Key records and the nine key tiles: tile t shows key TilePage x 9 + t in
// the active profile.
#include <cstdio>

#include "keyboard/holtek/HoltekKeyPage.h"
#include "pages/contracts/IconLists.h"
#include "platform/Clock.h"
#include "shared/FunctionTexts.h"
#include "shared/icons/IconStore.h"

namespace hk = keyboard::holtek;

namespace {
// Draws the keyboard's keys nine tiles at a time and turns the tile pages by arrow or mouse wheel.
// TilePage and ActiveProfile decide what is drawn; the records and macros are the model's own
// tables, already read, so drawing starts no exchange with the keyboard. A page turn changes
// TilePage, empties the icons, loads the key pictures, draws icons and captions, and then applies
// the view again. ShowKeyTiles paints onto what an icon's canvas already holds, so ClearTileIcons
// has to run before it.
constexpr int kTiles = 9;
// Follows from twenty keys at nine a page: page 2 starts at key 18 and holds only keys 18 and 19.
// It has to change together with KeyCount or kTiles.
constexpr int kLastTilePage = 2;
}  // namespace

vcl::TImage* THoltekKeyPage::TileIcon(int t) const {
    vcl::TImage* const icons[kTiles] = {Tile0Icon, Tile1Icon, Tile2Icon, Tile3Icon, Tile4Icon,
                                        Tile5Icon, Tile6Icon, Tile7Icon, Tile8Icon};
    // A tile outside 0 to 8 gives null. The loops in this file stay inside that range and use the
    // result unchecked.
    return t >= 0 && t < kTiles ? icons[t] : nullptr;
}

vcl::TImage* THoltekKeyPage::TilePicture(int t) const {
    vcl::TImage* const pictures[kTiles] = {Tile0Picture, Tile1Picture, Tile2Picture, Tile3Picture, Tile4Picture,
                                           Tile5Picture, Tile6Picture, Tile7Picture, Tile8Picture};
    return t >= 0 && t < kTiles ? pictures[t] : nullptr;
}

vcl::TLabel* THoltekKeyPage::TileCaption(int t) const {
    vcl::TLabel* const labels[kTiles] = {Tile0Caption, Tile1Caption, Tile2Caption, Tile3Caption, Tile4Caption,
                                         Tile5Caption, Tile6Caption, Tile7Caption, Tile8Caption};
    return t >= 0 && t < kTiles ? labels[t] : nullptr;
}

vcl::TLabel* THoltekKeyPage::TileSecondCaption(int t) const {
    vcl::TLabel* const labels[kTiles] = {Tile0SecondCaption, Tile1SecondCaption, Tile2SecondCaption,
                                         Tile3SecondCaption, Tile4SecondCaption, Tile5SecondCaption,
                                         Tile6SecondCaption, Tile7SecondCaption, Tile8SecondCaption};
    return t >= 0 && t < kTiles ? labels[t] : nullptr;
}

void THoltekKeyPage::ClearTileIcons() {
    // Assigning null empties the picture; without it the previous page's icon would remain under
    // the new one, or on a tile whose key has nothing to draw.
    for (int t = 0; t < kTiles; ++t) TileIcon(t)->Picture->Assign(static_cast<const vcl::TPicture*>(nullptr));
}

// The pictures of the tile page's keys; which tiles and arrows show is the
// view table's (ShowView).
void THoltekKeyPage::LoadTilePictures() {
    for (int t = 0; t < kTiles; ++t) {
        const int key = TilePage * kTiles + t;
        // On page 2, tile 2 would be key 20, past the last one. Such a tile keeps its old picture.
        if (key >= hk::KeyCount) continue;
        char name[8];
        // File names count from 1 with two digits: key 0 loads 01.png, key 19 loads 20.png.
        std::snprintf(name, sizeof name, "%02d.png", key + 1);
        TilePicture(t)->Picture->LoadFromFile(ModelPicture(name));
    }
}

void THoltekKeyPage::ShowKeyTiles() {
    // All captions are blanked first, because the early return, the tiles past the last key and
    // the slots with nothing assigned write none.
    for (int t = 0; t < kTiles; ++t) {
        TileCaption(t)->Caption = "";
        TileSecondCaption(t)->Caption = "";
    }
    const int p = ActiveProfile;
    if (p < 0 || p >= hk::ProfileCount) return;
    // One index serves names, subtitles and icons, so the shortest list sets the limit: 60 names,
    // 58 subtitles and 60 icons give 58. The Basic case below indexes without a check of its own.
    const int basicLimit = std::min({static_cast<int>(BasicNames.size()), static_cast<int>(BasicSubtitles.size()),
                                     SmallBasicIcons->Count()});
    for (int t = 0; t < kTiles; ++t) {
        const int key = TilePage * kTiles + t;
        if (key >= hk::KeyCount) break;
        const hk::SlotView view = hk::ViewOfSlot(KeyRecords[key], p, basicLimit);
        vcl::TImage* icon = TileIcon(t);
        switch (view.source) {
            case hk::SlotView::KeyList:
                SmallKeyIcons->Draw(icon->Canvas(), 0, 0, view.index);
                // at() throws if the index lies beyond the loaded names, rather than reading past
                // their end.
                TileCaption(t)->Caption = KeyFunctionNames.at(static_cast<size_t>(view.index));
                break;
            case hk::SlotView::Macro: {
                const Vexa_Struct_Macro& m = Macros[view.index];
                TileCaption(t)->Caption = m.Name;
                // Icon 100 still comes from the small icon list, 101 from the store. If neither
                // source has the picture, the tile shows the macro's name alone.
                if (m.Icon > 100) {
                    // Icons above 100 come from the icon pickers' store at
                    // 90 pixels, stretched onto the tile.
                    if (const picture::Image* large =
                            icons::Icons().PictureOfNumber(m.Icon, icons::IconStore::kLarge)) {
                        IconScratch->Picture->Bitmap()->SetPicture(*large);
                        icon->Canvas()->StretchDraw(vcl::Rect(0, 0, icon->Width, icon->Height),
                                                    IconScratch->Picture->Bitmap());
                    }
                } else if (shell::Icons() && m.Icon >= 0 && m.Icon < shell::Icons()->SmallIconList()->Count()) {
                    shell::Icons()->SmallIconList()->Draw(icon->Canvas(), 0, 0, m.Icon);
                }
                break;
            }
            case hk::SlotView::Basic: {
                const size_t i = static_cast<size_t>(view.index);
                SmallBasicIcons->Draw(icon->Canvas(), 0, 0, view.index);
                // With a subtitle, the subtitle takes the main caption and the name moves to the
                // second one; without, the name is the main caption and the second stays blank.
                if (BasicSubtitles[i] != functions::NoSubtitle) {
                    TileCaption(t)->Caption = BasicSubtitles[i];
                    TileSecondCaption(t)->Caption = BasicNames[i];
                } else {
                    TileCaption(t)->Caption = BasicNames[i];
                }
                break;
            }
            case hk::SlotView::Nothing: break;
        }
    }
}

void THoltekKeyPage::TilePageDownClick(vcl::TObject*) {
    if (TilePage >= kLastTilePage) return;
    ++TilePage;
    ClearTileIcons();
    LoadTilePictures();
    ShowKeyTiles();
    // The view stays the same but is applied again, since the tiles and arrows to show depend on
    // the new page.
    ShowView(View);
}

void THoltekKeyPage::TilePageUpClick(vcl::TObject*) {
    // TilePage is unsigned, so a decrement at 0 would wrap to 255.
    if (TilePage == 0) return;
    --TilePage;
    ClearTileIcons();
    LoadTilePictures();
    ShowKeyTiles();
    ShowView(View);
}

// The wheel turns one page per event and stops at the same ends as the arrows; Handled keeps the
// value it came with.
void THoltekKeyPage::FormMouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool&) {
    TilePageDownClick(this);
}

void THoltekKeyPage::FormMouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool&) { TilePageUpClick(this); }
