// The mouse button page: its three views and the controls each shows, for
// each model family, in one table. The profile view holds the profile tabs,
// the button slots, the page arrows and "Default"; the edit page holds GridPanel
// with one grid tab, SAVE, DEFAULT and CANCEL (the profile tabs stay above
// it); the macro list holds GridPanel with the macro grid and its CANCEL.
//
// The page's way in and way out: a mouse opens on the first screen of its
// profile view, and every route out (home, SETTINGS, a device change, a
// failure) ends the edit page, its panel and what the visit started.
#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "mouse/buttons/ButtonPage.h"

namespace {

using pages::Bit;
using mouse::EditTab;

constexpr int TabTop = 4, TabHeight = 20;

}  // namespace

void TButtonPage::BuildViewTable() {
    const pages::ViewSet profiles = Bit(ProfileView), edit = Bit(EditView), list = Bit(MacroListView);
    const pages::FamilySet image = Bit(mouse::MemoryImageFamily), display = Bit(mouse::DisplayFamily),
                           command = Bit(mouse::DisplayFamily) | Bit(mouse::CommandFamily);
    auto grid = [this](EditTab tab) {
        return [this, tab] { return EditMode == int(tab); };
    };
    // The X/Y and key capture panels stand where a grid's scroll bar was;
    // the information text leaves it.
    auto gridBar = [this](EditTab tab) {
        return [this, tab] {
            return EditMode == int(tab) && !(parameterPanelOpen_ && !InformationText->Visible);
        };
    };
    // Command models: the second page shows slots 3 to 9, the first 0 to 8.
    auto firstRow = [this] {
        return mouse::FamilyOf(ModelName) == mouse::MemoryImageFamily || ShownButtonPage == 0;
    };
    auto tenthSlot = [this] { return ShownButtonPage == 1; };

    // The frame, on every view.
    views_.Add({Background, Breadcrumb, BackButton, HomeButton, MinimiseButton, CloseButton, WebLogo, ForumButton,
                SyncButton, MouseBanner, ModelCaption, ProfilesTab, MacroTab, SettingsTab},
               pages::EveryView);
    // An empty picture of the title bar; nothing shows in it.
    views_.Add({SpareTitlePicture}, 0);

    views_.Add({ProfileDefaultButton}, profiles);
    for (int p = 0; p < mouse::ImageProfileCount; ++p)
        views_.Add({ProfileTab(p)}, profiles | edit, pages::EveryFamily, [this, p] { return profileTabShown_[p]; });
    for (int s = 0; s < 3; ++s)
        views_.Add({SlotPicture(s), SlotIcon(s), SlotUpperLine(s), SlotLowerLine(s)}, profiles, pages::EveryFamily,
                   firstRow);
    views_.Add({Slot0Cover, Slot2Cover}, profiles, pages::EveryFamily, firstRow);
    for (int s = 3; s < 9; ++s)
        views_.Add({SlotPicture(s), SlotIcon(s), SlotUpperLine(s), SlotLowerLine(s)}, profiles);
    views_.Add({SlotPicture(9), SlotIcon(9), SlotUpperLine(9), SlotLowerLine(9)}, profiles, command, tenthSlot);
    // The name labels only hold the slots' names.
    for (int s = 0; s < 10; ++s) views_.Add({SlotNameLabel(s)}, 0);
    views_.Add({NextPageArrow}, profiles, pages::EveryFamily, [this] { return ShownButtonPage < LastButtonPage; });
    views_.Add({PreviousPageArrow}, profiles, pages::EveryFamily, [this] { return ShownButtonPage > 0; });
    views_.Add({PageScrollTrack}, profiles, pages::EveryFamily, [this] { return LastButtonPage > 0; });

    views_.Add({GridPanel, GridPanelBackground, GridUpArrow, GridDownArrow}, edit | list);
    // The parameter panel over an opened button's grid, while it asks.
    views_.Add({ParameterPanel}, edit, pages::EveryFamily, [this] { return parameterPanelOpen_; });
    views_.Add({FunctionGridTab, MacroGridTab, SaveButton, DefaultButton, EditCancelButton}, edit);
    views_.Add({KeyGridTab}, edit, image | display);
    views_.Add({FunctionGrid}, edit, pages::EveryFamily, grid(EditTab::Basic));
    views_.Add({FunctionGridSlider}, edit, pages::EveryFamily, gridBar(EditTab::Basic));
    views_.Add({KeyGrid}, edit, pages::EveryFamily, grid(EditTab::KeyMapping));
    views_.Add({KeyGridSlider}, edit, pages::EveryFamily, gridBar(EditTab::KeyMapping));
    views_.Add({MacroGrid, MacroGridSlider}, edit, pages::EveryFamily, grid(EditTab::Macros));
    views_.Add({MacroGrid, MacroGridSlider, MacroListCancelButton}, list);
}

// The grid tabs share GridPanel's top: three on the models with KEY MAPPING,
// two wide ones on the others.
void TButtonPage::LayOutEditTabs() {
    switch (mouse::FamilyOf(ModelName)) {
        case mouse::MemoryImageFamily:
            FunctionGridTab->SetBounds(0, TabTop, 180, TabHeight);
            KeyGridTab->SetBounds(208, TabTop, 180, TabHeight);
            MacroGridTab->SetBounds(420, TabTop, 180, TabHeight);
            break;
        case mouse::DisplayFamily:
            FunctionGridTab->SetBounds(0, TabTop, 180, TabHeight);
            KeyGridTab->SetBounds(208, TabTop, 180, TabHeight);
            MacroGridTab->SetBounds(402, TabTop, 180, TabHeight);
            break;
        case mouse::CommandFamily:
            FunctionGridTab->SetBounds(0, TabTop, 290, TabHeight);
            MacroGridTab->SetBounds(306, TabTop, 290, TabHeight);
            break;
    }
}

void TButtonPage::ShowView(ButtonPageView view) {
    View = view;
    LayOutEditTabs();
    views_.Show(view, mouse::FamilyOf(ModelName));
}

// ---- the way in and the way out ----

void TButtonPage::TakeDevice(int slot, const std::string& model) {
    DeviceSlot = slot;
    ModelName = model;
    ModelCaption->Caption = model;
    // A mouse read before opens as it was read; another is read first.
    if (HasRead()) ShowOpeningView();
}

void TButtonPage::Leave() {
    for (vcl::TTimer* pending : {LoadTimer, ProfileResetTimer, GridArrowTimer, WipeTimer}) pending->Enabled = false;
    WipePicture->Visible = false;
    WipePicture->SetBounds(WipePicture->Left, WipePicture->Top, WipePicture->Width, 0);
    ShowOpeningView();
    Hide();
}

void TButtonPage::ShowOpeningView() {
    if (parameterPanelOpen_) CloseParameterPanel();
    KeyCaptureMode = 0;
    EditPageOpen = 0;
    MacroAssignMode = 0;
    ShowFirstScreen();
    ShowProfileView();
}

void TButtonPage::ShowProfileView() {
    ShowView(ProfileView);
    SetTabLook(ProfilesTab, true);
    SetTabLook(MacroTab, false);
    SetTabLook(MacroGridTab, false);
    ShowBreadcrumb("");
}

void TButtonPage::ShowFirstScreen() {
    if (ShownButtonPage == 0) return;
    ShiftCommandSlots(false);
    ShownButtonPage = 0;
    if (Loaded != 1 || mouse::FamilyOf(ModelName) != mouse::MemoryImageFamily) return;
    LoadSlotPictures(0);
    DrawMemoryModelPage(ActiveProfile, 0);
}
