#pragma once
// The mouse button page: five profile tabs, up to nine button slots a screen
// and an edit page with the function, key and macro grids. It serves both
// mouse families, the memory-image models and the command models; what a
// model has is its row in the model table (shared/devices/ModelTable.h).
//
// The mouse on screen (model numbers, memory layout, profiles, macros) is
// mouse::MouseModel, which the page owns and offers in the registry for the
// macro editor and the settings page; the decisions live in src/mouse/core.
//
// The page is split by topic:
//   ButtonPage.cpp            construction, skin and layout, texts, show, drag
//   ButtonPageInit.cpp        the deferred initialisation and both model
//                             initialisations
//   ButtonPageRead.cpp        reading a mouse: profile tabs, profile blocks,
//                             button mappings
//   ButtonPageSlots.cpp       drawing the button slots and profile tabs
//   ButtonPageEdit.cpp        opening a slot's edit page, the parameter panel,
//                             key capture, the back action and opening the
//                             macro editor
//   ButtonPageGrids.cpp       the function, key and macro grids: drawing,
//                             choosing, scrolling
//   ButtonPageSave.cpp        SAVE, DEFAULT and the reset of a profile
//   ButtonPageApply.cpp       a command-model slot taking a choice: slot
//                             rules, left-click guard, highlight
//   ButtonPageReports.cpp     the mice's status reports (window procedure)
//   ButtonPageNavigation.cpp  the view tabs, grid tabs, CANCELs, window
//                             buttons, page arrows, the wheel over the page
//                             and hover looks
//   ButtonPageViews.cpp       the views and the controls each shows, per
//                             model family, and the page's way in and out
//
// A routine that can reach the mouse returns what became of it
// (pages::ActionOutcome) and stops at the first exchange that fails; only
// the handler that a click, a timer or a report started tells the user and
// goes home (pages::EndAction).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mouse/core/ButtonEditing.h"
#include "mouse/core/ModelLayout.h"
#include "mouse/core/MouseDriver.h"
#include "mouse/core/MouseModel.h"
#include "mouse/core/SlotDrawing.h"
#include "pages/ActionOutcome.h"
#include "pages/contracts/ShownPage.h"
#include "pages/ViewTable.h"
#include "pages/contracts/MouseButtonsShowing.h"
#include "platform/vcl/Vcl.h"

namespace platform {
struct VendorReport;
}
namespace vcl {
class TBitmapSlider;
class THoverImage;
}  // namespace vcl
class MouseSettingsShowing;

class TButtonPage : public vcl::TForm, public mouse::MouseModel, public MouseButtonsShowing, public pages::ShownPage {
public:
    explicit TButtonPage(vcl::TComponent* owner);
    ~TButtonPage() override;

    // ---- what the shell asks of the page ----
    void GoBack(vcl::TObject* sender) override { BackClick(sender); }
    void TakeDevice(int slot, const std::string& model) override;
    bool HasRead() const override { return Loaded != 0; }
    void StartReading() override { LoadTimer->Enabled = true; }
    void ReadAgain() override { Forget(); }
    void DropDevice() override { Driver = nullptr; }
    // The edit page and its panel closed, nothing stored or sent, pending
    // timers stopped, the first screen of the profile view; the page hides.
    void Leave() override;
    bool HoldsTrayMenu() const override { return ParameterPanel->Visible; }

    // ---- data (besides mouse::MouseModel) ----
    std::vector<std::string> FunctionSubtitles;  // second line of each function item; functions::NoSubtitle = none
    std::vector<std::string> KeyNames;           // key items; firmware scripts: the function items' hints
    std::vector<std::string> FunctionNames;
    vcl::TBitmapSlider* FunctionGridSlider = nullptr;
    vcl::TBitmapSlider* MacroGridSlider = nullptr;
    vcl::TBitmapSlider* KeyGridSlider = nullptr;
    std::string EmptyMacroText;
    std::string NeedLeftClickText;
    std::string CannotSetText;
    std::string ScrollUpText;
    std::string ResetWarningText;
    int SelectedMacro = 0;
    int SelectedFunction = 0;
    int SelectedKey = 0;
    mouse::GridCells FunctionCells{};
    mouse::GridCells KeyCells{};
    mouse::GridCells FunctionIconCells{};
    mouse::GridCells MacroCells{};
    int FunctionGridCell[2] = {-1, -1};  // row, column
    int KeyGridCell[2] = {-1, -1};
    int MacroGridCell[2] = {-1, -1};
    int OpeningFunction = -1;
    int OpeningMacro = -1;
    int OpeningKey = -1;
    int HoverCell[2] = {0, 0};  // column, row of the function grid cell whose hint is current
    int EditMode = 0;
    int EditSlot = 0;
    uint8_t ScrollFromWheel = 0;
    std::string SlotCaption;
    std::string EditHint;
    int FirstRunMark = 0;  // [load] first as found before this initialisation; 99 = never
    uint8_t XYValues[2][2] = {{1, 1}, {1, 1}};
    uint8_t ModifierKeys[7] = {};  // captured keys of key items 65..70 and 72
    uint8_t CapturedKey = 0;
    uint8_t KeyCaptureMode = 0;
    vcl::TBitmapSlider* XSlider = nullptr;
    vcl::TBitmapSlider* YSlider = nullptr;
    uint8_t XYLocked = 1;
    uint8_t MacroAssignMode = 0;
    uint8_t EditPageOpen = 0;
    uint8_t XYMouseKey = 0;
    mouse::SlotOpening Opened;     // what the opened button holds
    int SlotDefaultFunction = -1;  // command models: the edited slot's own default item
    int MacroCellTextHeight = 0;
    bool ScrollUp = false;
    // The view on screen: the profile view, the edit page of a button or the
    // macro list.
    enum ButtonPageView { ProfileView, EditView, MacroListView };
    ButtonPageView View = ProfileView;

    // ---- controls ----
    vcl::TImage* Background;     // background; dragging it moves the window
    vcl::TLabel* Breadcrumb;     // breadcrumb
    vcl::THoverImage* BackButton;   // back
    vcl::THoverImage* HomeButton;   // home
    vcl::THoverImage* MinimiseButton;   // minimise
    vcl::THoverImage* CloseButton;   // close
    vcl::THoverImage* WebLogo;   // web logo
    vcl::THoverImage* ForumButton;   // forum
    vcl::THoverImage* SyncButton;   // sync (hover only)
    vcl::TImage* SpareTitlePicture;
    vcl::TImage* MouseBanner;    // banner of the mouse
    vcl::TLabel* ModelCaption;     // device caption
    vcl::TLabel* ProfilesTab;     // PROFILES
    vcl::TLabel* MacroTab;     // MACRO
    vcl::TLabel* SettingsTab;     // SETTINGS
    vcl::TLabel* ProfileDefaultButton;     // "Default"
    vcl::TImage* ProfileTab0;    // profile tabs 0..4
    vcl::TImage* ProfileTab1;
    vcl::TImage* ProfileTab2;
    vcl::TImage* ProfileTab3;
    vcl::TImage* ProfileTab4;
    // Slots 0..9: picture, icon, upper line, lower line, name label.
    vcl::TImage *Slot0Picture, *Slot1Picture, *Slot2Picture, *Slot3Picture, *Slot4Picture, *Slot5Picture, *Slot6Picture,
        *Slot7Picture, *Slot8Picture, *Slot9Picture;
    vcl::TImage *Slot0Icon, *Slot1Icon, *Slot2Icon, *Slot3Icon, *Slot4Icon, *Slot5Icon, *Slot6Icon, *Slot7Icon,
        *Slot8Icon, *Slot9Icon;
    vcl::TLabel *Slot0UpperLine, *Slot1UpperLine, *Slot2UpperLine, *Slot3UpperLine, *Slot4UpperLine, *Slot5UpperLine,
        *Slot6UpperLine, *Slot7UpperLine, *Slot8UpperLine, *Slot9UpperLine;
    vcl::TLabel *Slot0LowerLine, *Slot1LowerLine, *Slot2LowerLine, *Slot3LowerLine, *Slot4LowerLine, *Slot5LowerLine,
        *Slot6LowerLine, *Slot7LowerLine, *Slot8LowerLine, *Slot9LowerLine;
    vcl::TLabel *Slot0NameLabel, *Slot1NameLabel, *Slot2NameLabel, *Slot3NameLabel, *Slot4NameLabel, *Slot5NameLabel,
        *Slot6NameLabel, *Slot7NameLabel, *Slot8NameLabel, *Slot9NameLabel;
    vcl::TImage* Slot0Cover;  // covers over slots 0 and 2
    vcl::TImage* Slot2Cover;
    vcl::TImage* IconScratch;  // hidden 90x90 scratch picture for large macro icons
    vcl::TImage* WipePicture;  // wipe over a slot icon
    vcl::TImage* NextPageArrow;  // next page
    vcl::TImage* PreviousPageArrow;  // previous page
    vcl::TImage* PageScrollTrack;  // page scroll track
    // Edit page.
    vcl::TPanel* GridPanel;
    vcl::TImage* GridPanelBackground;  // its background
    vcl::TLabel* FunctionGridTab;   // BASIC
    vcl::TLabel* KeyGridTab;   // KEY MAPPING
    vcl::TLabel* MacroGridTab;   // MACROS
    vcl::TDrawGrid* FunctionGrid;  // functions
    vcl::TDrawGrid* MacroGrid;  // macros
    vcl::TDrawGrid* KeyGrid;  // keys
    vcl::TLabel* SaveButton;   // SAVE
    vcl::TLabel* DefaultButton;   // DEFAULT
    vcl::TLabel* EditCancelButton;   // CANCEL of the edit page
    vcl::TLabel* MacroListCancelButton;   // CANCEL of the macro list
    // Parameter panel.
    vcl::TPanel* ParameterPanel;
    vcl::TLabel* XValueText;   // X value
    vcl::TLabel* YValueText;   // Y value
    vcl::TLabel* InformationText;   // information text
    vcl::TEdit* KeyCaptureBox;      // key capture
    vcl::TImageList* FunctionIcons;  // 90x90 function (memory-image) or strip icons
    vcl::TImageList* SmallFunctionIcons;  // the same at 65x65
    vcl::TImageList* KeyIcons;  // 90x90 key icons
    vcl::TImageList* SmallKeyIcons;  // the same at 65x65
    vcl::TTimer* LoadTimer;  // deferred initialisation
    // Edit page and parameter panel (ButtonPageEdit.cpp creates them).
    vcl::TImage* PlainCellFrame = nullptr;  // plain cell frame
    vcl::TImage* SelectedCellFrame = nullptr;  // frame of the selected cell
    vcl::TImage* EditSpotPicture = nullptr;  // EDIT spot of a macro browser cell
    vcl::TImage* GridUpArrow = nullptr;  // grid up arrow
    vcl::TImage* GridDownArrow = nullptr;  // grid down arrow
    vcl::TImage* ParameterCloseButton = nullptr;  // closes the parameter panel
    vcl::TImage* XYLockButton = nullptr;  // X/Y lock
    vcl::TLabel* KeyCapturePrompt = nullptr;   // key capture prompt
    vcl::TLabel* MouseKeyCaption = nullptr;   // "+ mouse key"
    vcl::TLabel* OkButton = nullptr;   // O K
    vcl::TRadioButton* MouseKeyNone = nullptr;  // NONE
    vcl::TRadioButton* MouseKeyLeft = nullptr;  // LEFT
    vcl::TRadioButton* MouseKeyWheel = nullptr;  // WHEEL
    vcl::TRadioButton* MouseKeyRight = nullptr;  // RIGHT
    vcl::TTimer* ProfileResetTimer = nullptr;  // the profile reset, 150 ms after "Default"
    vcl::TTimer* GridArrowTimer = nullptr;  // the grid arrows' repeat
    vcl::TTimer* WipeTimer = nullptr;  // the wipe over a changed slot's icon, 30 ms

    // ---- ButtonPage.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void BackgroundMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void BackClick(vcl::TObject* Sender);  // back (ButtonPageEdit.cpp)
    // Slot s's controls (0..9).
    vcl::TImage* SlotPicture(int s) const;
    vcl::TImage* SlotIcon(int s) const;
    vcl::TLabel* SlotUpperLine(int s) const;
    vcl::TLabel* SlotLowerLine(int s) const;
    vcl::TLabel* SlotNameLabel(int s) const;
    vcl::TImage* ProfileTab(int p) const;  // 0..4

    // ---- ButtonPageInit.cpp ----
    void LoadTick(vcl::TObject* Sender);
    // The mouse of the page read and shown on the profile view.
    pages::ActionOutcome ReadMouse();
    // The model's layout, the grids and slots laid out for it, then the
    // profiles, buttons and macros read through the mouse's driver.
    pages::ActionOutcome InitialiseModel();
    int MacroIndexOfAddress(int address) const;
    static constexpr const char* NotReadText = "Its buttons and macros were not read.";

    // ---- ButtonPageRead.cpp ----
    pages::ActionOutcome LoadProfileTabs();
    pages::ActionOutcome ReadMouseConfiguration();
    // The action stopped because the mouse did not take or give an
    // exchange (why says which); notDone says what was therefore not done.
    pages::ActionOutcome Stopped(const std::string& notDone,
                                 const mouse::DeviceOutcome& why = mouse::DeviceOutcome::NoAnswer()) const;
    // Stopped with notDone when an exchange went unanswered since the watch
    // began.
    pages::ActionOutcome AnsweredSince(const mouse::AnswerWatch& watch, const std::string& notDone) const;

    // ---- ButtonPageSlots.cpp ----
    void DrawMemoryModelSlotPictures(int page);
    void DrawMemoryModelPage(int profile, int page);
    // Stops when the mouse did not take the clearing of a button that runs
    // an emptied macro: the slots after it are left as they were.
    pages::ActionOutcome DrawCommandModelButtons(int profile);
    pages::ActionOutcome PaintCommandModelSlot(int address, int flag, int profile, int slot);
    void PaintSlotFunction(int slot, int item);
    // A macro's icon by its macro icon number, into a slot's 65 px icon.
    void DrawMacroIcon(vcl::TImage* icon, int number);
    void ShowProfileTab(int profile, bool lit);
    pages::ActionOutcome ShowEnabledProfileTabs() override;
    pages::ActionOutcome SelectProfile(int profile) override;
    // ---- MouseButtonsShowing (besides the two above) ----
    pages::ActionOutcome RefreshButtons() override;
    pages::ActionOutcome RedrawButtons() override;
    pages::ActionOutcome DrawProfileButtons(int profile) override;
    static constexpr const char* ButtonsNotShownText = "Its buttons were not shown completely.";
    void ProfileTab0Click(vcl::TObject* Sender);  // profile tabs 0..4
    void ProfileTab1Click(vcl::TObject* Sender);
    void ProfileTab2Click(vcl::TObject* Sender);
    void ProfileTab3Click(vcl::TObject* Sender);
    void ProfileTab4Click(vcl::TObject* Sender);
    void ProfilesTabClick(vcl::TObject* Sender);  // PROFILES
    void SettingsTabClick(vcl::TObject* Sender);  // SETTINGS
    void MacroTabClick(vcl::TObject* Sender);  // MACRO

    // ---- ButtonPageEdit.cpp ----
    void Slot0Click(vcl::TObject* Sender);  // slot 0 (also Slot0Cover)
    void Slot1Click(vcl::TObject* Sender);  // slot 1 (also Slot1Icon)
    void Slot2Click(vcl::TObject* Sender);  // slot 2 (also Slot2Cover)
    void Slot3Click(vcl::TObject* Sender);  // slot 3 (also Slot3Icon)
    void Slot4Click(vcl::TObject* Sender);  // slot 4 (also Slot4Icon)
    void Slot5Click(vcl::TObject* Sender);  // slot 5 (also Slot5Icon)
    void Slot6Click(vcl::TObject* Sender);  // slot 6 (also Slot6Icon)
    void Slot7Click(vcl::TObject* Sender);  // slot 7 (also Slot7Icon)
    void Slot8Click(vcl::TObject* Sender);  // slot 8 (also Slot8Icon)
    void OpenButtonEditor(int slot);
    void XSliderChange(vcl::TObject* Sender);
    void YSliderChange(vcl::TObject* Sender);
    void XYLockClick(vcl::TObject* Sender);  // lock
    void OkClick(vcl::TObject* Sender);   // O K
    void ParameterCloseClick(vcl::TObject* Sender);  // close the parameter panel
    void InformationTextClick(vcl::TObject* Sender);   // information text
    void KeyCaptureKeyDown(vcl::TObject* Sender, vcl::WORD& Key, vcl::TShiftState Shift);
    void OpenXYPanel(int item);
    void OpenInformationPanel();
    void OpenKeyCapture();
    // The macro editor on a macro slot; this page hides.
    void OpenMacroEditor(int slot);

    // ---- ButtonPageGrids.cpp ----
    void FunctionGridDrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void KeyGridDrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void MacroGridDrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void FunctionGridMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void KeyGridMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void MacroGridMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void FunctionGridDblClick(vcl::TObject* Sender);
    void KeyGridDblClick(vcl::TObject* Sender);
    void MacroGridDblClick(vcl::TObject* Sender);
    void FunctionGridMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void FunctionGridMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void MacroGridMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void MacroGridMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void KeyGridMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void KeyGridMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void FunctionGridSliderChange(vcl::TObject* Sender);
    void MacroGridSliderChange(vcl::TObject* Sender);
    void KeyGridSliderChange(vcl::TObject* Sender);
    void GridUpArrowMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void GridUpArrowMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void GridDownArrowMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void GridDownArrowMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void GridArrowTick(vcl::TObject* Sender);
    void FunctionGridMouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);

    // ---- ButtonPageSave.cpp ----
    void SaveClick(vcl::TObject* Sender);  // SAVE
    void DefaultClick(vcl::TObject* Sender);  // DEFAULT
    void ProfileDefaultClick(vcl::TObject* Sender);  // "Default": resets the profile
    void ProfileResetTick(vcl::TObject* Sender);
    pages::ActionOutcome SaveChoice();           // SAVE's steps
    pages::ActionOutcome SaveDefault();          // DEFAULT's steps
    pages::ActionOutcome ResetActiveProfile();   // the reset's steps
    static constexpr const char* ProfileNotResetText = "The profile was not reset completely.";
    static constexpr const char* NotInEffectText = "The buttons' changes were not put into effect.";

    // ---- ButtonPageApply.cpp ----
    // The slot takes the edit page's choice (EditMode and the Selected* item
    // of its tab) as mouse::StoreChoice stores it; the slot shows it, or the
    // page says why not, and a stored choice lights the slot up. Stops when
    // an exchange failed; where the mouse did not take the written buttons
    // the slot first shows what it holds.
    pages::ActionOutcome ApplyChoiceToSlot(int slot);
    // WipePicture over the slot's icon, grown and hidden by WipeTimer.
    void ShowSlotHighlight(int slot);

    // ---- ButtonPageReports.cpp ----
    void RegisterStatusReports();
    void WndProc(vcl::TMessage& message) override;
    pages::ActionOutcome FollowStatusReport(const platform::VendorReport& report);

    // ---- ButtonPageViews.cpp ----
    // Shows view: every control of the page's view table is set for it and
    // for the model's family.
    void ShowView(ButtonPageView view);
    // The view a mouse opens on: the first screen of its profile view, the
    // edit page and its panel closed.
    void ShowOpeningView();
    // The profile view under the PROFILES tab, its breadcrumb naming no button.
    void ShowProfileView();

    // ---- ButtonPageNavigation.cpp ----
    void HomeClick(vcl::TObject* Sender);  // home
    void MinimiseClick(vcl::TObject* Sender);  // minimise
    void CloseClick(vcl::TObject* Sender);  // close to the notification area
    void WebLogoClick(vcl::TObject* Sender);  // web
    void ForumClick(vcl::TObject* Sender);  // forum
    void FunctionGridTabClick(vcl::TObject* Sender);   // BASIC
    void KeyGridTabClick(vcl::TObject* Sender);   // KEY MAPPING
    void MacroGridTabClick(vcl::TObject* Sender);   // MACROS
    void EditCancelClick(vcl::TObject* Sender);   // CANCEL of the edit page
    void MacroListCancelClick(vcl::TObject* Sender);   // CANCEL of the macro list
    void Slot9Click(vcl::TObject* Sender);  // tenth slot (also Slot9Icon)
    void NextPageClick(vcl::TObject* Sender);  // next page
    void PreviousPageClick(vcl::TObject* Sender);  // previous page
    void FormMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void FormMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void WipeTick(vcl::TObject* Sender);
    void ShowButtonsAt(int left, int top) override;
    pages::ActionOutcome OpenButtonsTab(Tab tab) override;
    // The steps of the view tabs, the edit page's CANCEL and back.
    pages::ActionOutcome ShowProfilesView();
    pages::ActionOutcome ShowMacroList();
    pages::ActionOutcome OpenSettingsPage();
    pages::ActionOutcome EndEditPage();
    pages::ActionOutcome BackToProfiles();
    static constexpr const char* SettingsNotReadText = "Its settings were not read.";
    static constexpr const char* ProfilesNotReadText = "Its profiles were not read.";

private:
    // The settings page, where it was made.
    static MouseSettingsShowing* Settings();
    mouse::ItemTexts Texts() const;
    void ShowSlot(int slot, const mouse::SlotView& view);
    void ProfileTabClick(int profile);
    void CreateControls();
    void CreateSlots();
    void CreateEditPage();
    void ReadTexts();
    void LaySlotsOut();
    // Grid with the item total: cells filled, row count and scroll range set.
    void SizeGrid(vcl::TDrawGrid* grid, vcl::TBitmapSlider* slider, mouse::GridCells& cells, int total);
    void ShowPageArrows();
    // The slot pictures of a button page: the memory-image models' button
    // pictures of the page, the command models' ten slot pictures.
    void LoadSlotPictures(int page);
    bool HasMouse() const;
    // Edit page helpers.
    void CreateParameterPanel();
    void WireEditPage();
    void SlotClick(int slot);
    void BuildViewTable();
    void LayOutEditTabs();  // the grid tabs' places for the model's family
    // Command models: the mouse's active profile sent back to it, which makes
    // it take the buttons just changed.
    pages::ActionOutcome ResendActiveProfile();
    void CloseParameterPanel();
    // The parameter panel shown by the view table, or not.
    void ShowParameterPanel(bool open);
    void GridTab(mouse::EditTab tab);
    void SetTabLook(vcl::TLabel* label, bool current);
    void ShowBreadcrumb(const std::string& tail);
    void GridWheel(vcl::TDrawGrid* grid, vcl::TBitmapSlider* slider, bool down);
    void GridSliderChange(vcl::TDrawGrid* grid, vcl::TBitmapSlider* slider);
    void StartGridArrow(bool up);
    static constexpr const char* ButtonNotChangedText = "The button was not changed.";
    void RefuseChoice(const std::string& text);  // the message, then the page repainted
    void StatusReportArrived(const platform::VendorReport& report);
    void ShiftCommandSlots(bool toSecondPage);
    // The first screen of slots again; the memory-image models' slots drawn
    // from the tables.
    void ShowFirstScreen();
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);
    void ShowHover(vcl::TObject* Sender, bool over);
    vcl::TBitmapSlider* SliderOf(vcl::TDrawGrid* grid) const;
    int* GridCellOf(vcl::TDrawGrid* grid);
    // Initial places of slots 0..9's controls (picture, icon, upper, lower, name).
    vcl::TRect initialPlaces_[10][5]{};
    pages::ViewTable views_;
    bool parameterPanelOpen_ = false;
    bool profileTabShown_[mouse::ImageProfileCount] = {true, true, true, true, true};  // not switched off
};

extern TButtonPage* ButtonPage;
