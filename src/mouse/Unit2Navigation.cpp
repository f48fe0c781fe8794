// The mouse button page: moving around the page and leaving it. The view
// tabs PROFILES, MACRO and SETTINGS, the edit page's grid tabs and its
// CANCEL, the macro list's CANCEL, the window buttons, the tenth slot, the
// page arrows and the wheel over the page, and the hover looks.

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "device/CommandMouseLink.h"
#include "mouse/Unit2.h"
#include "mouse/Unit8.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"
#include "shell/app/WebAddress.h"

namespace {

constexpr vcl::TColor Highlight = vcl::RGB(236, 108, 0);
constexpr vcl::TColor TabGrey = vcl::RGB(128, 128, 128);
constexpr int PageStep = 3;  // the memory-image arrows move by a screen of three rows
constexpr int WipeSize = 65;  // the wipe covers a slot icon from the top down
constexpr int WipeStep = 5;

struct HoverPicture {
    vcl::TImage* TForm2::*control;
    const char* over;
    const char* out;
};

void Place(vcl::TControl* c, const vcl::TRect& r) { c->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

}  // namespace

// ---- shared steps of the views ----

void TForm2::ShowBreadcrumb(const std::string& tail) {
    Label34->Caption = "\\" + shell::LanguageIni().ReadString("title", "2", "PROFILES") + "\\" + tail;
}

bool TForm2::ResendActiveProfile() {
    if (mouse::IsMemoryImageModel(ModelName) || !Transmit) return true;
    const int failed = device::MouseLink::FailedExchanges();
    const int active = Transmit->GetActiveProfile(DeviceSlot);
    // A profile that did not come is not sent back as profile 0.
    return device::MouseLink::FailedExchanges() == failed && Transmit->SetActiveProfile(DeviceSlot, active);
}

void TForm2::SetTabLook(vcl::TLabel* label, bool current) {
    label->Font->Color = current ? Highlight : TabGrey;
    label->Font->Style = current ? vcl::fsBold : 0;
}

// ---- view tabs ----

void TForm2::Label38Click(vcl::TObject*) {
    if (Panel3->Visible) return;
    ShowEnabledProfileTabs();
    ShowView(ProfileView);
    SetTabLook(Label47, false);
    SetTabLook(Label22, false);
    SetTabLook(Label38, true);
    ShowBreadcrumb("");
    if (!ResendActiveProfile()) MouseDidNotAnswer(NotInEffectText);
}

void TForm2::Label47Click(vcl::TObject* Sender) {
    // The parameter panel belongs to the edit page: it is closed first.
    if (Panel3->Visible) return;
    if (EditPageOpen) Label48Click(Sender);
    MacroAssignMode = 0;
    ShowView(MacroListView);
    SetTabLook(Label47, true);
    SetTabLook(Label38, false);
    SetTabLook(Label22, false);
    DrawGrid2->Invalidate();
    if (Visible) DrawGrid2->SetFocus();
}

void TForm2::Label23Click(vcl::TObject*) {
    // Leaving with the parameter panel open would leave the program with
    // no page to show: the panel closes first, nothing stored.
    if (Panel3->Visible) CloseParameterPanel();
    // The edit page left open would come back without its grids: it ends
    // as its CANCEL ends it, nothing stored.
    if (View == EditView) Label48Click(this);
    if (!Form8) return;
    Form8->Left = Left;
    Form8->Top = Top;
    if (HomePage) {
        HomePage->Left = Left;
        HomePage->Top = Top;
    }
    Form8->Show();
    Hide();
    if (Form8->Loaded == 0) {
        Form8->Timer1->Enabled = true;
        return;
    }
    if (mouse::IsMemoryImageModel(ModelName)) {
        Form8->ShowProfileColour(ActiveProfile);
        Form8->ShowDpiStage(Form8->DpiStage);
        return;
    }
    if (!Transmit) return;
    Form8->ShowProfileColour(Transmit->GetActiveProfile(DeviceSlot));
    if (!mouse::IsVesprilModel(ModelName)) Form8->ShowHandedness(Transmit->GetLeftHanded(DeviceSlot));
    Form8->ShowDpiStage(Transmit->GetDpiStage(DeviceSlot));
}

// ---- edit page tabs ----

void TForm2::GridTab(mouse::EditTab tab) {
    using mouse::EditTab;
    if (View != EditView) return;  // the grid tabs belong to an opened button
    if (tab == EditTab::Basic && Label51->Visible) Panel3->Visible = false;
    if (Panel3->Visible) return;
    if (tab == EditTab::KeyMapping) DrawGrid3->Invalidate();  // the previous cell's frame goes plain
    vcl::TLabel* label = tab == EditTab::Basic ? Label21 : tab == EditTab::KeyMapping ? Label41 : Label22;
    vcl::TDrawGrid* grid = tab == EditTab::Basic ? DrawGrid1 : tab == EditTab::KeyMapping ? DrawGrid3 : DrawGrid2;
    const mouse::GridCells& cells = tab == EditTab::Basic ? FunctionCells : tab == EditTab::KeyMapping ? KeyCells : MacroCells;
    int& opening = tab == EditTab::Basic ? OpeningFunction : tab == EditTab::KeyMapping ? OpeningKey : OpeningMacro;
    int* cell = GridCellOf(grid);
    vcl::TBitmapSlider* slider = SliderOf(grid);

    Label34->Caption = "\\" + Label38->Caption() + "\\" + SlotCaption + "\\" + label->Caption();
    for (vcl::TLabel* l : {Label21, Label41, Label22}) SetTabLook(l, l == label);
    EditMode = int(tab);
    if (tab == EditTab::Macros)
        MacroAssignMode = 1;
    else
        SlotDefaultFunction =
            shell::LanguageIni().ReadInteger(ModelName + "-icon" + std::to_string(EditSlot), "Default", EditSlot);

    // The button's current assignment, when this tab holds it.
    const bool image = mouse::IsMemoryImageModel(ModelName);
    const bool vespril = mouse::IsVesprilModel(ModelName);
    const int button = image ? mouse::SlotLayout(ModelName, ButtonPage, EditSlot) : EditSlot;
    const bool known = button >= 0 && button < mouse::MaxButtons;
    const int a = known ? Profiles[size_t(mouse::ProfileInRange(ActiveProfile))].Assignment[size_t(button)] : -1;
    bool search = false, keep = false;
    int value = a;
    switch (tab) {
        case EditTab::Basic: search = image ? AssignmentKind == 2 : !OpenOnMacros && !(vespril && a > 49); break;
        case EditTab::KeyMapping:
            if (image) {
                search = AssignmentKind == 1;
            } else if (!OpenOnMacros) {
                search = vespril && a >= 50;
                value = a - 50;
                keep = !vespril;
            }
            break;
        case EditTab::Macros: search = OpenOnMacros; break;
    }
    int c = -1, r = -1;
    if (keep) {
        if (cell[0] >= 0) grid->SelectCell(cell[1], cell[0]);
    } else if (known && search && mouse::FindGridCell(cells, grid->RowCount, value, c, r)) {
        const int top = std::max(r - 1, 0);
        grid->TopRow = top;
        slider->SetValue(top);
        cell[0] = r;
        cell[1] = c;
        opening = cells[size_t(c)][size_t(r)];
        grid->SelectCell(c, r);
        grid->TopRow = top;
    } else {
        grid->TopRow = 0;
        slider->SetValue(0);
        cell[0] = cell[1] = -1;
        opening = -1;
    }
    SelectedFunction = SelectedMacro = SelectedKey = -1;
    ShowView(EditView);
    grid->Invalidate();
    if (Visible) grid->SetFocus();
}

void TForm2::Label21Click(vcl::TObject*) { GridTab(mouse::EditTab::Basic); }
void TForm2::Label41Click(vcl::TObject*) { GridTab(mouse::EditTab::KeyMapping); }
void TForm2::Label22Click(vcl::TObject*) { GridTab(mouse::EditTab::Macros); }

void TForm2::Label48Click(vcl::TObject*) {
    if (Panel3->Visible) return;
    EditPageOpen = 0;
    ShowView(ProfileView);
    ShowBreadcrumb("");
    if (!ResendActiveProfile()) MouseDidNotAnswer(NotInEffectText);
}

void TForm2::Label49Click(vcl::TObject* Sender) { Image120Click(Sender); }

// ---- window buttons ----

void TForm2::Image143Click(vcl::TObject* Sender) {
    // Leaving with the parameter panel open would leave the program with
    // no page to show: the panel closes first, nothing stored.
    if (Panel3->Visible) CloseParameterPanel();
    if (Label49->Visible) Label49Click(Sender);
    if (Label48->Visible) Label48Click(Sender);
    if (HomePage) {
        HomePage->Left = Left;
        HomePage->Top = Top;
        HomePage->Show();
    }
    Hide();
}

void TForm2::Image121Click(vcl::TObject*) {
    if (Panel3->Visible) return;
    vcl::Application->Minimize();
}

void TForm2::Image122Click(vcl::TObject*) {
    if (Panel3->Visible) return;
    vcl::Application->HideToTray(this);
}

void TForm2::Image144Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TForm2::Image151Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

// ---- slots and pages ----

void TForm2::Image125Click(vcl::TObject*) {
    SlotCaption = Label20->Caption;
    EditSlot = 9;
    OpenButtonEditor(9);
}

// Command models: the ten slots move up by one row for the second page
// (slot 9 comes in at slot 6's place) and back to their first places; the
// view table shows the slots of the page.
void TForm2::ShiftCommandSlots(bool toSecondPage) {
    auto controls = [this](int s) {
        return std::array<vcl::TControl*, 5>{SlotPicture(s), SlotIcon(s), SlotUpperLine(s), SlotLowerLine(s),
                                             SlotNameLabel(s)};
    };
    for (int s = 3; s < 10; ++s)
        for (int k = 0; k < 5; ++k) Place(controls(s)[size_t(k)], initialPlaces_[toSecondPage ? s - 3 : s][k]);
}

void TForm2::Image126Click(vcl::TObject*) {
    if (LastButtonPage == 0) return;
    if (mouse::IsMemoryImageModel(ModelName)) {
        ButtonPage = std::min(ButtonPage + PageStep, LastButtonPage);
        DrawMemoryModelSlotPictures(ButtonPage);
        ShowView(View);
        DrawMemoryModelPage(ActiveProfile, ButtonPage);
        return;
    }
    if (ButtonPage == 0) {
        ButtonPage = 1;
        ShiftCommandSlots(true);
    }
    ShowView(View);
}

void TForm2::Image127Click(vcl::TObject*) {
    if (LastButtonPage == 0) return;
    if (mouse::IsMemoryImageModel(ModelName)) {
        ButtonPage = std::max(ButtonPage - PageStep, 0);
        DrawMemoryModelSlotPictures(ButtonPage);
        ShowView(View);
        DrawMemoryModelPage(ActiveProfile, ButtonPage);
        return;
    }
    if (ButtonPage == 1) {
        ButtonPage = 0;
        ShiftCommandSlots(false);
    }
    ShowView(View);
}

void TForm2::FormMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState, vcl::TPoint, bool&) {
    if (!Panel2->Visible) Image127Click(Sender);
}

void TForm2::FormMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState, vcl::TPoint, bool&) {
    if (!Panel2->Visible) Image126Click(Sender);
}

// ---- the wipe over a changed slot ----

void TForm2::Timer6Timer(vcl::TObject*) {
    if (Image150->Height < WipeSize) {
        Image150->Height = Image150->Height() + WipeStep;
        return;
    }
    Timer6->Enabled = false;
    Image150->Visible = false;
    Image150->SetBounds(Image150->Left, Image150->Top, WipeSize, 0);
}

// ---- hover looks ----

void TForm2::ShowHover(vcl::TObject* Sender, bool over) {
    static const HoverPicture pictures[] = {
        {&TForm2::Image126, "BAR-2-down.png", "BAR-1-down.png"},
        {&TForm2::Image127, "BAR-2-up.png", "BAR-1-up.png"},
    };
    static const std::pair<vcl::THoverImage* TForm2::*, const char*> buttons[] = {
        {&TForm2::Image120, "TOP-ICON-back-"}, {&TForm2::Image143, "TOP-ICON-home-"},
        {&TForm2::Image121, "TOP-ICON---"},    {&TForm2::Image122, "TOP-ICON-X-"},
        {&TForm2::Image144, "KAVRO-WEB-"},     {&TForm2::Image147, "TOP-ICON-symc-"},
        {&TForm2::Image151, "TOP-ICON-forum-"},
    };
    for (const auto& [button, stem] : buttons)
        if (Sender == this->*button) {
            (this->*button)->Picture->LoadFromFile(platform::DevicePicture(std::string(stem) + (over ? "2" : "1") + ".png"));
            return;
        }
    for (const HoverPicture& p : pictures)
        if (Sender == this->*p.control) {
            (this->*p.control)->Picture->LoadFromFile(platform::DevicePicture(over ? p.over : p.out));
            return;
        }
    auto* label = dynamic_cast<vcl::TLabel*>(Sender);
    if (!label) return;
    if (label == Label50) {
        label->Font->Style = over ? vcl::fsBold : 0;
        return;
    }
    // The current tab keeps its look.
    const bool tab = label == Label38 || label == Label47 || label == Label21 || label == Label41 || label == Label22;
    if (tab && label->Font->Color == Highlight) return;
    label->Font->Color = over ? vcl::clWhite : TabGrey;
    label->Font->Style = over ? vcl::fsBold : 0;
}

void TForm2::HoverEnter(vcl::TObject* Sender) { ShowHover(Sender, true); }
void TForm2::HoverLeave(vcl::TObject* Sender) { ShowHover(Sender, false); }
