// The mouse button page: moving around the page and leaving it. The view
// tabs PROFILES, MACRO and SETTINGS, the edit page's grid tabs and its
// CANCEL, the macro list's CANCEL, the window buttons, the tenth slot, the
// page arrows and the wheel over the page, and the hover looks.

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/MouseDriver.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/MouseSettingsShowing.h"
#include "pages/contracts/PageRegistry.h"
#include "shared/devices/ModelTable.h"
#include "shell/Startup.h"
#include "shell/app/WebAddress.h"

namespace {

// Moves the user between the profile, edit, macro list and settings views, and carries each change
// through to the mouse. Most steps return an outcome, which the click handlers give to EndAction,
// so that a step can stop at the first failed answer from the mouse. An open parameter panel holds
// back most moves until it is closed. GridTab prepares a grid for the opened button by finding its
// current assignment, scrolling to it and clearing the pending choices. The remaining code pages
// through the button slots, runs the wipe and swaps the hover pictures.
constexpr vcl::TColor Highlight = vcl::RGB(236, 108, 0);
constexpr vcl::TColor TabGrey = vcl::RGB(128, 128, 128);
constexpr int PageStep = 3;  // the memory-image arrows move by a screen of three rows
constexpr int WipeSize = 65;  // the wipe covers a slot icon from the top down
// From height 0, thirteen ticks of 5 reach the full 65, and the tick after them hides the wipe.
constexpr int WipeStep = 5;

// The control is a pointer to a member, not to an object, so one static table can serve whichever
// page asks.
struct HoverPicture {
    vcl::TImage* TButtonPage::*control;
    const char* over;
    const char* out;
};

// Turns corners into a size: a rectangle from (10, 20) to (75, 85) is placed at 10, 20 with 65 by
// 65.
void Place(vcl::TControl* c, const vcl::TRect& r) { c->SetBounds(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top); }

}  // namespace

// ---- shared steps of the views ----

void TButtonPage::ShowBreadcrumb(const std::string& tail) {
    // The middle part comes from the language file, with PROFILES as the fallback. An empty tail
    // leaves the path ending in a backslash.
    Breadcrumb->Caption = "\\" + shell::LanguageIni().ReadString("title", "2", "PROFILES") + "\\" + tail;
}

pages::ActionOutcome TButtonPage::ResendActiveProfile() {
    // Without a mouse there is nothing to send, and that counts as success, so views can still be
    // changed.
    if (!Driver) return {};
    const mouse::DeviceOutcome resent = Driver->ResendActiveProfile();
    return resent ? pages::ActionOutcome() : Stopped(NotInEffectText, resent);
}

// The colour is more than a look: ShowHover recognises the current tab by Highlight and leaves it
// alone.
void TButtonPage::SetTabLook(vcl::TLabel* label, bool current) {
    label->Font->Color = current ? Highlight : TabGrey;
    label->Font->Style = current ? vcl::fsBold : 0;
}

// ---- view tabs ----

void TButtonPage::ProfilesTabClick(vcl::TObject*) { pages::EndAction(this, ShowProfilesView()); }
// The handlers pass the outcome to EndAction, while OpenButtonsTab runs the same methods and
// returns the outcome to its caller.
void TButtonPage::MacroTabClick(vcl::TObject*) { pages::EndAction(this, ShowMacroList()); }
void TButtonPage::SettingsTabClick(vcl::TObject*) { pages::EndAction(this, OpenSettingsPage()); }

pages::ActionOutcome TButtonPage::ShowProfilesView() {
    // An open panel makes this do nothing and still report success; callers cannot tell from the
    // outcome that the view stayed.
    if (ParameterPanel->Visible) return {};
    // Read before the view changes, so a failed answer leaves the present view in place.
    if (const pages::ActionOutcome tabs = ShowEnabledProfileTabs(); !tabs) return tabs;
    ShowProfileView();
    return ResendActiveProfile();
}

pages::ActionOutcome TButtonPage::ShowMacroList() {
    // The parameter panel belongs to the edit page: it is closed first.
    if (ParameterPanel->Visible) return {};
    // An open edit page ends in the regular way, which also sends the active profile again; if
    // that fails, the macro list is not shown.
    if (EditPageOpen)
        if (const pages::ActionOutcome ended = EndEditPage(); !ended) return ended;
    // Must be cleared before the grid is repainted, as MacroGridDrawCell uses it to choose between
    // selection frames and EDIT spots.
    MacroAssignMode = 0;
    ShowView(MacroListView);
    SetTabLook(MacroTab, true);
    SetTabLook(ProfilesTab, false);
    SetTabLook(MacroGridTab, false);
    MacroGrid->Invalidate();
    // Focus can only be given on a visible window, and this method can also be reached through
    // OpenButtonsTab.
    if (Visible) MacroGrid->SetFocus();
    return {};
}

// The settings page in this page's place, which takes its way out: an edit
// page or its panel left open closes, nothing stored and nothing sent.
pages::ActionOutcome TButtonPage::OpenSettingsPage() {
    MouseSettingsShowing* settings = Settings();
    // If the settings page has not been made, this page stays where it is and the call counts as
    // done.
    if (!settings) return {};
    if (shell::HostWindow* host = shell::Host()) host->MoveHost(Left, Top);
    // Shown before this page leaves, so that one page is on screen throughout. The result is kept,
    // because the reads below make sense only if it succeeded.
    const bool read = settings->ShowSettingsAt(Left, Top);
    Leave();
    mouse::MouseDriver* const driver = Driver;
    if (!read || !driver) return {};
    // Started before the first read, so that AnsweredSince can tell after each one whether the
    // mouse answered. Each value is shown only after that check; a failure keeps the values
    // already shown and skips the rest.
    const mouse::AnswerWatch watch;
    const int profile = driver->ReadCurrentProfile(*this);
    if (const pages::ActionOutcome answered = AnsweredSince(watch, SettingsNotReadText); !answered) return answered;
    settings->ShowProfileColour(profile);
    // A mouse without a handedness shows no hand.
    if (devices::ModelNamed(ModelName).mouse.handedness) {
        const std::optional<int> hand = driver->ReadHandedness();
        if (const pages::ActionOutcome answered = AnsweredSince(watch, SettingsNotReadText); !answered)
            return answered;
        // The mouse may have answered without giving a hand; the settings page is then left as it
        // is.
        if (hand) settings->ShowHandedness(*hand);
    }
    const int stage = driver->ReadDpiStage(*this);
    if (const pages::ActionOutcome answered = AnsweredSince(watch, SettingsNotReadText); !answered) return answered;
    settings->ShowDpiStage(stage);
    return {};
}

// Gives null when the page has not been made, which callers have to check.
MouseSettingsShowing* TButtonPage::Settings() { return shell::Pages().Made<MouseSettingsShowing>(); }

void TButtonPage::ShowButtonsAt(int left, int top) {
    // The position is set before Show, so the page does not appear in its old place first.
    Left = left;
    Top = top;
    Show();
}

pages::ActionOutcome TButtonPage::OpenButtonsTab(Tab tab) {
    switch (tab) {
        case MouseButtonsShowing::ProfilesTab: return ShowProfilesView();
        case MouseButtonsShowing::MacroTab: return ShowMacroList();
        case MouseButtonsShowing::SettingsTab: return OpenSettingsPage();
    }
    // Reached for a value outside the three tabs, which changes nothing.
    return {};
}

// ---- edit page tabs ----

void TButtonPage::GridTab(mouse::EditTab tab) {
    using mouse::EditTab;
    if (View != EditView) return;  // the grid tabs belong to an opened button
    // The information text is the one panel that a click on the first tab closes. Any other open
    // panel stops the change of tab on the next line.
    if (tab == EditTab::Basic && InformationText->Visible) ShowParameterPanel(false);
    if (ParameterPanel->Visible) return;
    if (tab == EditTab::KeyMapping) KeyGrid->Invalidate();  // the previous cell's frame goes plain
    vcl::TLabel* label = tab == EditTab::Basic        ? FunctionGridTab
                         : tab == EditTab::KeyMapping ? KeyGridTab
                                                      : MacroGridTab;
    vcl::TDrawGrid* grid = tab == EditTab::Basic ? FunctionGrid : tab == EditTab::KeyMapping ? KeyGrid : MacroGrid;
    const mouse::GridCells& cells = tab == EditTab::Basic        ? FunctionCells
                                    : tab == EditTab::KeyMapping ? KeyCells
                                                                 : MacroCells;
    // A reference to the page's field, so the assignments further down record the item this tab
    // opened with.
    int& opening = tab == EditTab::Basic ? OpeningFunction : tab == EditTab::KeyMapping ? OpeningKey : OpeningMacro;
    int* cell = GridCellOf(grid);
    vcl::TBitmapSlider* slider = SliderOf(grid);

    // Built from the captions in use, for example "\PROFILES\", the slot's caption, a backslash
    // and the tab's caption. SlotCaption must therefore be set before the editor opens.
    Breadcrumb->Caption = "\\" + ProfilesTab->Caption() + "\\" + SlotCaption + "\\" + label->Caption();
    for (vcl::TLabel* l : {FunctionGridTab, KeyGridTab, MacroGridTab}) SetTabLook(l, l == label);
    EditMode = int(tab);
    // The assign mode gives the macro grid its selection frames and hides the EDIT spots. The
    // other tabs read the slot's default function instead, which falls back to the slot number:
    // slot 4 without an entry gives 4.
    if (tab == EditTab::Macros)
        MacroAssignMode = 1;
    else
        SlotDefaultFunction =
            shell::LanguageIni().ReadInteger(ModelName + "-icon" + std::to_string(EditSlot), "Default", EditSlot);

    // The button's current assignment, when this tab holds it.
    const int button = mouse::ButtonOfSlot(*this, EditSlot);
    // A slot may have no button; the check keeps Assignment from being read out of range, and -1
    // then stands for "no assignment".
    const bool known = button >= 0 && button < mouse::MaxButtons;
    const int a = known ? Profiles[size_t(mouse::ProfileInRange(ActiveProfile))].Assignment[size_t(button)] : -1;
    // The mark has three outcomes: keep the cell already stored, search the grid for a value, or
    // start at the top with nothing chosen. A search that finds nothing also ends at the top.
    const mouse::GridMark mark = mouse::MarkOfTab(*this, tab, Opened, a);
    int c = -1, r = -1;
    if (mark.keep) {
        // SelectCell takes the column first, the stored pair has the row first, hence the swapped
        // indexes.
        if (cell[0] >= 0) grid->SelectCell(cell[1], cell[0]);
    } else if (known && mark.search && mouse::FindGridCell(cells, grid->RowCount, mark.value, c, r)) {
        // Leaves one row visible above the found one: row 5 puts row 4 on top, and row 0 stays at
        // 0.
        const int top = std::max(r - 1, 0);
        grid->TopRow = top;
        // Moving the bar can run GridSliderChange, which selects the first cell of the top row.
        // The right cell is therefore selected after this, and the top row set once more.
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
    // Nothing has been chosen on this tab yet. This comes after the grid was positioned, so no
    // choice from an earlier tab remains.
    SelectedFunction = SelectedMacro = SelectedKey = -1;
    ShowView(EditView);
    grid->Invalidate();
    if (Visible) grid->SetFocus();
}

void TButtonPage::FunctionGridTabClick(vcl::TObject*) { GridTab(mouse::EditTab::Basic); }
void TButtonPage::KeyGridTabClick(vcl::TObject*) { GridTab(mouse::EditTab::KeyMapping); }
void TButtonPage::MacroGridTabClick(vcl::TObject*) { GridTab(mouse::EditTab::Macros); }

void TButtonPage::EditCancelClick(vcl::TObject*) { pages::EndAction(this, EndEditPage()); }

pages::ActionOutcome TButtonPage::EndEditPage() {
    // With the panel open the edit page does not end, yet success is returned; HomeClick therefore
    // closes the panel first.
    if (ParameterPanel->Visible) return {};
    // Cleared before the profile is sent again, so the edit page counts as closed even if sending
    // fails.
    EditPageOpen = 0;
    ShowView(ProfileView);
    ShowBreadcrumb("");
    return ResendActiveProfile();
}

void TButtonPage::MacroListCancelClick(vcl::TObject* Sender) { BackClick(Sender); }

// ---- window buttons ----

void TButtonPage::HomeClick(vcl::TObject*) {
    // Leaving with the parameter panel open would leave the program with
    // no page to show: the panel closes first, nothing stored.
    if (ParameterPanel->Visible) CloseParameterPanel();
    // The macro list and the edit page end as their CANCELs end them.
    pages::ActionOutcome ended;
    if (MacroListCancelButton->Visible) ended = BackToProfiles();
    // Skipped if leaving the macro list has already failed, so the first failure is the one
    // reported.
    if (ended && EditCancelButton->Visible) ended = EndEditPage();
    // On a failure the page stays open and home is not shown.
    if (!pages::EndAction(this, ended)) return;
    // Home appears at this page's position before this page leaves.
    if (shell::HostWindow* host = shell::Host()) host->ShowHome(Left, Top);
    Leave();
}

void TButtonPage::MinimiseClick(vcl::TObject*) {
    if (ParameterPanel->Visible) return;
    vcl::Application->Minimize();
}

void TButtonPage::CloseClick(vcl::TObject*) {
    if (ParameterPanel->Visible) return;
    // Closing only hides the program in the tray; it goes on running.
    vcl::Application->HideToTray(this);
}

void TButtonPage::WebLogoClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TButtonPage::ForumClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

// ---- slots and pages ----

void TButtonPage::Slot9Click(vcl::TObject*) {
    // Set before the editor opens, because GridTab puts the caption into the breadcrumb.
    SlotCaption = Slot9NameLabel->Caption;
    EditSlot = 9;
    OpenButtonEditor(9);
}

// Command models: the ten slots move up by one row for the second page
// (slot 9 comes in at slot 6's place) and back to their first places; the
// view table shows the slots of the page.
void TButtonPage::ShiftCommandSlots(bool toSecondPage) {
    // The order of these five controls must match the second index of initialPlaces_, or pictures
    // and labels would swap places.
    auto controls = [this](int s) {
        return std::array<vcl::TControl*, 5>{SlotPicture(s), SlotIcon(s), SlotUpperLine(s), SlotLowerLine(s),
                                             SlotNameLabel(s)};
    };
    // Slots 3 to 9 move by three: on the second page slot 3 takes the place of slot 0 and slot 9
    // that of slot 6. Places come from the stored first layout, not from the present one, so
    // calling this twice does no harm. Slots 0 to 2 are not moved.
    for (int s = 3; s < 10; ++s)
        for (int k = 0; k < 5; ++k) Place(controls(s)[size_t(k)], initialPlaces_[toSecondPage ? s - 3 : s][k]);
}

void TButtonPage::NextPageClick(vcl::TObject*) {
    // Zero means that all buttons fit on one page, so the arrows and the wheel have nothing to do.
    if (LastButtonPage == 0) return;
    if (mouse::FamilyOf(ModelName) == mouse::MemoryImageFamily) {
        // Limited to the last page: with LastButtonPage 4, the steps go 0, 3, 4. The number is the
        // first row shown, not a count of screens.
        ShownButtonPage = std::min(ShownButtonPage + PageStep, LastButtonPage);
        LoadSlotPictures(ShownButtonPage);
        ShowView(View);
        // The slots now stand for other buttons, so their assignments are drawn again after the
        // pictures and the view.
        pages::EndAction(this, DrawProfileButtons(ActiveProfile));
        return;
    }
    // Command models have two screens, 0 and 1, so the slots are shifted only when the screen
    // really changes.
    if (ShownButtonPage == 0) {
        ShownButtonPage = 1;
        ShiftCommandSlots(true);
    }
    ShowView(View);
}

void TButtonPage::PreviousPageClick(vcl::TObject*) {
    if (LastButtonPage == 0) return;
    if (mouse::FamilyOf(ModelName) == mouse::MemoryImageFamily) {
        // Stops at the first row: from 4 the steps go to 1 and then 0, so the way back need not
        // show the same screens as the way forward.
        ShownButtonPage = std::max(ShownButtonPage - PageStep, 0);
        LoadSlotPictures(ShownButtonPage);
        ShowView(View);
        pages::EndAction(this, DrawProfileButtons(ActiveProfile));
        return;
    }
    // Undoes the shift made by NextPageClick; on the first screen the slots already stand in their
    // places.
    if (ShownButtonPage == 1) {
        ShownButtonPage = 0;
        ShiftCommandSlots(false);
    }
    ShowView(View);
}

void TButtonPage::FormMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState, vcl::TPoint, bool&) {
    // While the grid panel is showing, the wheel belongs to the grids and must not turn the page
    // behind them.
    if (!GridPanel->Visible) PreviousPageClick(Sender);
}

void TButtonPage::FormMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState, vcl::TPoint, bool&) {
    if (!GridPanel->Visible) NextPageClick(Sender);
}

// ---- the wipe over a changed slot ----

void TButtonPage::WipeTick(vcl::TObject*) {
    // Each tick adds one strip until the icon is covered; the timer keeps running between the
    // strips.
    if (WipePicture->Height < WipeSize) {
        WipePicture->Height = WipePicture->Height() + WipeStep;
        return;
    }
    WipeTimer->Enabled = false;
    WipePicture->Visible = false;
    // Back to height 0 at the same place, so the next wipe starts from the top again.
    WipePicture->SetBounds(WipePicture->Left, WipePicture->Top, WipeSize, 0);
}

// ---- hover looks ----

void TButtonPage::ShowHover(vcl::TObject* Sender, bool over) {
    static const HoverPicture pictures[] = {
        {&TButtonPage::NextPageArrow, "BAR-2-down.png", "BAR-1-down.png"},
        {&TButtonPage::PreviousPageArrow, "BAR-2-up.png", "BAR-1-up.png"},
    };
    // Each entry holds the start of a file name; the state adds 2 for hovered or 1 for plain, as
    // in "TOP-ICON-home-2.png".
    static const std::pair<vcl::THoverImage* TButtonPage::*, const char*> buttons[] = {
        {&TButtonPage::BackButton, "TOP-ICON-back-"}, {&TButtonPage::HomeButton, "TOP-ICON-home-"},
        {&TButtonPage::MinimiseButton, "TOP-ICON---"},    {&TButtonPage::CloseButton, "TOP-ICON-X-"},
        {&TButtonPage::WebLogo, "KAVRO-WEB-"},     {&TButtonPage::SyncButton, "TOP-ICON-symc-"},
        {&TButtonPage::ForumButton, "TOP-ICON-forum-"},
    };
    for (const auto& [button, stem] : buttons)
        if (Sender == this->*button) {
            (this->*button)
                ->Picture->LoadFromFile(platform::DevicePicture(std::string(stem) + (over ? "2" : "1") + ".png"));
            return;
        }
    for (const HoverPicture& p : pictures)
        if (Sender == this->*p.control) {
            (this->*p.control)->Picture->LoadFromFile(platform::DevicePicture(over ? p.over : p.out));
            return;
        }
    // A sender that is neither in the tables nor a label gets no hover look.
    auto* label = dynamic_cast<vcl::TLabel*>(Sender);
    if (!label) return;
    // This label takes bold type but keeps its colour, so it is handled before the grey and white
    // of the others.
    if (label == OkButton) {
        label->Font->Style = over ? vcl::fsBold : 0;
        return;
    }
    // The current tab keeps its look.
    const bool tab = label == ProfilesTab || label == MacroTab || label == FunctionGridTab || label == KeyGridTab ||
                     label == MacroGridTab;
    // Without this, the pointer leaving the current tab would turn it grey and lose its mark.
    if (tab && label->Font->Color == Highlight) return;
    label->Font->Color = over ? vcl::clWhite : TabGrey;
    label->Font->Style = over ? vcl::fsBold : 0;
}

void TButtonPage::HoverEnter(vcl::TObject* Sender) { ShowHover(Sender, true); }
void TButtonPage::HoverLeave(vcl::TObject* Sender) { ShowHover(Sender, false); }
