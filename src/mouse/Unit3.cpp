// The mouse macro icon picker: creation, slots, selection and the window's
// own buttons. The custom pictures: Unit3Icons.cpp.
#include "mouse/Unit3.h"

#include <QWidget>

#include "controls/Image1.h"
#include "platform/Paths.h"
#include "shell/Startup.h"
#include "shell/app/WebAddress.h"
#include "shell/app/Unit7.h"
#include "mouse/Unit1.h"
#include "shared/icons/IconStore.h"

TForm3* Form3 = nullptr;

namespace {

constexpr int SlotSize = 50;
constexpr int SlotColumns[10] = {31, 93, 154, 216, 278, 340, 402, 465, 528, 592};
constexpr int SlotRows[10] = {147, 207, 268, 328, 389, 449, 510, 570, 630, 690};

std::string DevicePicture(const std::string& file) { return platform::ExeDir() + "Device" + "\\" + file; }

}  // namespace

TForm3::TForm3(vcl::TComponent* owner) : TForm(owner) {
    using namespace vcl;
    Caption = "Form3";
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    TransparentColor = true;
    TransparentColorValue = clFuchsia;

    Image1 = new TImage(this);
    Image1->SetBounds(0, 0, 680, 842);
    Image1->AutoSize = true;
    Image1->OnMouseDown = Method(this, &TForm3::Image1MouseDown);

    for (int k = 1; k <= 100; ++k) {
        TImage1* slot = Slot[k] = new TImage1(this);
        slot->Name = "Image1" + std::to_string(k);
        slot->SetBounds(SlotColumns[(k - 1) % 10], SlotRows[(k - 1) / 10], SlotSize, SlotSize);
        slot->Tag = k;
        slot->OnClick = [this](TObject* s) { SlotClick(static_cast<TControl*>(s)->Tag); };
        slot->OnDblClick = [this](TObject* s) { SlotDblClick(static_cast<TControl*>(s)->Tag); };
    }

    Image1106 = new TImage(this);
    Image1106->SetBounds(8, 744, 90, 90);
    Image1106->Visible = false;
    Image1102 = new TImage(this);
    Image1102->SetBounds(256, 40, 152, 59);
    Image1102->Transparent = true;

    auto button = [this](int x, int y, int w, int h) {
        TImage1* b = new TImage1(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &TForm3::HoverEnter);
        b->OnMouseLeave = Method(this, &TForm3::HoverLeave);
        return b;
    };
    Image1103 = button(64, 4, 19, 19);
    Image1103->OnClick = Method(this, &TForm3::Image1103Click);
    Image1104 = button(561, 4, 19, 19);
    Image1104->OnClick = Method(this, &TForm3::Image1104Click);
    Image1105 = button(594, 4, 19, 19);
    Image1105->OnClick = Method(this, &TForm3::Image1105Click);
    Image1101 = button(31, 40, 223, 59);
    Image1101->OnClick = Method(this, &TForm3::Image1101Click);
    Image1107 = button(593, 77, 24, 24);
    Image1107->OnClick = Method(this, &TForm3::Image1107Click);
    Image1108 = button(634, 77, 24, 24);
    // The pictures stored with the form, shown until the first hover.
    Image1104->Picture->LoadFromFile(DevicePicture("TOP-ICON---1.png"));
    Image1105->Picture->LoadFromFile(DevicePicture("TOP-ICON-X-1.png"));
    Image1107->Picture->LoadFromFile(DevicePicture("TOP-ICON-forum-1.png"));
    Image1108->Picture->LoadFromFile(DevicePicture("TOP-ICON-symc-1.png"));

    auto label = [this](int x, int y, int w, int h) {
        TLabel* l = new TLabel(this);
        l->SetBounds(x, y, w, h);
        l->AutoSize = false;
        l->Alignment = taCenter;
        l->Transparent = true;
        l->Font->Name = "Tahoma";
        l->Font->Height = -15;
        l->Font->Color = clGray;
        l->OnMouseEnter = Method(this, &TForm3::LabelEnter);
        l->OnMouseLeave = Method(this, &TForm3::LabelLeave);
        return l;
    };
    Label2 = label(31, 798, 200, 19);
    Label2->OnClick = Method(this, &TForm3::Label2Click);
    Label14 = label(240, 795, 200, 25);
    Label14->OnClick = Method(this, &TForm3::Label14Click);
    Label1 = label(449, 795, 200, 25);
    Label1->OnClick = Method(this, &TForm3::Label1Click);

    ImageList1 = new TImageList(this);
    ImageList1->Width = icons::IconStore::kLarge;
    ImageList1->Height = icons::IconStore::kLarge;
    ImageList2 = new TImageList(this);
    ImageList2->Width = icons::IconStore::kSmall;
    ImageList2->Height = icons::IconStore::kSmall;

    OpenPictureDialog1 = new TOpenPictureDialog(this);
    OpenPictureDialog1->Filter =
        "All(*.jpg;*.jpeg;*.bmp)|*.jpg;*.jpeg;*.bmp|Bitmaps (*.bmp)|*.bmp|JPEG(*.jpg;*.jpeg)|*.jpg;*.jpeg";

    OnCreate = Method(this, &TForm3::FormCreate);
    OnActivate = Method(this, &TForm3::FormActivate);
    OnShow = Method(this, &TForm3::FormShow);
}

void TForm3::FormCreate(vcl::TObject*) {
    using namespace vcl;
    SelectedSlot = 0;
    EmptySlotChosen = 0;
    Image1103->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    Image1101->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));

    platform::IniFile& texts = shell::LanguageIni();
    Label2->Caption = texts.ReadString("SD", "1", "SAVE");
    Label1->Caption = texts.ReadString("SD", "3", "IMPORT ICON");
    Label14->Caption = texts.ReadString("SD", "4", "DELETE ICON");

    Screen->Cursors[4] = LoadCursorFromFile(platform::ExeDir() + "cursor.cur");
    Cursor = 4;
    Image1->Picture->LoadFromFile(DevicePicture("background.png"));

    // The scratch picture and the slots: white 90x90 and 50x50 pictures to
    // draw on.
    Image1106->Picture->Bitmap()->SetSize(icons::IconStore::kLarge, icons::IconStore::kLarge);
    for (int k = 1; k <= 100; ++k) {
        TBitmap* b = Slot[k]->Picture->Bitmap();
        b->SetSize(SlotSize, SlotSize);
        b->Canvas->Brush->Color = clWhite;
        b->Canvas->FillRect(TRect(0, 0, SlotSize, SlotSize));
    }
    // The lists, the custom pictures and every slot.
    LoadCustomIcons();
    for (int k = 1; k < icons::IconStore::kFirstCustomSlot; ++k) DrawSlot(k, k);
    for (int k = icons::IconStore::kFirstCustomSlot; k <= 100; ++k) {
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

void TForm3::FormActivate(vcl::TObject*) {
    EmptySlotChosen = 0;
    if (Form1) {
        Top = Form1->Top;
        Left = Form1->Left;
    }
}

void TForm3::FormShow(vcl::TObject*) {
    if (Form7) Form7->CurrentPage = 3;
}

void TForm3::DrawSlot(int slot, int entry) {
    vcl::TBitmap* scratch = Image1106->Picture->Bitmap();
    scratch->Canvas->Brush->Color = vcl::clWhite;
    scratch->Canvas->FillRect(vcl::TRect(0, 0, scratch->Width, scratch->Height));
    ImageList1->Draw(scratch->Canvas, 0, 0, entry);
    Slot[slot]->Picture->Bitmap()->Canvas->StretchDraw(vcl::TRect(0, 0, SlotSize, SlotSize), scratch);
    Slot[slot]->Invalidate();
}

void TForm3::InvertSlotPicture(vcl::TImage* slot) {
    QImage& image = slot->Picture->Bitmap()->MutableImage();
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) row[x] = row[x] ^ 0x00FFFFFFu;  // 255 - r, g, b
    }
    slot->Picture->Bitmap()->SetImage(image);
    slot->Invalidate();
}

void TForm3::InvertSelectedSlot() {
    if (SelectedSlot >= 1 && SelectedSlot <= 100) InvertSlotPicture(Slot[SelectedSlot]);
}

void TForm3::SlotClick(int k) {
    if (k < 1 || k > 100) return;
    InvertSelectedSlot();
    InvertSlotPicture(Slot[k]);
    Slot[k]->Repaint();
    SelectedSlot = k;
    // The flag follows the slot clicked last, so a later choice of a slot
    // with a picture is taken.
    EmptySlotChosen = k >= icons::IconStore::kFirstCustomSlot && CustomIconIndex[k - 41] == 0 ? 1 : 0;
}

void TForm3::SlotDblClick(int k) {
    SlotClick(k);
    Close();
    ModalResult = vcl::mrOk;
}

void TForm3::Label2Click(vcl::TObject*) {
    if (SelectedSlot == 0) EmptySlotChosen = 1;
    Close();
    ModalResult = vcl::mrOk;
}

void TForm3::Image1103Click(vcl::TObject*) {
    Close();
    ModalResult = vcl::mrCancel;
}

void TForm3::Image1MouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

void TForm3::Image1104Click(vcl::TObject*) { vcl::Application->Minimize(); }

void TForm3::Image1105Click(vcl::TObject*) {
    // To the notification area with the picker still open: restoring shows
    // it again (page code 3).
    SuspendModal();
    vcl::Application->HostWindow()->hide();
}

void TForm3::Image1101Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TForm3::Image1107Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

namespace {

// The window buttons' pictures: "<stem>1.png" plain, "<stem>2.png" lit.
struct HoverPicture {
    vcl::TImage1* TForm3::*button;
    const char* stem;
};
constexpr HoverPicture HoverPictures[] = {
    {&TForm3::Image1103, "TOP-ICON-back-"}, {&TForm3::Image1104, "TOP-ICON---"},
    {&TForm3::Image1105, "TOP-ICON-X-"},    {&TForm3::Image1101, "KAVRO-WEB-"},
    {&TForm3::Image1107, "TOP-ICON-forum-"}, {&TForm3::Image1108, "TOP-ICON-symc-"},
};

}  // namespace

void TForm3::ShowHover(vcl::TObject* Sender, bool lit) {
    for (const auto& h : HoverPictures)
        if (Sender == this->*h.button)
            (this->*h.button)->Picture->LoadFromFile(DevicePicture(std::string(h.stem) + (lit ? "2" : "1") + ".png"));
}

void TForm3::HoverEnter(vcl::TObject* Sender) { ShowHover(Sender, true); }
void TForm3::HoverLeave(vcl::TObject* Sender) { ShowHover(Sender, false); }

void TForm3::LabelEnter(vcl::TObject* Sender) {
    auto* l = static_cast<vcl::TLabel*>(Sender);
    l->Font->Color = vcl::clWhite;
    l->Font->Style = vcl::fsBold;
}

void TForm3::LabelLeave(vcl::TObject* Sender) {
    auto* l = static_cast<vcl::TLabel*>(Sender);
    l->Font->Color = vcl::clGray;
    l->Font->Style = 0;
}
