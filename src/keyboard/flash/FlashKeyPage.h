#pragma once
// The key page of the flash keyboards (N4): 25 G-keys in five profiles of
// G1..G5, each bound to a basic function or a macro. The page shows one
// profile's five key tiles, switches the keyboard's profile with the profile
// tabs, opens the picker (PickerPanel) for a key, or, from the MACRO tab, as
// the macro browser whose EDIT spots open the keyboard macro editor.
//
// Opening the page reads the whole keyboard behind the busy window, in a
// chain of one-shot timers: LoadStartTimer (function file, grids, pictures,
// probe of the function table) -> FunctionTableTimer (writes the table when
// the keyboard lacks it) -> MacroDirectoryTimer (macro names) ->
// KeyRecordTimer (one key record per tick, then the configuration block) ->
// LoadEndTimer.
//
// The page is split by topic:
//   FlashKeyPage.cpp           construction, set-up, the view table, the ways
//                              in and out, navigation, hover looks
//   FlashKeyPageLoad.cpp       the load chain
//   FlashKeyPageTransfers.cpp  the flash exchanges of the load and the picker
//   FlashKeyPageTiles.cpp      key tiles and profile tabs
//   FlashKeyPagePicker.cpp     the picker and the macro browser
//
// The flash layout, command bytes and record rules live in
// keyboard/core/FlashProtocol.h; this page wires them to the keyboard.
// Every routine that talks to the keyboard returns what became of it; the
// handler a click, a timer or the keyboard's report started ends the action
// (pages/DeviceFailure.h). The page takes no input while it loads.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "keyboard/core/FlashKeyboardDriver.h"
#include "keyboard/core/FlashKeyboardModel.h"
#include "pages/ActionOutcome.h"
#include "pages/ViewTable.h"
#include "pages/contracts/FlashKeysOpening.h"
#include "platform/IniFile.h"
#include "pages/contracts/FlashKeyProfileReports.h"
#include "pages/contracts/ShownPage.h"
#include "platform/vcl/Vcl.h"

namespace vcl {
class TBitmapSlider;
class THoverImage;
}  // namespace vcl

using kb::KB_Struct_Macro;
class FlashKeyPageMacroOwner;

class TFlashKeyPage : public vcl::TForm,
                      public pages::ShownPage,
                      public pages::FlashKeyProfileReports,
                      public FlashKeysOpening {
public:
    explicit TFlashKeyPage(vcl::TComponent* owner);
    ~TFlashKeyPage() override;

    // ---- what the shell asks of the page ----
    void GoBack(vcl::TObject* sender) override { BackClick(sender); }
    bool HasBack() const override { return PickerPanel->Visible; }
    // Shows the keys of the keyboard's active profile as read, the picker
    // closed; a keyboard not read shows no keys until its load.
    void TakeDevice(int slot, const std::string& model) override;
    bool HasRead() const override { return Model->Loaded; }
    void StartReading() override;
    void ReadAgain() override { Model->Loaded = false; }
    void DropDevice() override { Model->Keyboard.reset(); }
    // Stops a load (the keyboard is read again next time), closes the
    // picker and the browser and forgets what was picked.
    void Leave() override;
    int KeyboardSlot() const override { return Model->DeviceSlot; }
    const std::string& KeyboardModel() const override { return Model->ModelName; }
    void TakeProfile(int profile, bool show) override;

    // ---- fields, in declared order ----
    // The keyboard's keys, macros, profiles and settings, shared with the
    // settings page, and the driver it is reached through (taken from the
    // detection's keyboards at each load).
    std::shared_ptr<kb::FlashKeyboardModel> Model = kb::ConnectedFlashKeyboard();
    std::unique_ptr<platform::IniFile> FunctionFile;  // "ICON" + LanguageId + ".ini"
    int FunctionCount = 0;                       // [List] "Total", 0..64
    std::vector<std::string> FunctionSubtitles;  // [List2] n: the second text line
    int PickedFunction = -1;                     // what WriteKeyFunction writes
    std::string EmptyMacroText;                  // [MacroList2String] "empty"
    int KeyReadIndex = 0;
    int FunctionWriteIndex = 0;
    int KeyReadErrors = 0;
    vcl::TBitmapSlider* FunctionScrollBar = nullptr;
    vcl::TBitmapSlider* MacroScrollBar = nullptr;
    int FunctionCells[3][40];  // [column][row]: function shown, -1 empty
    int MacroCells[3][40];     // [column][row]: macro slot shown, -1 empty
    bool SliderSilent = false;
    std::string EditHintText;  // [ButtonHint] "EDIT"
    bool PageReady = false;    // the load sequence has ended

    // The page's views: the keys of a profile, the picker open for a key
    // over them, or the macro browser.
    enum FlashKeyView { KeysView, PickerView, BrowserView };
    FlashKeyView View = KeysView;
    int ShownProfile = 0;  // the profile whose keys show, 1..5; 0 none

    // The picker's state.
    int PickerKey = 0;
    int PickedMacro = -1;
    int FunctionSelection[2] = {-1, -1};  // column, row
    int MacroSelection[2] = {-1, -1};
    int BoundFunction = -1;
    int BoundMacro = -1;
    int PickerGrid = 0;  // 0 BASIC, 1 MACROS
    bool MacroBrowseMode = false;
    bool ScrollUp = false;
    int MacroTextHeight = 0;

    // ---- controls ----
    vcl::TImage* Background;
    vcl::TImage* ModelBanner;   // banner of the model
    vcl::THoverImage* WebLogo;  // web logo
    vcl::THoverImage* ForumButton;  // forum
    vcl::THoverImage* SyncButton;  // hover look only
    vcl::THoverImage* HomeButton;  // HOME
    vcl::THoverImage* MinimiseButton;  // minimise
    vcl::THoverImage* CloseButton;  // close to the notification area
    vcl::THoverImage* BackButton;  // back: closes the picker
    vcl::TLabel* ModelCaption;     // device name
    vcl::TLabel* ProfilesTab;     // PROFILES tab
    vcl::TLabel* Breadcrumb;     // "\PROFILES\..."
    vcl::TLabel* SettingsTab;     // SETTINGS tab
    vcl::TLabel* MacroTab;    // MACRO tab
    vcl::TLabel* LoginCaption;    // login caption: stays hidden, the program has no login
    vcl::THoverImage* KeyTile[kb::KeyCount];
    vcl::THoverImage* KeyIcon[kb::KeyCount];
    vcl::TLabel* KeyLine1[kb::KeyCount];
    vcl::TLabel* KeyLine2[kb::KeyCount];
    vcl::THoverImage* ProfileTab1;  // profile tabs 1..5
    vcl::THoverImage* ProfileTab2;
    vcl::THoverImage* ProfileTab3;
    vcl::THoverImage* ProfileTab4;
    vcl::THoverImage* ProfileTab5;
    vcl::TImage* IconScratch;  // 90x90 scratch for shrinking large icons
    vcl::TListBox* FunctionNameList;   // hidden: the basic-function names
    vcl::TImageList* SmallFunctionIcons;  // 56 function icons, 65x65 (55: unassigned)
    vcl::TImageList* FunctionIcons;  // 41 function icons, 90x90
    // The picker.
    vcl::TPanel* PickerPanel;
    vcl::TDrawGrid* FunctionGrid;  // BASIC
    vcl::TDrawGrid* MacroGrid;  // MACROS
    vcl::TLabel* FunctionGridTab;        // BASIC tab
    vcl::TLabel* MacroGridTab;        // MACROS tab
    vcl::TLabel* SaveButton;        // SAVE
    vcl::TLabel* ProfileDefaultButton;        // erase the shown profile's keys ("DEFAULT")
    vcl::TLabel* DefaultButton;       // DEFAULT
    vcl::TLabel* CancelButton;       // CANCEL
    vcl::TImage* SelectedCellFrame;      // glow frame over the selected cell
    vcl::TImage* PlainCellFrame;      // black frame under it
    vcl::TImage* EditSpotPicture;      // EDIT strip
    vcl::TImage* SaveFlash;      // save highlight over a key icon
    vcl::THoverImage* GridUpArrow;     // scroll up
    vcl::THoverImage* GridDownArrow;     // scroll down
    vcl::TTimer* LoadEndTimer;  // end of the load
    vcl::TTimer* MacroDirectoryTimer;  // macro directory and names
    vcl::TTimer* LoadStartTimer;  // start of the load
    vcl::TTimer* KeyRecordTimer;  // key records, then the configuration
    vcl::TTimer* FunctionTableTimer;  // function table, one block per tick
    vcl::TTimer* GridArrowTimer;  // held scroll arrow
    vcl::TTimer* SaveFlashTimer;  // save highlight

    // ---- FlashKeyPage.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void BackgroundMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void HomeClick(vcl::TObject* Sender);  // HOME
    void SettingsTabClick(vcl::TObject* Sender);    // SETTINGS
    void ProfilesTabClick(vcl::TObject* Sender);    // PROFILES
    void MinimiseClick(vcl::TObject* Sender);  // minimise
    void CloseClick(vcl::TObject* Sender);  // close
    void WebLogoClick(vcl::TObject* Sender);  // WebAddress1
    void ForumClick(vcl::TObject* Sender);  // WebAddress2
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);

    // ---- FlashKeyPageLoad.cpp ----
    void LoadStartTick(vcl::TObject* Sender);
    void FunctionTableTick(vcl::TObject* Sender);
    void MacroDirectoryTick(vcl::TObject* Sender);
    void KeyRecordTick(vcl::TObject* Sender);
    void LoadEndTick(vcl::TObject* Sender);
    void FunctionScrollChanged(vcl::TObject* Sender);
    void MacroScrollChanged(vcl::TObject* Sender);

    // ---- FlashKeyPageTransfers.cpp ----
    // Each sends nothing without a device, and stops at the first exchange
    // the keyboard does not take or answer, with `notDone` (what the user is
    // told was therefore not done).
    pages::ActionOutcome WriteKey(int key, const kb::KeyAssignment& assignment, const std::string& notDone);
    pages::ActionOutcome EraseKey(int key, const std::string& notDone);
    pages::ActionOutcome ReadKeyRecord(int key);
    pages::ActionOutcome ReadMacroDirectory();
    pages::ActionOutcome ReadMacroNames();
    // `missing`: the function table must be written (FunctionTableTimer).
    pages::ActionOutcome ProbeFunctionTable(bool& missing);
    pages::ActionOutcome EraseFunctionTable();
    pages::ActionOutcome RequestKeyboardStatus();
    static constexpr const char* NotReadText = "Its keys and macros were not read.";

    // ---- FlashKeyPageTiles.cpp ----
    // Records key's assignment and draws its icon and lines; its tile shows
    // when its profile does.
    void ShowKey(int key, int code, uint8_t kind);
    // The keys of profile 1..5 and the tabs with it on (any other: none),
    // the picker closed.
    void ShowProfile(unsigned profile);
    void ProfileTab1Click(vcl::TObject* Sender);
    void ProfileTab2Click(vcl::TObject* Sender);
    void ProfileTab3Click(vcl::TObject* Sender);
    void ProfileTab4Click(vcl::TObject* Sender);
    void ProfileTab5Click(vcl::TObject* Sender);
    vcl::THoverImage* ProfileTab(int profile) const;  // 1..5

    // ---- FlashKeyPagePicker.cpp ----
    void OpenPicker(int key);
    void KeyTileClick(vcl::TObject* Sender);  // a key tile or its icon
    void BackClick(vcl::TObject* Sender);
    void CancelClick(vcl::TObject* Sender);
    void FunctionGridTabClick(vcl::TObject* Sender);
    void MacroGridTabClick(vcl::TObject* Sender);
    void FunctionGridDrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void MacroGridDrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void FunctionGridMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void MacroGridMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void FunctionGridMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void FunctionGridMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void MacroGridMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void MacroGridMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void GridUpArrowMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void GridDownArrowMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ArrowMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void GridArrowTick(vcl::TObject* Sender);
    void FunctionGridDblClick(vcl::TObject* Sender);
    void MacroGridDblClick(vcl::TObject* Sender);
    void SaveClick(vcl::TObject* Sender);  // SAVE
    pages::ActionOutcome ApplyPickedFunction();
    pages::ActionOutcome ApplyPickedMacro();
    void DefaultClick(vcl::TObject* Sender);  // DEFAULT
    void SaveFlashTick(vcl::TObject* Sender);
    void ProfileDefaultClick(vcl::TObject* Sender);   // erase the shown profile
    pages::ActionOutcome EraseActiveProfile();
    void MacroTabClick(vcl::TObject* Sender);  // MACRO tab: the macro browser

    // ---- FlashKeysOpening ----
    void ShowFlashKeysAt(int left, int top) override;
    void ReadOrShowFlashKeys(bool macroBrowser) override;

    // Shows view's controls for the model and hides every other control of
    // the table.
    void ShowView(FlashKeyView view);

private:
    friend class FlashKeyboardPageAccess;
    void BuildViewTable();
    void SetTabLook(vcl::TLabel* label, bool active);
    bool Refused();  // the keyboard is locked: the box, true
    bool HaveDevice() const;
    void AbortLoad();
    // A load step's outcome: a stopped one ends the load and the action.
    bool LoadGoesOn(const pages::ActionOutcome& outcome);
    void ForgetPicks();
    void DrawProfileTabs();
    void OpenMacroEditor(int slot);
    void ScrollGridTo(vcl::TDrawGrid* grid, vcl::TBitmapSlider* bar, int topRow);
    void StartBusy();
    void CloseBusy();
    // The page's keyboard (HaveDevice first).
    const kb::FlashKeyboardDriver& Driver() const { return *Model->Keyboard; }
    // The keyboard did not take or give an exchange (`why`): the action
    // stops with what was not done.
    pages::ActionOutcome Stopped(const std::string& notDone, const devices::DeviceOutcome& why) const;
    // Went through when the operation was done, else stopped with notDone.
    pages::ActionOutcome Ran(const devices::DeviceOutcome& outcome, const std::string& notDone) const;
    bool loadRunning_ = false;      // a load chain runs: another one waits for it
    std::unique_ptr<FlashKeyPageMacroOwner> macroOwner_;  // the macro editor's owner
    bool keyReadsGaveUp_ = false;   // too many bad key answers in this load
    bool (&directoryUnread_)[kb::DirectoryReadChunks] = Model->DirectoryUnread;
    long long busyWindow_ = 0;
    pages::ViewTable views_;
};

extern TFlashKeyPage* FlashKeyPage;
