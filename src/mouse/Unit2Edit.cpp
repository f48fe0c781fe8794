// The mouse button page: opening a slot's edit page, the parameter panel
// (X/Y values, information text, key capture), the back action of the edit
// page and opening the macro editor on a macro slot.
#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "controls/PagePictures.h"
#include "device/CommandMouseLink.h"
#include "mouse/Unit1.h"
#include "mouse/Unit2.h"
#include "mouse/Unit3.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"

namespace {

using platform::DevicePicture;

constexpr int XUnlockedTop = 20, XLockedTop = 33;
constexpr int ValueStep = 50;  // a slider position p shows (p + 1) x 50

std::string Value(const char* axis, int position) { return axis + std::to_string((position + 1) * ValueStep); }

void SetShown(std::initializer_list<vcl::TControl*> controls, bool visible) {
    for (vcl::TControl* c : controls) c->Visible = visible;
}

}  // namespace

// The parameter panel's own controls; the X and Y sliders come with the
// form's creation, as the grids' scroll bars do.
void TForm2::CreateParameterPanel() {
    using namespace vcl;
    auto label = [this](int x, int y, int w, int h, const std::string& caption) {
        auto* l = new TLabel(Panel3);
        l->SetBounds(x, y, w, h);
        l->Transparent = true;
        l->Font->Color = clWhite;
        l->Caption = caption;
        return l;
    };
    // Captions the language file does not give.
    Label47->Caption = "MACRO";
    Label48->Caption = "CANCEL";
    Label49->Caption = "CANCEL";
    Label44 = label(10, 12, 400, 20, "Please input 0~9  or a ~z or num0 ~num9  or f1~f12");
    Label52 = label(10, 86, 90, 20, "+ mouse key");
    Label50 = label(420, 128, 60, 22, "O K");
    Label50->Alignment = taCenter;
    Label50->Font->Size = 11;
    Label51->SetBounds(10, 40, 460, 80);
    Image153 = new TImage(Panel3);
    Image153->SetBounds(412, 30, 20, 20);
    Image152 = new TImage(Panel3);
    Image152->SetBounds(474, 6, 19, 19);
    Image152->Transparent = true;
    TRadioButton** radios[4] = {&RadioButton1, &RadioButton2, &RadioButton3, &RadioButton4};
    const char* captions[4] = {"NONE", "LEFT", "WHEEL", "RIGHT"};
    for (int i = 0; i < 4; ++i) {
        *radios[i] = new TRadioButton(Panel3);
        (*radios[i])->SetBounds(110 + 80 * i, 86, 76, 20);
        (*radios[i])->Caption = captions[i];
        (*radios[i])->Font->Color = clWhite;
        (*radios[i])->Visible = false;
    }
    RadioButton1->Checked = true;
    Edit1->ReadOnly = true;
    Edit1->SetBounds(420, 40, 70, 24);
    Edit1->OnKeyDown = Method(this, &TForm2::Edit1KeyDown);
    Label50->OnClick = Method(this, &TForm2::Label50Click);
    Image152->OnClick = Method(this, &TForm2::Image152Click);
    Image153->OnClick = Method(this, &TForm2::Image153Click);
    Label51->OnClick = Method(this, &TForm2::Label51Click);
    SetShown({Label44, Label52, Label50, Edit1}, false);

    // The cell frames and the EDIT spot are drawn into the grids.
    auto hidden = [this](int w, int h) {
        auto* i = new TImage(this);
        i->SetBounds(0, 0, w, h);
        i->Visible = false;
        return i;
    };
    Image115 = hidden(196, 196);
    Image116 = hidden(196, 196);
    Image146 = hidden(100, 20);
    Image129 = new TImage(Panel2);
    Image129->SetBounds(593, 27, 22, 21);
    Image142 = new TImage(Panel2);
    Image142->SetBounds(593, 594, 22, 21);
    Timer4 = new TTimer(this);
    Timer4->Enabled = false;
    Timer4->Interval = 150;
    Timer4->OnTimer = Method(this, &TForm2::Timer4Timer);
    Timer5 = new TTimer(this);
    Timer5->Enabled = false;
    Timer5->Interval = 800;
    Timer5->OnTimer = Method(this, &TForm2::Timer5Timer);
    Timer6 = new TTimer(this);
    Timer6->Enabled = false;
    Timer6->Interval = 30;
    Timer6->OnTimer = Method(this, &TForm2::Timer6Timer);
}

// Events and pictures of the edit page, once the form's sliders exist.
void TForm2::WireEditPage() {
    using namespace vcl;
    using controls::SetPicture;
    SetPicture(Image115, controls::CellFrame(false));
    SetPicture(Image116, controls::CellFrame(true));
    SetPicture(Image146, controls::EditSpot());
    SetPicture(Image150, controls::SlotHighlight());
    SetPicture(Image129, controls::GridArrow(true));
    SetPicture(Image142, controls::GridArrow(false));
    SetPicture(Image154, controls::PageTrack(Image154->Width, Image154->Height));
    Image152->Picture->LoadFromFile(DevicePicture("TOP-ICON-X-1.png"));
    Image153->Picture->LoadFromFile(DevicePicture(XYLocked ? "lock.bmp" : "unlock.bmp"));
    Image126->Picture->LoadFromFile(DevicePicture("BAR-1-down.png"));
    Image127->Picture->LoadFromFile(DevicePicture("BAR-1-up.png"));

    XSlider->OnChange = Method(this, &TForm2::XSliderChange);
    YSlider->OnChange = Method(this, &TForm2::YSliderChange);
    XSlider->Top = XYLocked ? XLockedTop : XUnlockedTop;
    FunctionGridSlider->OnChange = Method(this, &TForm2::FunctionGridSliderChange);
    MacroGridSlider->OnChange = Method(this, &TForm2::MacroGridSliderChange);
    KeyGridSlider->OnChange = Method(this, &TForm2::KeyGridSliderChange);
    for (TBitmapSlider* s : {FunctionGridSlider, MacroGridSlider, KeyGridSlider}) {
        s->SetBounds(593, 48, 22, 546);
        s->Visible = false;
    }

    DrawGrid1->OnDrawCell = Method(this, &TForm2::DrawGrid1DrawCell);
    DrawGrid2->OnDrawCell = Method(this, &TForm2::DrawGrid2DrawCell);
    DrawGrid3->OnDrawCell = Method(this, &TForm2::DrawGrid3DrawCell);
    DrawGrid1->OnMouseDown = Method(this, &TForm2::DrawGrid1MouseDown);
    DrawGrid2->OnMouseDown = Method(this, &TForm2::DrawGrid2MouseDown);
    DrawGrid3->OnMouseDown = Method(this, &TForm2::DrawGrid3MouseDown);
    DrawGrid1->OnDblClick = Method(this, &TForm2::DrawGrid1DblClick);
    DrawGrid2->OnDblClick = Method(this, &TForm2::DrawGrid2DblClick);
    DrawGrid3->OnDblClick = Method(this, &TForm2::DrawGrid3DblClick);
    DrawGrid1->OnMouseWheelUp = Method(this, &TForm2::DrawGrid1MouseWheelUp);
    DrawGrid1->OnMouseWheelDown = Method(this, &TForm2::DrawGrid1MouseWheelDown);
    DrawGrid2->OnMouseWheelUp = Method(this, &TForm2::DrawGrid2MouseWheelUp);
    DrawGrid2->OnMouseWheelDown = Method(this, &TForm2::DrawGrid2MouseWheelDown);
    DrawGrid3->OnMouseWheelUp = Method(this, &TForm2::DrawGrid3MouseWheelUp);
    DrawGrid3->OnMouseWheelDown = Method(this, &TForm2::DrawGrid3MouseWheelDown);
    DrawGrid1->OnMouseMove = Method(this, &TForm2::DrawGrid1MouseMove);
    for (TDrawGrid* g : {DrawGrid1, DrawGrid2, DrawGrid3}) g->DefaultDrawing = false;
    Image129->OnMouseDown = Method(this, &TForm2::Image129MouseDown);
    Image129->OnMouseUp = Method(this, &TForm2::Image129MouseUp);
    Image142->OnMouseDown = Method(this, &TForm2::Image142MouseDown);
    Image142->OnMouseUp = Method(this, &TForm2::Image142MouseUp);

    // Slots: the picture, and the icon or the cover picture over it.
    void (TForm2::*slotClicks[9])(TObject*) = {&TForm2::Image130Click, &TForm2::Image137Click, &TForm2::Image131Click,
                                               &TForm2::Image133Click, &TForm2::Image132Click, &TForm2::Image135Click,
                                               &TForm2::Image134Click, &TForm2::Image138Click, &TForm2::Image136Click};
    for (int s = 0; s < 9; ++s) {
        SlotPicture(s)->OnClick = Method(this, slotClicks[s]);
        SlotIcon(s)->OnClick = Method(this, slotClicks[s]);
    }
    Image118->OnClick = Method(this, &TForm2::Image130Click);
    Image123->OnClick = Method(this, &TForm2::Image131Click);
    Image125->OnClick = Method(this, &TForm2::Image125Click);
    Image111->OnClick = Method(this, &TForm2::Image125Click);
    for (int s = 0; s < 10; ++s) {
        initialPlaces_[s][0] = SlotPicture(s)->BoundsRect();
        initialPlaces_[s][1] = SlotIcon(s)->BoundsRect();
        initialPlaces_[s][2] = SlotUpperLine(s)->BoundsRect();
        initialPlaces_[s][3] = SlotLowerLine(s)->BoundsRect();
        initialPlaces_[s][4] = SlotNameLabel(s)->BoundsRect();
    }

    // Navigation.
    Image143->OnClick = Method(this, &TForm2::Image143Click);
    Image121->OnClick = Method(this, &TForm2::Image121Click);
    Image122->OnClick = Method(this, &TForm2::Image122Click);
    Image144->OnClick = Method(this, &TForm2::Image144Click);
    Image151->OnClick = Method(this, &TForm2::Image151Click);
    Label38->OnClick = Method(this, &TForm2::Label38Click);
    Label47->OnClick = Method(this, &TForm2::Label47Click);
    Label23->OnClick = Method(this, &TForm2::Label23Click);
    Label21->OnClick = Method(this, &TForm2::Label21Click);
    Label41->OnClick = Method(this, &TForm2::Label41Click);
    Label22->OnClick = Method(this, &TForm2::Label22Click);
    Label48->OnClick = Method(this, &TForm2::Label48Click);
    Label49->OnClick = Method(this, &TForm2::Label49Click);
    Label39->OnClick = Method(this, &TForm2::Label39Click);
    Label40->OnClick = Method(this, &TForm2::Label40Click);
    Label36->OnClick = Method(this, &TForm2::Label36Click);
    Image126->OnClick = Method(this, &TForm2::Image126Click);
    Image127->OnClick = Method(this, &TForm2::Image127Click);
    OnMouseWheelUp = Method(this, &TForm2::FormMouseWheelUp);
    OnMouseWheelDown = Method(this, &TForm2::FormMouseWheelDown);
    for (TControl* c : std::initializer_list<TControl*>{Image120, Image143, Image121, Image122, Image144, Image147,
                                                         Image151, Image126, Image127, Label23, Label36, Label39,
                                                         Label40, Label48, Label49, Label38, Label47, Label21,
                                                         Label41, Label22, Label50}) {
        c->OnMouseEnter = Method(this, &TForm2::HoverEnter);
        c->OnMouseLeave = Method(this, &TForm2::HoverLeave);
    }
}

// ---- slot clicks ----

void TForm2::SlotClick(int slot) {
    SlotCaption = SlotNameLabel(slot)->Caption;
    // The left and right buttons trade places for a left hand.
    if (LeftHanded == 1 && (slot == 0 || slot == 2)) slot = 2 - slot;
    EditSlot = slot;
    OpenButtonEditor(slot);
}

void TForm2::Image130Click(vcl::TObject*) { SlotClick(0); }
void TForm2::Image137Click(vcl::TObject*) { SlotClick(1); }
void TForm2::Image131Click(vcl::TObject*) { SlotClick(2); }
void TForm2::Image133Click(vcl::TObject*) { SlotClick(3); }
void TForm2::Image132Click(vcl::TObject*) { SlotClick(4); }
void TForm2::Image135Click(vcl::TObject*) { SlotClick(5); }
void TForm2::Image134Click(vcl::TObject*) { SlotClick(6); }
void TForm2::Image138Click(vcl::TObject*) { SlotClick(7); }
void TForm2::Image136Click(vcl::TObject*) { SlotClick(8); }

void TForm2::OpenButtonEditor(int slot) {
    const bool image = mouse::IsMemoryImageModel(ModelName);
    const mouse::Struct_Profile& profile = Profiles[size_t(mouse::ProfileInRange(ActiveProfile))];
    mouse::EditTab tab = mouse::EditTab::Basic;
    bool onMacros = false;
    if (image) {
        const int b = mouse::SlotLayout(ModelName, ButtonPage, slot);
        if (b == mouse::EmptySlot) return;
        const mouse::ButtonRecord& r = profile.ButtonRecord[size_t(b)];
        tab = mouse::MemoryImageOpeningTab(r);
        onMacros = tab == mouse::EditTab::Macros;
        AssignmentKind = tab == mouse::EditTab::Macros ? 0 : tab == mouse::EditTab::KeyMapping ? 1 : 2;
        if (tab == mouse::EditTab::KeyMapping) CapturedKey = r[2];
    } else {
        if (slot < 0 || slot >= mouse::CommandButtonSlots) return;
        const auto opening =
            mouse::CommandOpeningTab(*this, profile.MapFlag[size_t(slot)], profile.MapAddress[size_t(slot)]);
        if (!opening) return;
        tab = opening->tab;
        onMacros = opening->onMacros;
        if (opening->resetHover) HoverCell[0] = HoverCell[1] = 0;
    }
    // Both families end the edit page with SAVE, DEFAULT or CANCEL.
    EditPageOpen = 1;
    OpenOnMacros = onMacros;
    ShowView(EditView);
    switch (tab) {
        case mouse::EditTab::Macros: Label22Click(this); break;
        case mouse::EditTab::KeyMapping: Label41Click(this); break;
        case mouse::EditTab::Basic: Label21Click(this); break;
    }
}

// ---- parameter panel ----

void TForm2::OpenXYPanel(int item) {
    SetShown({Label44, Edit1}, false);
    XSlider->Visible = true;
    if (XYLocked) {
        XSlider->Top = XLockedTop;
        YSlider->SetValue(XSlider->GetValue());
        YSlider->Visible = false;
        Label46->Caption = Value("Y:", XSlider->GetValue());
    } else {
        XSlider->Top = XUnlockedTop;
        YSlider->Visible = true;
    }
    SetShown({Image153, Label45, Label46}, true);
    SetShown({Label52, RadioButton1, RadioButton2, RadioButton3, RadioButton4}, item == 13);
    if (item == 13) RadioButton1->Checked = true;
    KeyCaptureMode = 0;
    Panel3->Visible = true;
    Panel3->BringToFront();
    Label50->Visible = true;
    Label51->Visible = false;
    FunctionGridSlider->Visible = false;
    DrawGrid1->Enabled = false;
}

void TForm2::OpenInformationPanel() {
    SetShown({Label45, Label46, Label44, Label52, RadioButton1, RadioButton2, RadioButton3, RadioButton4, Image153, Edit1,
          XSlider, YSlider, Label50},
         false);
    Label51->Visible = true;
    Panel3->Visible = true;
    Panel3->BringToFront();
}

void TForm2::OpenKeyCapture() {
    SetShown({Label51, XSlider, YSlider, Image153, Label45, Label46, Label52, RadioButton1, RadioButton2, RadioButton3,
          RadioButton4},
         false);
    SetShown({Label50, Edit1, Label44}, true);
    KeyCaptureMode = 1;
    CapturedKey = 0x04;
    Edit1->Text = "A";
    Panel3->Visible = true;
    Panel3->BringToFront();
    KeyGridSlider->Visible = false;
    DrawGrid3->Enabled = false;
    Edit1->SetFocus();
}

void TForm2::XSliderChange(vcl::TObject*) {
    Label45->Caption = Value("X:", XSlider->GetValue());
    if (XYLocked) Label46->Caption = Value("Y:", XSlider->GetValue());
}

void TForm2::YSliderChange(vcl::TObject*) { Label46->Caption = Value("Y:", YSlider->GetValue()); }

void TForm2::Image153Click(vcl::TObject*) {
    XYLocked = !XYLocked;
    XSlider->Top = XYLocked ? XLockedTop : XUnlockedTop;
    Image153->Picture->LoadFromFile(DevicePicture(XYLocked ? "lock.bmp" : "unlock.bmp"));
    YSlider->Visible = !XYLocked;
    YSlider->SetValue(XSlider->GetValue());
    Label46->Caption = Value("Y:", XSlider->GetValue());
}

void TForm2::Label50Click(vcl::TObject*) {
    if (KeyCaptureMode) {
        const int index = mouse::ModifierKeyIndex(SelectedKey);
        if (index >= 0) ModifierKeys[index] = CapturedKey;
        Panel3->Visible = false;
        KeyGridSlider->Visible = true;
        DrawGrid3->Enabled = true;
        DrawGrid3->SetFocus();
    } else {
        const int x = XSlider->GetValue() + 1;
        const int y = (XYLocked ? XSlider->GetValue() : YSlider->GetValue()) + 1;
        if (FunctionGridCell[0] == 4 && FunctionGridCell[1] == 1) {
            XYMouseKey = RadioButton2->Checked ? 1 : RadioButton4->Checked ? 2 : RadioButton3->Checked ? 4 : 0;
            XYValues[0][0] = uint8_t(x);
            XYValues[0][1] = uint8_t(y);
        } else if (FunctionGridCell[0] == 4 && FunctionGridCell[1] == 2) {
            XYValues[1][0] = uint8_t(x);
            XYValues[1][1] = uint8_t(y);
        }
        SetShown({XSlider, YSlider, Image153, Label45, Label46, Panel3}, false);
        FunctionGridSlider->Visible = true;
        DrawGrid1->Enabled = true;
        DrawGrid1->SetFocus();
    }
    SetShown({Label52, RadioButton1, RadioButton2, RadioButton3, RadioButton4}, false);
}

void TForm2::CloseParameterPanel() {
    SetShown({Image153, Label45, Label46, Label51, Panel3, Label52, RadioButton1, RadioButton2, RadioButton3, RadioButton4},
         false);
    vcl::TDrawGrid* grid = KeyCaptureMode ? DrawGrid3 : DrawGrid1;
    SliderOf(grid)->Visible = true;
    grid->Enabled = true;
    if (grid->Visible && Visible) grid->SetFocus();
}

void TForm2::Image152Click(vcl::TObject*) { CloseParameterPanel(); }

void TForm2::Label51Click(vcl::TObject*) { Panel3->Visible = false; }

void TForm2::Edit1KeyDown(vcl::TObject*, vcl::WORD& Key, vcl::TShiftState) {
    const auto captured = mouse::CaptureOfVirtualKey(Key);
    if (!captured) {
        Key = 0;
        return;
    }
    Edit1->Text = captured->text;
    CapturedKey = captured->usage;
}

// ---- back to the profile view ----

void TForm2::Image120Click(vcl::TObject*) {
    if (Panel3->Visible) return;
    EditPageOpen = 0;
    ShowEnabledProfileTabs();
    ShowView(ProfileView);
    SetTabLook(Label38, true);
    SetTabLook(Label47, false);
    SetTabLook(Label22, false);
    ShowBreadcrumb("");
    if (!ResendActiveProfile()) MouseDidNotAnswer(NotInEffectText);
}

// ---- the macro editor ----

void TForm2::OpenMacroEditor(int slot) {
    if (!Form1 || slot < 0 || slot >= mouse::MaxMacroSlots) return;
    Form1->MacroSlot = slot;
    Form1->Left = Left;
    Form1->Top = Top;
    if (HomePage) {
        HomePage->Left = Left;
        HomePage->Top = Top;
    }
    Form1->OpenMacroSlot();
    Form1->Show();
    Hide();
    const std::string banner = platform::ExeDir() + "Device\\" + Label35->Caption() + "b.png";
    Form1->Image145->Picture->LoadFromFile(banner);
    if (Form3) Form3->Image1102->Picture->LoadFromFile(banner);
}
