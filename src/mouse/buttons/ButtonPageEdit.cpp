// The mouse button page: opening a slot's edit page, the parameter panel
// (X/Y values, information text, key capture), the back action of the edit
// page and opening the macro editor on a macro slot.
#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "controls/PagePictures.h"
#include "mouse/buttons/ButtonPage.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/MouseMacroEditorOpening.h"
#include "pages/contracts/PageRegistry.h"
#include "shell/Startup.h"

namespace {

using platform::DevicePicture;

// Two resting heights for the X slider: 20 when the Y slider shares the panel, 33 when the lock
// hides it.
constexpr int XUnlockedTop = 20, XLockedTop = 33;
constexpr int ValueStep = 50;  // a slider position p shows (p + 1) x 50

// Turns a slider position into its label: position 3 on the X axis gives "X:200". to_string makes
// the right operand a std::string, so the + joins text and does not move the axis pointer.
std::string Value(const char* axis, int position) { return axis + std::to_string((position + 1) * ValueStep); }

// Each pointer is used unchecked, so every control in the list has to exist before the call.
void SetShown(std::initializer_list<vcl::TControl*> controls, bool visible) {
    for (vcl::TControl* c : controls) c->Visible = visible;
}

}  // namespace

// The parameter panel's own controls; the X and Y sliders come with the
// form's creation, as the grids' scroll bars do.
void TButtonPage::CreateParameterPanel() {
    using namespace vcl;
    auto label = [this](int x, int y, int w, int h, const std::string& caption) {
        auto* l = new TLabel(ParameterPanel);
        l->SetBounds(x, y, w, h);
        l->Transparent = true;
        l->Font->Color = clWhite;
        l->Caption = caption;
        return l;
    };
    // Captions the language file does not give.
    MacroTab->Caption = "MACRO";
    EditCancelButton->Caption = "CANCEL";
    MacroListCancelButton->Caption = "CANCEL";
    KeyCapturePrompt = label(10, 12, 400, 20, "Please input 0~9  or a ~z or num0 ~num9  or f1~f12");
    MouseKeyCaption = label(10, 86, 90, 20, "+ mouse key");
    OkButton = label(420, 128, 60, 22, "O K");
    OkButton->Alignment = taCenter;
    OkButton->Font->Size = 11;
    InformationText->SetBounds(10, 40, 460, 80);
    XYLockButton = new TImage(ParameterPanel);
    XYLockButton->SetBounds(412, 30, 20, 20);
    ParameterCloseButton = new TImage(ParameterPanel);
    ParameterCloseButton->SetBounds(474, 6, 19, 19);
    ParameterCloseButton->Transparent = true;
    // Holds the addresses of the four member pointers so that the loop can fill them. The order
    // has to match captions. The buttons land at x = 110, 190, 270 and 350, each 76 wide, which
    // leaves 4 pixels between neighbours.
    TRadioButton** radios[4] = {&MouseKeyNone, &MouseKeyLeft, &MouseKeyWheel, &MouseKeyRight};
    const char* captions[4] = {"NONE", "LEFT", "WHEEL", "RIGHT"};
    for (int i = 0; i < 4; ++i) {
        *radios[i] = new TRadioButton(ParameterPanel);
        (*radios[i])->SetBounds(110 + 80 * i, 86, 76, 20);
        (*radios[i])->Caption = captions[i];
        (*radios[i])->Font->Color = clWhite;
        (*radios[i])->Visible = false;
    }
    // With NONE checked, OkClick falls through its tests and stores 0 as the mouse key.
    MouseKeyNone->Checked = true;
    // Read-only keeps typed characters out of the box; its text comes from OpenKeyCapture and
    // KeyCaptureKeyDown, which set it along with CapturedKey.
    KeyCaptureBox->ReadOnly = true;
    KeyCaptureBox->SetBounds(420, 40, 70, 24);
    KeyCaptureBox->OnKeyDown = Method(this, &TButtonPage::KeyCaptureKeyDown);
    OkButton->OnClick = Method(this, &TButtonPage::OkClick);
    ParameterCloseButton->OnClick = Method(this, &TButtonPage::ParameterCloseClick);
    XYLockButton->OnClick = Method(this, &TButtonPage::XYLockClick);
    InformationText->OnClick = Method(this, &TButtonPage::InformationTextClick);
    // These stay hidden until OpenXYPanel or OpenKeyCapture shows the ones it needs.
    SetShown({KeyCapturePrompt, MouseKeyCaption, OkButton, KeyCaptureBox}, false);

    // The cell frames and the EDIT spot are drawn into the grids.
    auto hidden = [this](int w, int h) {
        auto* i = new TImage(this);
        i->SetBounds(0, 0, w, h);
        i->Visible = false;
        return i;
    };
    // Only the sizes are set here. WireEditPage loads the pictures, so it has to run after this
    // method.
    PlainCellFrame = hidden(196, 196);
    SelectedCellFrame = hidden(196, 196);
    EditSpotPicture = hidden(100, 20);
    GridUpArrow = new TImage(GridPanel);
    GridUpArrow->SetBounds(593, 27, 22, 21);
    GridDownArrow = new TImage(GridPanel);
    GridDownArrow->SetBounds(593, 594, 22, 21);
    // A VCL timer starts out enabled, so each of these is switched off before it gets its interval
    // and handler. The code that needs one enables it, as ShowSlotHighlight does with WipeTimer.
    ProfileResetTimer = new TTimer(this);
    ProfileResetTimer->Enabled = false;
    ProfileResetTimer->Interval = 150;
    ProfileResetTimer->OnTimer = Method(this, &TButtonPage::ProfileResetTick);
    GridArrowTimer = new TTimer(this);
    GridArrowTimer->Enabled = false;
    GridArrowTimer->Interval = 800;
    GridArrowTimer->OnTimer = Method(this, &TButtonPage::GridArrowTick);
    WipeTimer = new TTimer(this);
    WipeTimer->Enabled = false;
    WipeTimer->Interval = 30;
    WipeTimer->OnTimer = Method(this, &TButtonPage::WipeTick);
}

// Events and pictures of the edit page, once the form's sliders exist.
void TButtonPage::WireEditPage() {
    using namespace vcl;
    using controls::SetPicture;
    SetPicture(PlainCellFrame, controls::CellFrame(false));
    SetPicture(SelectedCellFrame, controls::CellFrame(true));
    SetPicture(EditSpotPicture, controls::EditSpot());
    SetPicture(WipePicture, controls::SlotHighlight());
    SetPicture(GridUpArrow, controls::GridArrow(true));
    SetPicture(GridDownArrow, controls::GridArrow(false));
    SetPicture(PageScrollTrack, controls::PageTrack(PageScrollTrack->Width, PageScrollTrack->Height));
    ParameterCloseButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-X-1.png"));
    // The lock picture and the X slider's height both follow XYLocked. They are set here for the
    // starting state and again in XYLockClick for each change.
    XYLockButton->Picture->LoadFromFile(DevicePicture(XYLocked ? "lock.bmp" : "unlock.bmp"));
    NextPageArrow->Picture->LoadFromFile(DevicePicture("BAR-1-down.png"));
    PreviousPageArrow->Picture->LoadFromFile(DevicePicture("BAR-1-up.png"));

    XSlider->OnChange = Method(this, &TButtonPage::XSliderChange);
    YSlider->OnChange = Method(this, &TButtonPage::YSliderChange);
    XSlider->Top = XYLocked ? XLockedTop : XUnlockedTop;
    FunctionGridSlider->OnChange = Method(this, &TButtonPage::FunctionGridSliderChange);
    MacroGridSlider->OnChange = Method(this, &TButtonPage::MacroGridSliderChange);
    KeyGridSlider->OnChange = Method(this, &TButtonPage::KeyGridSliderChange);
    // The three sliders share one place, since each belongs to a different grid. They fill the gap
    // between the arrows: the upper arrow ends at 27 + 21 = 48, and 48 + 546 = 594 is where the
    // lower one begins.
    for (TBitmapSlider* s : {FunctionGridSlider, MacroGridSlider, KeyGridSlider}) {
        s->SetBounds(593, 48, 22, 546);
        s->Visible = false;
    }

    FunctionGrid->OnDrawCell = Method(this, &TButtonPage::FunctionGridDrawCell);
    MacroGrid->OnDrawCell = Method(this, &TButtonPage::MacroGridDrawCell);
    KeyGrid->OnDrawCell = Method(this, &TButtonPage::KeyGridDrawCell);
    FunctionGrid->OnMouseDown = Method(this, &TButtonPage::FunctionGridMouseDown);
    MacroGrid->OnMouseDown = Method(this, &TButtonPage::MacroGridMouseDown);
    KeyGrid->OnMouseDown = Method(this, &TButtonPage::KeyGridMouseDown);
    FunctionGrid->OnDblClick = Method(this, &TButtonPage::FunctionGridDblClick);
    MacroGrid->OnDblClick = Method(this, &TButtonPage::MacroGridDblClick);
    KeyGrid->OnDblClick = Method(this, &TButtonPage::KeyGridDblClick);
    FunctionGrid->OnMouseWheelUp = Method(this, &TButtonPage::FunctionGridMouseWheelUp);
    FunctionGrid->OnMouseWheelDown = Method(this, &TButtonPage::FunctionGridMouseWheelDown);
    MacroGrid->OnMouseWheelUp = Method(this, &TButtonPage::MacroGridMouseWheelUp);
    MacroGrid->OnMouseWheelDown = Method(this, &TButtonPage::MacroGridMouseWheelDown);
    KeyGrid->OnMouseWheelUp = Method(this, &TButtonPage::KeyGridMouseWheelUp);
    KeyGrid->OnMouseWheelDown = Method(this, &TButtonPage::KeyGridMouseWheelDown);
    FunctionGrid->OnMouseMove = Method(this, &TButtonPage::FunctionGridMouseMove);
    // Without default drawing the grids paint no cell content of their own, so the OnDrawCell
    // handlers have to paint the whole cell.
    for (TDrawGrid* g : {FunctionGrid, MacroGrid, KeyGrid}) g->DefaultDrawing = false;
    GridUpArrow->OnMouseDown = Method(this, &TButtonPage::GridUpArrowMouseDown);
    GridUpArrow->OnMouseUp = Method(this, &TButtonPage::GridUpArrowMouseUp);
    GridDownArrow->OnMouseDown = Method(this, &TButtonPage::GridDownArrowMouseDown);
    GridDownArrow->OnMouseUp = Method(this, &TButtonPage::GridDownArrowMouseUp);

    // Slots: the picture, and the icon or the cover picture over it.
    void (TButtonPage::*slotClicks[9])(TObject*) = {
        &TButtonPage::Slot0Click, &TButtonPage::Slot1Click, &TButtonPage::Slot2Click,
        &TButtonPage::Slot3Click, &TButtonPage::Slot4Click, &TButtonPage::Slot5Click,
        &TButtonPage::Slot6Click, &TButtonPage::Slot7Click, &TButtonPage::Slot8Click};
    // Covers slots 0 to 8, the length of slotClicks. Slot 9 has a handler of its own and is wired
    // below.
    for (int s = 0; s < 9; ++s) {
        SlotPicture(s)->OnClick = Method(this, slotClicks[s]);
        SlotIcon(s)->OnClick = Method(this, slotClicks[s]);
    }
    // The covers lie over slots 0 and 2 and would take the click themselves, so they get the same
    // handlers as the slots beneath.
    Slot0Cover->OnClick = Method(this, &TButtonPage::Slot0Click);
    Slot2Cover->OnClick = Method(this, &TButtonPage::Slot2Click);
    Slot9Picture->OnClick = Method(this, &TButtonPage::Slot9Click);
    Slot9Icon->OnClick = Method(this, &TButtonPage::Slot9Click);
    // Remembers where the five controls of all ten slots stand at this moment, indexed as picture,
    // icon, upper line, lower line, name. Call this before anything moves a slot control, or the
    // moved place is kept as the initial one.
    for (int s = 0; s < 10; ++s) {
        initialPlaces_[s][0] = SlotPicture(s)->BoundsRect();
        initialPlaces_[s][1] = SlotIcon(s)->BoundsRect();
        initialPlaces_[s][2] = SlotUpperLine(s)->BoundsRect();
        initialPlaces_[s][3] = SlotLowerLine(s)->BoundsRect();
        initialPlaces_[s][4] = SlotNameLabel(s)->BoundsRect();
    }

    // Navigation.
    HomeButton->OnClick = Method(this, &TButtonPage::HomeClick);
    MinimiseButton->OnClick = Method(this, &TButtonPage::MinimiseClick);
    CloseButton->OnClick = Method(this, &TButtonPage::CloseClick);
    WebLogo->OnClick = Method(this, &TButtonPage::WebLogoClick);
    ForumButton->OnClick = Method(this, &TButtonPage::ForumClick);
    ProfilesTab->OnClick = Method(this, &TButtonPage::ProfilesTabClick);
    MacroTab->OnClick = Method(this, &TButtonPage::MacroTabClick);
    SettingsTab->OnClick = Method(this, &TButtonPage::SettingsTabClick);
    FunctionGridTab->OnClick = Method(this, &TButtonPage::FunctionGridTabClick);
    KeyGridTab->OnClick = Method(this, &TButtonPage::KeyGridTabClick);
    MacroGridTab->OnClick = Method(this, &TButtonPage::MacroGridTabClick);
    EditCancelButton->OnClick = Method(this, &TButtonPage::EditCancelClick);
    MacroListCancelButton->OnClick = Method(this, &TButtonPage::MacroListCancelClick);
    SaveButton->OnClick = Method(this, &TButtonPage::SaveClick);
    DefaultButton->OnClick = Method(this, &TButtonPage::DefaultClick);
    ProfileDefaultButton->OnClick = Method(this, &TButtonPage::ProfileDefaultClick);
    NextPageArrow->OnClick = Method(this, &TButtonPage::NextPageClick);
    PreviousPageArrow->OnClick = Method(this, &TButtonPage::PreviousPageClick);
    OnMouseWheelUp = Method(this, &TButtonPage::FormMouseWheelUp);
    OnMouseWheelDown = Method(this, &TButtonPage::FormMouseWheelDown);
    // The list type is spelled out because the controls are of different classes, and a bare
    // braced list of mixed pointer types would not deduce in a range for.
    for (TControl* c : std::initializer_list<TControl*>{BackButton,
                                                        HomeButton,
                                                        MinimiseButton,
                                                        CloseButton,
                                                        WebLogo,
                                                        SyncButton,
                                                        ForumButton,
                                                        NextPageArrow,
                                                        PreviousPageArrow,
                                                        SettingsTab,
                                                        ProfileDefaultButton,
                                                        SaveButton,
                                                        DefaultButton,
                                                        EditCancelButton,
                                                        MacroListCancelButton,
                                                        ProfilesTab,
                                                        MacroTab,
                                                        FunctionGridTab,
                                                        KeyGridTab,
                                                        MacroGridTab,
                                                        OkButton}) {
        c->OnMouseEnter = Method(this, &TButtonPage::HoverEnter);
        c->OnMouseLeave = Method(this, &TButtonPage::HoverLeave);
    }
}

// ---- slot clicks ----

void TButtonPage::SlotClick(int slot) {
    // Read before the swap below, so the caption is that of the slot the user clicked, not of the
    // one that will be edited.
    SlotCaption = SlotNameLabel(slot)->Caption;
    // The left and right buttons trade places for a left hand.
    if (LeftHanded == 1 && (slot == 0 || slot == 2)) slot = 2 - slot;
    // From here on the slot number is the swapped one: for a left hand, a click on 0 edits 2 and a
    // click on 2 edits 0, while the other slots keep their number.
    EditSlot = slot;
    OpenButtonEditor(slot);
}

// The click event carries no slot number, so each slot has a small handler that supplies it.
void TButtonPage::Slot0Click(vcl::TObject*) { SlotClick(0); }
void TButtonPage::Slot1Click(vcl::TObject*) { SlotClick(1); }
void TButtonPage::Slot2Click(vcl::TObject*) { SlotClick(2); }
void TButtonPage::Slot3Click(vcl::TObject*) { SlotClick(3); }
void TButtonPage::Slot4Click(vcl::TObject*) { SlotClick(4); }
void TButtonPage::Slot5Click(vcl::TObject*) { SlotClick(5); }
void TButtonPage::Slot6Click(vcl::TObject*) { SlotClick(6); }
void TButtonPage::Slot7Click(vcl::TObject*) { SlotClick(7); }
void TButtonPage::Slot8Click(vcl::TObject*) { SlotClick(8); }

// Opens the edit page on the tab that suits what the slot holds. An empty opening leaves the view
// as it is, although SlotClick has by then already set SlotCaption and EditSlot.
void TButtonPage::OpenButtonEditor(int slot) {
    const std::optional<mouse::SlotOpening> opening = mouse::OpeningOfSlot(*this, slot);
    if (!opening) return;
    // An opening without a key leaves CapturedKey at its previous value.
    if (opening->key) CapturedKey = *opening->key;
    if (opening->resetHover) HoverCell[0] = HoverCell[1] = 0;
    const mouse::EditTab tab = opening->tab;
    // The edit page ends with SAVE, DEFAULT or CANCEL.
    EditPageOpen = 1;
    // Stored before ShowView and the tab handler run, so that both work with the state of the
    // newly opened slot.
    Opened = *opening;
    ShowView(EditView);
    // Calls the tab's own click handler, so opening a slot and clicking the tab by hand take the
    // same path.
    switch (tab) {
        case mouse::EditTab::Macros: MacroGridTabClick(this); break;
        case mouse::EditTab::KeyMapping: KeyGridTabClick(this); break;
        case mouse::EditTab::Basic: FunctionGridTabClick(this); break;
    }
}

// ---- parameter panel ----

void TButtonPage::OpenXYPanel(int item) {
    // The panel is shared by three uses, so each opener first hides what the others may have left
    // visible.
    SetShown({KeyCapturePrompt, KeyCaptureBox}, false);
    XSlider->Visible = true;
    if (XYLocked) {
        XSlider->Top = XLockedTop;
        // While locked, Y takes over X's position and its slider disappears; only the Y caption
        // still shows the value.
        YSlider->SetValue(XSlider->GetValue());
        YSlider->Visible = false;
        YValueText->Caption = Value("Y:", XSlider->GetValue());
    } else {
        XSlider->Top = XUnlockedTop;
        YSlider->Visible = true;
    }
    SetShown({XYLockButton, XValueText, YValueText}, true);
    // Only item 13 offers a mouse key. The choice starts at NONE on every opening, whatever
    // XYMouseKey holds, so the user has to pick the key again.
    SetShown({MouseKeyCaption, MouseKeyNone, MouseKeyLeft, MouseKeyWheel, MouseKeyRight}, item == 13);
    if (item == 13) MouseKeyNone->Checked = true;
    // Tells OkClick and CloseParameterPanel that the panel belongs to the function grid, not to
    // the key grid.
    KeyCaptureMode = 0;
    OkButton->Visible = true;
    InformationText->Visible = false;
    ShowParameterPanel(true);
    // The grid stays disabled while the panel is open, so its selected cell cannot change under
    // the values being edited. OkClick and CloseParameterPanel enable it again.
    FunctionGrid->Enabled = false;
}

// Shows text only: there is no OK button and nothing to store. Unlike the other two openers it
// disables no grid, which is why InformationTextClick can simply hide the panel.
void TButtonPage::OpenInformationPanel() {
    SetShown({XValueText, YValueText, KeyCapturePrompt, MouseKeyCaption, MouseKeyNone, MouseKeyLeft, MouseKeyWheel,
              MouseKeyRight, XYLockButton, KeyCaptureBox, XSlider, YSlider, OkButton},
             false);
    InformationText->Visible = true;
    ShowParameterPanel(true);
}

void TButtonPage::OpenKeyCapture() {
    SetShown({InformationText, XSlider, YSlider, XYLockButton, XValueText, YValueText, MouseKeyCaption, MouseKeyNone,
              MouseKeyLeft, MouseKeyWheel, MouseKeyRight},
             false);
    SetShown({OkButton, KeyCaptureBox, KeyCapturePrompt}, true);
    KeyCaptureMode = 1;
    // 0x04 is the USB HID usage of the A key. Code and text have to agree, because pressing OK
    // without pressing a key first stores this default. It also replaces a key that
    // OpenButtonEditor put into CapturedKey.
    CapturedKey = 0x04;
    KeyCaptureBox->Text = "A";
    ShowParameterPanel(true);
    KeyGrid->Enabled = false;
    // Comes last because a VCL control can take the focus only once it is visible and enabled.
    KeyCaptureBox->SetFocus();
}

void TButtonPage::XSliderChange(vcl::TObject*) {
    XValueText->Caption = Value("X:", XSlider->GetValue());
    // Only the caption follows X here; the hidden Y slider keeps its old position. That is why
    // OkClick reads the X slider for both values while the lock is on.
    if (XYLocked) YValueText->Caption = Value("Y:", XSlider->GetValue());
}

void TButtonPage::YSliderChange(vcl::TObject*) { YValueText->Caption = Value("Y:", YSlider->GetValue()); }

void TButtonPage::XYLockClick(vcl::TObject*) {
    XYLocked = !XYLocked;
    XSlider->Top = XYLocked ? XLockedTop : XUnlockedTop;
    XYLockButton->Picture->LoadFromFile(DevicePicture(XYLocked ? "lock.bmp" : "unlock.bmp"));
    YSlider->Visible = !XYLocked;
    // Y is set to X in both directions. Unlocking therefore starts Y from X's value, and locking
    // drops a separate Y: with X at position 5, both captions read 300.
    YSlider->SetValue(XSlider->GetValue());
    YValueText->Caption = Value("Y:", XSlider->GetValue());
}

// Takes the panel's values into the page's fields and gives the focus back to the grid it came
// from. Nothing is sent to the mouse here; ApplyChoiceToSlot later copies these fields into the
// choice it stores.
void TButtonPage::OkClick(vcl::TObject*) {
    if (KeyCaptureMode) {
        const int index = mouse::ModifierKeyIndex(SelectedKey);
        // ModifierKeyIndex gives a negative index when the selected key has no entry in
        // ModifierKeys. The captured key is then dropped, and the panel closes all the same.
        if (index >= 0) ModifierKeys[index] = CapturedKey;
        ShowParameterPanel(false);
        KeyGrid->Enabled = true;
        KeyGrid->SetFocus();
    } else {
        // What is stored is the position plus one, the shown value divided by ValueStep: position
        // 3 shows 200 and stores 4. The casts below need this to stay within 255.
        const int x = XSlider->GetValue() + 1;
        const int y = (XYLocked ? XSlider->GetValue() : YSlider->GetValue()) + 1;
        // The selected cell decides which pair is written: cell 4, 1 fills the first pair and the
        // mouse key, cell 4, 2 the second pair. For another cell nothing is stored.
        if (FunctionGridCell[0] == 4 && FunctionGridCell[1] == 1) {
            // The codes do not follow the order of the buttons on the panel: LEFT is 1, RIGHT is
            // 2, WHEEL is 4 and NONE is 0.
            XYMouseKey = MouseKeyLeft->Checked ? 1 : MouseKeyRight->Checked ? 2 : MouseKeyWheel->Checked ? 4 : 0;
            XYValues[0][0] = uint8_t(x);
            XYValues[0][1] = uint8_t(y);
        } else if (FunctionGridCell[0] == 4 && FunctionGridCell[1] == 2) {
            XYValues[1][0] = uint8_t(x);
            XYValues[1][1] = uint8_t(y);
        }
        SetShown({XSlider, YSlider, XYLockButton, XValueText, YValueText}, false);
        ShowParameterPanel(false);
        // Enabled before SetFocus, since a disabled VCL control cannot take the focus.
        FunctionGrid->Enabled = true;
        FunctionGrid->SetFocus();
    }
    SetShown({MouseKeyCaption, MouseKeyNone, MouseKeyLeft, MouseKeyWheel, MouseKeyRight}, false);
}

// Closes the panel without storing anything, so XYValues, XYMouseKey and ModifierKeys keep what
// the last OK put there.
void TButtonPage::CloseParameterPanel() {
    SetShown({XYLockButton, XValueText, YValueText, InformationText, MouseKeyCaption, MouseKeyNone, MouseKeyLeft,
              MouseKeyWheel, MouseKeyRight},
             false);
    ShowParameterPanel(false);
    vcl::TDrawGrid* grid = KeyCaptureMode ? KeyGrid : FunctionGrid;
    grid->Enabled = true;
    // Focusing a control that is hidden, or whose form is hidden, raises an exception in the VCL,
    // hence both tests.
    if (grid->Visible && Visible) grid->SetFocus();
}

void TButtonPage::ShowParameterPanel(bool open) {
    // The flag is set before ShowView lays out the current view again, so that the layout runs
    // with the panel's new state. Raising the panel comes afterwards, which leaves it on top.
    parameterPanelOpen_ = open;
    ShowView(View);
    if (open) ParameterPanel->BringToFront();
}

void TButtonPage::ParameterCloseClick(vcl::TObject*) { CloseParameterPanel(); }

void TButtonPage::InformationTextClick(vcl::TObject*) { ShowParameterPanel(false); }

void TButtonPage::KeyCaptureKeyDown(vcl::TObject*, vcl::WORD& Key, vcl::TShiftState) {
    const auto captured = mouse::CaptureOfVirtualKey(Key);
    if (!captured) {
        // Key is passed by reference, and zeroing it tells the VCL that the key is used up. A key
        // that cannot be captured leaves the box and CapturedKey unchanged.
        Key = 0;
        return;
    }
    KeyCaptureBox->Text = captured->text;
    CapturedKey = captured->usage;
}

// ---- back to the profile view ----

void TButtonPage::BackClick(vcl::TObject*) { pages::EndAction(this, BackToProfiles()); }

pages::ActionOutcome TButtonPage::BackToProfiles() {
    // An open parameter panel blocks the way back; the empty outcome means there is no failure to
    // report.
    if (ParameterPanel->Visible) return {};
    EditPageOpen = 0;
    // A failure here is handed to BackClick, which passes it to EndAction. The profile view is
    // then not shown and the profile is not sent again.
    if (const pages::ActionOutcome tabs = ShowEnabledProfileTabs(); !tabs) return tabs;
    ShowProfileView();
    return ResendActiveProfile();
}

// ---- the macro editor ----

void TButtonPage::OpenMacroEditor(int slot) {
    MouseMacroEditorOpening* editor = shell::Pages().Made<MouseMacroEditorOpening>();
    // Without an editor page, or with a slot outside 0 to MaxMacroSlots - 1, nothing opens and
    // this page stays visible.
    if (!editor || slot < 0 || slot >= mouse::MaxMacroSlots) return;
    // The host window and the editor both get this page's position, so the editor appears where
    // the user was working. A missing host is skipped.
    if (shell::HostWindow* host = shell::Host()) host->MoveHost(Left, Top);
    editor->OpenMacroEditor(slot, Left, Top);
    Hide();
    // The banner's file name is the model caption followed by "b.png", so a model captioned M1
    // needs M1b.png in the Device folder beside the program.
    editor->ShowMouseBanner(platform::ExeDir() + "Device\\" + ModelCaption->Caption() + "b.png");
}
