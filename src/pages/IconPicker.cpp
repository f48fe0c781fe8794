// The macro icon pickers' shared page: creation, slots, selection, the
// window's own buttons, and the custom pictures over the icon store.
#include "pages/IconPicker.h"

#include <QWidget>

#include "controls/HoverImage.h"
#include "pages/contracts/HostWindow.h"
#include "platform/Paths.h"
#include "shared/icons/IconStore.h"

namespace pages {

namespace {

// Side of a slot in pixels, for both the control and its bitmap; DrawSlot stretches the store's
// large pictures to it.
constexpr int SlotSize = 50;
using icons::IconStore;

using platform::DevicePicture;

// The window buttons' pictures: "<stem>1.png" plain, "<stem>2.png" lit.
struct HoverPicture {
    // A pointer to member, so one constant table serves every picker and ShowHover resolves it
    // against its own object.
    vcl::THoverImage* IconPicker::*button;
    const char* stem;
};
constexpr HoverPicture HoverPictures[] = {
    {&IconPicker::Back, "TOP-ICON-back-"},  {&IconPicker::Minimise, "TOP-ICON---"},
    {&IconPicker::HideButton, "TOP-ICON-X-"}, {&IconPicker::Logo, "KAVRO-WEB-"},
    {&IconPicker::Forum, "TOP-ICON-forum-"}, {&IconPicker::Sync, "TOP-ICON-symc-"},
};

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
    // An entry is added even when there is no picture, so a list index stays equal to the store's
    // entry number, which DrawSlot relies on.
    list->Add(&b);
}

}  // namespace

// Builds the controls and connects their handlers, with places taken from the layout. The slots
// have no pictures and the captions no text until CreatePicker has run.
IconPicker::IconPicker(vcl::TComponent* owner, const IconPickerLayout& layout, platform::IniFile& texts)
    : TForm(owner), ShownPage(layout.pageCode), layout_(layout), texts_(texts) {
    using namespace vcl;
    Caption = layout.formName;
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    TransparentColor = true;
    TransparentColorValue = clFuchsia;

    Background = new TImage(this);
    Background->SetBounds(0, 0, 680, 842);
    Background->AutoSize = true;
    Background->OnMouseDown = Method(this, &IconPicker::BackgroundMouseDown);

    // Slots count from 1, which leaves 0 free to mean that none is selected.
    for (int k = 1; k <= 100; ++k) {
        THoverImage* slot = Slot[k] = new THoverImage(this);
        slot->Name = "Image1" + std::to_string(k);
        // Ten slots to a row: slot 42 gives 41 % 10 = 1 and 41 / 10 = 4, so it stands at
        // columns[1] and rows[4].
        slot->SetBounds(layout.columns[(k - 1) % 10], layout.rows[(k - 1) / 10], SlotSize, SlotSize);
        slot->Tag = k;
        // The slot number travels in Tag, so the handlers do not depend on the control's name.
        slot->OnClick = [this](TObject* s) { SlotClick(int(static_cast<TControl*>(s)->Tag)); };
        slot->OnDblClick = [this](TObject* s) { SlotDblClick(int(static_cast<TControl*>(s)->Tag)); };
    }

    // Never shown: it is the surface on which DrawSlot puts an icon together before scaling it
    // into a slot.
    Scratch = new TImage(this);
    Scratch->SetBounds(layout.scratch.Left, layout.scratch.Top, IconStore::kLarge, IconStore::kLarge);
    Scratch->Visible = false;
    Device = new TImage(this);
    Device->SetBounds(256, 40, 152, 59);
    Device->Transparent = true;

    auto button = [this](int x, int y, int w, int h, void (IconPicker::*click)()) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &IconPicker::HoverEnter);
        b->OnMouseLeave = Method(this, &IconPicker::HoverLeave);
        // A null click leaves the button with its hover pictures only, as for Sync.
        if (click) b->OnClick = [this, click](TObject*) { (this->*click)(); };
        return b;
    };
    Back = button(64, 4, 19, 19, &IconPicker::BackClick);
    Minimise = button(561, 4, 19, 19, &IconPicker::MinimiseClick);
    HideButton = button(594, 4, 19, 19, &IconPicker::HideClick);
    Logo = button(31, 40, 223, 59, &IconPicker::LogoClick);
    Forum = button(593, 77, 24, 24, &IconPicker::ForumClick);
    Sync = button(634, 77, 24, 24, nullptr);
    // The pictures stored with the form, shown until the first hover.
    Minimise->Picture->LoadFromFile(DevicePicture("TOP-ICON---1.png"));
    HideButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-X-1.png"));
    Forum->Picture->LoadFromFile(DevicePicture("TOP-ICON-forum-1.png"));
    Sync->Picture->LoadFromFile(DevicePicture("TOP-ICON-symc-1.png"));

    auto caption = [this](const TRect& r, void (IconPicker::*click)()) {
        TLabel* l = new TLabel(this);
        l->SetBounds(r.Left, r.Top, r.Width(), r.Height());
        l->AutoSize = false;
        l->Alignment = taCenter;
        l->Transparent = true;
        l->Font->Name = "Tahoma";
        l->Font->Height = -15;
        l->Font->Color = clGray;
        l->OnMouseEnter = Method(this, &IconPicker::CaptionEnter);
        l->OnMouseLeave = Method(this, &IconPicker::CaptionLeave);
        // Unlike the button helper, this one calls click without a test, so a caption must be
        // given a handler.
        l->OnClick = [this, click](TObject*) { (this->*click)(); };
        return l;
    };
    SaveCaption = caption(layout.save, &IconPicker::SaveClick);
    RemoveCaption = caption(layout.remove, &IconPicker::RemoveClick);
    ImportCaption = caption(layout.import, &IconPicker::ImportClick);

    LargeIcons = new TImageList(this);
    LargeIcons->Width = IconStore::kLarge;
    LargeIcons->Height = IconStore::kLarge;
    SmallIcons = new TImageList(this);
    SmallIcons->Width = IconStore::kSmall;
    SmallIcons->Height = IconStore::kSmall;

    PictureDialog = new TOpenPictureDialog(this);
    PictureDialog->Filter = layout.filter;

    OnActivate = Method(this, &IconPicker::FormActivate);
    OnShow = Method(this, &IconPicker::FormShow);
    OnHide = Method(this, &IconPicker::FormHide);
}

// Makes the picker ready for use. The order matters: the bitmaps get their size before anything
// draws on them, and the store is loaded before the custom slots are looked up and drawn.
void IconPicker::CreatePicker() {
    using namespace vcl;
    SelectedSlot = 0;
    EmptySlotChosen = false;
    Back->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    Logo->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    Background->Picture->LoadFromFile(DevicePicture("background.png"));

    SaveCaption->Caption = texts_.ReadString("SD", "1", "SAVE");
    ImportCaption->Caption = texts_.ReadString("SD", "3", "IMPORT ICON");
    RemoveCaption->Caption = texts_.ReadString("SD", "4", "DELETE ICON");

    Screen->Cursors[4] = LoadCursorFromFile(platform::ExeDir() + "cursor.cur");
    Cursor = 4;

    // White pictures to draw on: the scratch picture and the slots.
    Scratch->Picture->Bitmap()->SetSize(IconStore::kLarge, IconStore::kLarge);
    // Each slot needs a bitmap of full size first, because DrawSlot and InvertSlot work on the
    // bitmap that is already there.
    for (int k = 1; k <= 100; ++k) {
        TBitmap* b = Slot[k]->Picture->Bitmap();
        b->SetSize(SlotSize, SlotSize);
        b->Canvas->Brush->Color = clWhite;
        b->Canvas->FillRect(TRect(0, 0, SlotSize, SlotSize));
    }
    // A picker reads the strip and the custom files when it is made.
    icons::Icons().Load();
    LoadCustomIcons();
    // For the built-in icons the slot number is also the entry number, so entry 0 is never drawn
    // here.
    for (int k = 1; k < IconStore::kFirstCustomSlot; ++k) DrawSlot(k, k);
    for (int k = IconStore::kFirstCustomSlot; k <= 100; ++k) {
        // The table starts at slot 41: slot 41 is element 0 and slot 100 is element 59. The offset
        // has to agree with kFirstCustomSlot. A value of 0 means the slot has no picture.
        if (CustomIconIndex[k - 41] != 0) {
            DrawSlot(k, CustomIconIndex[k - 41]);
        } else {
            // An empty slot: a white square in a one-pixel black frame.
            TCanvas* c = Slot[k]->Picture->Bitmap()->Canvas;
            c->Pen->Color = clBlack;
            c->Brush->Color = clWhite;
            c->Rectangle(0, 0, SlotSize, SlotSize);
        }
    }
}

// Lays the picker over the page that opened it, on every activation; without an opener it stays
// where it is.
void IconPicker::FormActivate(vcl::TObject*) {
    EmptySlotChosen = false;
    if (vcl::TForm* opener = Opener()) {
        Top = opener->Top;
        Left = opener->Left;
    }
}

void IconPicker::FormShow(vcl::TObject*) {
    if (shell::Host()) shell::Host()->SetPageOnScreen(uint8_t(layout_.pageCode));
}

// The store's pictures are the pickers' own; a page that draws a custom
// icon reads them again.
void IconPicker::FormHide(vcl::TObject*) { icons::ReleaseIcons(); }

// Renews what the picker knows of the store: the index table at once, the pictures only when a
// list is next used. Runs at creation and again after each import or delete.
void IconPicker::LoadCustomIcons() {
    IconStore& store = icons::Icons();
    // The lists take the store's pictures when they are first drawn from;
    // while the picker is hidden they give them back until next drawn from.
    auto fill = [](int size, int entries) {
        // Size and count are captured by value because the filler runs after this method has
        // returned.
        return [size, entries](vcl::TImageList& list) {
            for (int e = 0; e < entries; ++e) AddEntry(&list, icons::Icons().Entry(e, size), size);
        };
    };
    // The old pictures are dropped first, so a changed icon file cannot go on showing its former
    // picture.
    LargeIcons->Clear();
    SmallIcons->Clear();
    LargeIcons->FillWhenUsed(fill(IconStore::kLarge, IconStore::kEntries));
    SmallIcons->FillWhenUsed(
        fill(IconStore::kSmall, layout_.customInSmallList ? IconStore::kEntries : IconStore::kBuiltInEntries));
    for (int slot = IconStore::kFirstCustomSlot; slot <= 100; ++slot)
        CustomIconIndex[slot - 41] = store.CustomIconIndex(slot);
}

// Draws a list entry into a slot by way of the scratch picture. The scratch is wiped white first,
// or the last icon would show through the see-through parts of this one. The whole slot is painted
// over, so a highlight on it is lost too.
void IconPicker::DrawSlot(int slot, int entry) {
    vcl::TBitmap* scratch = Scratch->Picture->Bitmap();
    scratch->Canvas->Brush->Color = vcl::clWhite;
    scratch->Canvas->FillRect(vcl::TRect(0, 0, scratch->Width, scratch->Height));
    LargeIcons->Draw(scratch->Canvas, 0, 0, entry);
    Slot[slot]->Picture->Bitmap()->Canvas->StretchDraw(vcl::TRect(0, 0, SlotSize, SlotSize), scratch);
    Slot[slot]->Invalidate();
}

// Takes any slot number, including 0 for no selection, and ignores those outside the custom range,
// which keeps the table index from going negative.
void IconPicker::DrawCustomSlot(int slot) {
    if (slot < IconStore::kFirstCustomSlot || slot > 100) return;
    // An empty slot keeps what it showed.
    if (int entry = CustomIconIndex[slot - 41]; entry != 0) DrawSlot(slot, entry);
}

// The highlight is kept in the slot's own pixels. Inverting twice gives the picture back, so each
// highlight must be taken off by exactly one more call, unless the slot is redrawn in between.
void IconPicker::InvertSlot(vcl::TImage* slot) {
    QImage image = slot->Picture->Bitmap()->Image();
    for (int y = 0; y < image.height(); ++y) {
        // Pixels are read as 32-bit values, so the image must have that depth. The mask spares the
        // top byte: opaque white 0xFFFFFFFF becomes opaque black 0xFF000000.
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) row[x] ^= 0x00FFFFFFu;  // 255 - r, g and b
    }
    // The loop changed a separate copy of the image, so it has to be handed back to the bitmap.
    slot->Picture->Bitmap()->SetImage(image);
    slot->Invalidate();
}

void IconPicker::InvertSelectedSlot() {
    if (SelectedSlot >= 1 && SelectedSlot <= 100) InvertSlot(Slot[SelectedSlot]);
}

// Moves the highlight from the old slot to the new one. A click on the slot already selected
// inverts it twice, so it stays highlighted.
void IconPicker::SlotClick(int k) {
    if (k < 1 || k > 100) return;
    InvertSelectedSlot();
    InvertSlot(Slot[k]);
    Slot[k]->Repaint();
    SelectedSlot = k;
    // The flag follows the slot clicked last, so a later choice of a slot
    // with a picture is taken.
    EmptySlotChosen = k >= IconStore::kFirstCustomSlot && CustomIconIndex[k - 41] == 0;
}

void IconPicker::SlotDblClick(int k) {
    SlotClick(k);
    Close();
    // Set after Close, because closing a modal form gives it the result mrCancel.
    ModalResult = vcl::mrOk;
}

void IconPicker::SaveClick() {
    // With nothing selected the result is still mrOk, so EmptySlotChosen is what tells the opener
    // that no picture was chosen.
    if (SelectedSlot == 0) EmptySlotChosen = true;
    Close();
    ModalResult = vcl::mrOk;
}

void IconPicker::BackClick() {
    Close();
    ModalResult = vcl::mrCancel;
}

void IconPicker::Refuse(const char* key, const char* fallback) {
    vcl::MessageBox(this, texts_.ReadString("SD", key, fallback), "Warning", vcl::MB_OK);
}

// Brings the picker in line with the store after an import or a delete. The lists and the index
// table come first, since the redraw reads both.
void IconPicker::AfterFileChange() {
    LoadCustomIcons();
    // The selected slot is drawn anew (an empty one keeps its picture, so
    // its highlight comes off first) and highlighted again; the flag
    // follows its new state.
    InvertSelectedSlot();
    // For a filled custom slot this paints over the inverted pixels, and the next call highlights
    // the new picture. For slot 7, say, it does nothing, and the two inversions cancel out.
    DrawCustomSlot(SelectedSlot);
    InvertSelectedSlot();
    // The test also covers no selection, where the index would be 0 - 41.
    if (SelectedSlot >= IconStore::kFirstCustomSlot) EmptySlotChosen = CustomIconIndex[SelectedSlot - 41] == 0;
}

void IconPicker::ImportClick() {
    // Only custom slots can take a picture; no selection, being 0, is refused by the same test.
    if (SelectedSlot < IconStore::kFirstCustomSlot) {
        Refuse("5", "Please select an empty icon!");
        return;
    }
    if (!PictureDialog->Execute()) return;
    std::string error;
    if (icons::Icons().Import(SelectedSlot, PictureDialog->FileName, &error) == IconStore::Outcome::Done)
        AfterFileChange();
    else
        vcl::MessageBox(this, error, "Error", vcl::MB_OK | vcl::MB_ICONERROR);
}

// The selected slot goes to the store unchecked, even 0, and the outcome decides the message. The
// store's own error text is shown only for outcomes not named here.
void IconPicker::RemoveClick() {
    std::string error;
    switch (icons::Icons().Delete(SelectedSlot, &error)) {
        case IconStore::Outcome::Done: AfterFileChange(); return;
        case IconStore::Outcome::SelectEmptySlot: Refuse("5", "Please select an empty icon!"); return;
        case IconStore::Outcome::CantDelete: Refuse("6", "Cant delete this!"); return;
        default: vcl::MessageBox(this, error, "Error", vcl::MB_OK | vcl::MB_ICONERROR); return;
    }
}

// To the notification area with the picker still open: restoring the
// program shows it again (its page code).
void IconPicker::HideClick() { vcl::Application->HideToTray(this); }

void IconPicker::MinimiseClick() { vcl::Application->Minimize(); }

void IconPicker::BackgroundMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    // Only the left button drags the window, by any free part of its background.
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

// Finds the sender in the table and loads its picture: Back lit gives "TOP-ICON-back-2.png". A
// sender that is not in the table changes nothing.
void IconPicker::ShowHover(vcl::TObject* Sender, bool lit) {
    for (const auto& h : HoverPictures)
        if (Sender == this->*h.button)
            (this->*h.button)->Picture->LoadFromFile(DevicePicture(std::string(h.stem) + (lit ? "2" : "1") + ".png"));
}

void IconPicker::HoverEnter(vcl::TObject* Sender) { ShowHover(Sender, true); }
void IconPicker::HoverLeave(vcl::TObject* Sender) { ShowHover(Sender, false); }

// The constructor connects this to labels only, which the cast depends on.
void IconPicker::CaptionEnter(vcl::TObject* Sender) {
    auto* l = static_cast<vcl::TLabel*>(Sender);
    l->Font->Color = vcl::clWhite;
    l->Font->Style = vcl::fsBold;
}

void IconPicker::CaptionLeave(vcl::TObject* Sender) {
    auto* l = static_cast<vcl::TLabel*>(Sender);
    l->Font->Color = vcl::clGray;
    // An empty style set, which takes the bold off again.
    l->Font->Style = 0;
}

}  // namespace pages
