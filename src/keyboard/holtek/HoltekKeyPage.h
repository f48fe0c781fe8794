#pragma once
// The page of the holtek keyboard (CORVANE W3): twenty G-keys in six
// profiles, shown nine tiles at a time, with the profile tabs, the function
// picker (KEY MAPPING, BASIC, MACROS), the macro browser, the profile
// settings (enable and light mode of each profile) and Clean Memory. Opening
// the page reads the whole keyboard. All traffic goes through the holtek
// keyboard's driver, which the page takes from the detection's keyboards
// (shell::DetectedKeyboards) when home opens it; without a keyboard,
// nothing is sent.
//
// The page is split by topic:
//   HoltekKeyPage.cpp            creation, pictures, texts and lists, home,
//                                close, drag
//   HoltekKeyPageKeys.cpp        key records, key tiles, tile pages
//   HoltekKeyPageMemory.cpp      function-block probe and upload, macro
//                                directory
//   HoltekKeyPageProfiles.cpp    profile blocks, profile tabs, back action
//   HoltekKeyPagePicker.cpp      the function picker and the macro browser
//   HoltekKeyPageSettings.cpp    profile settings, the profile's Default,
//                                Clean Memory
//   HoltekKeyPageNavigation.cpp  the page tabs, web buttons, hover looks
//   HoltekKeyPageLoad.cpp        the load sequence, status read, exchanges
//   HoltekKeyPageViews.cpp       the view table
//   HoltekKeyPageOpening.cpp     the ways in and out, the keyboard's reports
//
// The keyboard's state and its traffic are the model's
// (keyboard/core/HoltekKeyboardModel, on HoltekKeyboardDriver); the page
// shows it and changes it through it. Every routine that talks to the
// keyboard returns what became of it: an exchange that fails stops the
// action there, and the handler a click or a timer started ends it
// (pages/DeviceFailure.h). The page takes no input while it loads.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "controls/HoverImage.h"
#include "keyboard/core/HoltekCommands.h"
#include "keyboard/core/HoltekDirectory.h"
#include "keyboard/core/HoltekKeyRecord.h"
#include "keyboard/core/HoltekKeyboardModel.h"
#include "keyboard/core/HoltekMacroStore.h"
#include "keyboard/core/HoltekProfiles.h"
#include "pages/ActionOutcome.h"
#include "pages/ViewTable.h"
#include "pages/contracts/HoltekKeyboardMacroOwner.h"
#include "pages/contracts/HoltekProfileReports.h"
#include "pages/contracts/ShownPage.h"
#include "platform/IniFile.h"
#include "platform/vcl/Vcl.h"

namespace vcl {
class TBitmapSlider;
}

class THoltekKeyPage : public vcl::TForm,
                       public pages::ShownPage,
                       public pages::HoltekProfileReports,
                       public HoltekKeyboardMacroOwner {
    // Made before the fields below that name its tables. The driver is the
    // detection's, from the first opening on; none before.
    keyboard::holtek::HoltekKeyboardDriver driver_;
    keyboard::holtek::HoltekKeyboardModel model_{driver_};
public:
    explicit THoltekKeyPage(vcl::TComponent* owner);
    ~THoltekKeyPage() override;

    // ---- what the shell asks of the page (HoltekKeyPageOpening.cpp) ----
    void GoBack(vcl::TObject* sender) override { BackClick(sender); }
    // Opened from home, the page shows the keys of the keyboard's active
    // profile as read, from the first tile page, with the tabs of the
    // enabled profiles; a keyboard not read shows no keys until its load.
    void TakeDevice(int slot, const std::string& model) override;
    bool HasRead() const override { return Loaded; }
    void StartReading() override;
    void ReadAgain() override { Loaded = false; }
    // Stops a load (the keyboard is read again next time) and a pending
    // reset, drops profile settings not saved, and shows the keys again.
    void Leave() override;
    bool PickerOpen() const override { return PickerPanel->Visible; }
    void TakeProfile(int profile) override;

    // The page's views: the key tiles, the picker over them (for a key, or
    // as the macro browser), the settings menu and its two sub-pages.
    enum HoltekView { KeysView, PickerView, BrowserView, SettingsMenuView, ProfileSettingsView, MemoryView };
    HoltekView View = KeysView;
    // Shows view's controls and hides every other control of the table.
    void ShowView(HoltekView view);

    // The connected keyboard.
    keyboard::holtek::HoltekKeyboardModel& Model() { return model_; }

    // ---- data ----
    // The model's tables under the names the page has always used.
    int DeviceSlot = 0;  // written by the home page; the traffic uses slot 0
    std::string ModelName;
    bool Loaded = false;
    int& ActiveProfile = model_.ActiveProfile;
    int LoadStep = 0;
    bool LoadBusy = false;
    keyboard::holtek::ProfileSet& Profiles = model_.Profiles;
    keyboard::holtek::ProfileSet& EditedProfiles = model_.EditedProfiles;
    uint8_t TilePage = 0;
    keyboard::holtek::HostRecord (&KeyRecords)[keyboard::holtek::KeyCount] = model_.KeyRecords;
    int KeyMapCells[3][40]{};
    int KeyMapSelRow = -1, KeyMapSelCol = -1;
    vcl::TBitmapSlider* KeyMapSlider = nullptr;
    bool SliderEcho = false;
    int KeyMapChoice = -1;
    int SelectedKey = 0;
    int BasicFunctionCount = 0;
    int BasicCells[3][40]{};
    int BasicSelRow = -1, BasicSelCol = -1;
    std::vector<std::string> BasicNames;
    std::vector<std::string> BasicSubtitles;
    vcl::TBitmapSlider* BasicSlider = nullptr;
    bool ScrollUpward = false;
    int MacroCells[3][40]{};
    int MacroSelRow = -1, MacroSelCol = -1;
    std::string EmptyMacroText;
    int MacroTextHeight = 0;
    std::string EditText;
    vcl::TBitmapSlider* MacroSlider = nullptr;
    int KeyMapCurrent = -1, BasicCurrent = -1, MacroCurrent = -1;
    int UploadIndex = 0;
    std::unique_ptr<platform::IniFile> FunctionFile;
    int BasicChoice = -1, MacroChoice = -1;
    Vexa_Struct_Macro (&Macros)[keyboard::holtek::MacroTableSize] = model_.Macros;
    uint8_t (&DirectoryPages)[keyboard::holtek::DirectoryPageCount][keyboard::holtek::DirectoryPageSize] =
        model_.DirectoryPages;
    bool (&DirectoryPageRead)[keyboard::holtek::DirectoryPageCount] = model_.DirectoryPageRead;
    bool& ProfilesRead = model_.ProfilesRead;
    std::vector<std::string> KeyFunctionNames;
    bool ResetAllProfiles = false;
    uint8_t SettingsSubPage = 0;
    bool MacroBrowseMode = false;
    std::string FixedProfileText;
    std::string FixedProfileCaption;
    bool ProfileSettingsChanged = false;  // unsaved edits on the profile settings sub-page

    // ---- controls ----
    vcl::TImage* Background;   // window background; dragging it moves the window
    vcl::THoverImage* WebLogo;  // logo
    vcl::THoverImage* HomeButton;  // home
    vcl::THoverImage* CloseButton;  // close
    vcl::THoverImage* MinimiseButton;  // minimise
    vcl::THoverImage* ForumButton;  // forum
    vcl::THoverImage* SyncButton;  // a top button without an action
    vcl::THoverImage* BackButton;  // back
    vcl::TImage* ModelBanner;  // keyboard banner
    vcl::TLabel* ModelCaption;    // model caption, also the folder of the key pictures
    vcl::TLabel *ProfilesTab, *SettingsTab, *MacroTab;  // PROFILES, SETTINGS, MACRO tabs
    vcl::TLabel *Breadcrumb, *LoginCaption;            // path and login captions, never shown
    vcl::TImage *ProfileTab0, *ProfileTab1, *ProfileTab2, *ProfileTab3, *ProfileTab4,
        *ProfileTab5;  // profile tabs 1..6
    // Key tiles 0..8: picture, icon, main and second caption.
    vcl::TImage *Tile0Picture, *Tile1Picture, *Tile2Picture, *Tile3Picture, *Tile4Picture, *Tile5Picture, *Tile6Picture,
        *Tile7Picture, *Tile8Picture;
    vcl::TImage *Tile0Icon, *Tile1Icon, *Tile2Icon, *Tile3Icon, *Tile4Icon, *Tile5Icon, *Tile6Icon, *Tile7Icon,
        *Tile8Icon;
    vcl::TLabel *Tile0Caption, *Tile1Caption, *Tile2Caption, *Tile3Caption, *Tile4Caption, *Tile5Caption, *Tile6Caption,
        *Tile7Caption, *Tile8Caption;
    vcl::TLabel *Tile0SecondCaption, *Tile1SecondCaption, *Tile2SecondCaption, *Tile3SecondCaption, *Tile4SecondCaption,
        *Tile5SecondCaption, *Tile6SecondCaption, *Tile7SecondCaption, *Tile8SecondCaption;
    vcl::THoverImage *TilePageDownArrow, *TilePageUpArrow;  // tile page down, up
    vcl::TImage* TileArrowTrack;              // arrow track
    vcl::TImage* IconScratch;              // scratch picture for large macro icons
    vcl::TLabel *ProfileDefaultButton, *AllProfilesDefaultButton;     // Default, Default all (never shown)
    vcl::TImage *ProfileSettingsTile, *MemorySettingsTile;   // settings menu tiles
    vcl::TLabel *ProfileSettingsCaption, *MemorySettingsCaption;
    // The function picker.
    vcl::TPanel* PickerPanel;
    vcl::TImage* PickerBackground;  // its background
    vcl::TDrawGrid *BasicGrid, *MacroGrid, *KeyMapGrid;  // BASIC, MACROS, KEY MAPPING
    vcl::TLabel *BasicGridTab, *KeyMapGridTab, *MacroGridTab;  // grid tabs
    vcl::TLabel *SaveButton, *DefaultButton, *CancelButton;   // SAVE, DEFAULT, CANCEL
    vcl::THoverImage *GridUpArrow, *GridDownArrow;         // scroll arrows
    vcl::TImage* SaveFlash;                     // the save flash over a tile icon
    vcl::TBitmap *SelectedCellFrame, *PlainCellFrame, *EditSpotPicture;  // cell highlight, its eraser, the EDIT strip
    // The settings sub-page.
    vcl::TPanel* SettingsPanel;
    vcl::TImage* SettingsBackground;  // its background
    vcl::TImage *Profile0Picture, *Profile1Picture, *Profile2Picture, *Profile3Picture, *Profile4Picture,
        *Profile5Picture;  // profile panels
    vcl::TImage *Profile0EnableBox, *Profile1EnableBox, *Profile2EnableBox, *Profile3EnableBox, *Profile4EnableBox,
        *Profile5EnableBox;  // enable boxes
    vcl::TLabel *Profile0EnableCaption, *Profile1EnableCaption, *Profile2EnableCaption, *Profile3EnableCaption,
        *Profile4EnableCaption, *Profile5EnableCaption;  // their captions
    vcl::TImage *Profile0Cover, *Profile1Cover, *Profile2Cover, *Profile3Cover, *Profile4Cover,
        *Profile5Cover;  // disabled covers
    vcl::TImage *Profile0BreathingBox, *Profile1BreathingBox, *Profile2BreathingBox, *Profile3BreathingBox,
        *Profile4BreathingBox, *Profile5BreathingBox;  // breathing
    vcl::TLabel *Profile0BreathingCaption, *Profile1BreathingCaption, *Profile2BreathingCaption,
        *Profile3BreathingCaption, *Profile4BreathingCaption, *Profile5BreathingCaption;
    vcl::TImage *Profile0BrightnessBox, *Profile1BrightnessBox, *Profile2BrightnessBox, *Profile3BrightnessBox,
        *Profile4BrightnessBox, *Profile5BrightnessBox;  // brightness
    vcl::TLabel *Profile0BrightnessCaption, *Profile1BrightnessCaption, *Profile2BrightnessCaption,
        *Profile3BrightnessCaption, *Profile4BrightnessCaption, *Profile5BrightnessCaption;
    vcl::TImage *Profile0LightOffBox, *Profile1LightOffBox, *Profile2LightOffBox, *Profile3LightOffBox,
        *Profile4LightOffBox, *Profile5LightOffBox;  // off
    vcl::TLabel *Profile0LightOffCaption, *Profile1LightOffCaption, *Profile2LightOffCaption, *Profile3LightOffCaption,
        *Profile4LightOffCaption, *Profile5LightOffCaption;
    vcl::TLabel *SettingsSaveButton, *SettingsDefaultButton, *SettingsCancelButton;  // SAVE, DEFAULT, CANCEL
    vcl::TLabel *CleanMemoryHint, *CleanMemoryButton;            // memory sub-page
    vcl::TImage* CleanMemoryStrip;
    vcl::TProgressBar* CleanProgress;
    vcl::TPanel* DropDownPanel;  // a drop-down no path shows
    vcl::TImageList *SmallKeyIcons, *KeyIcons, *BasicIcons, *SmallBasicIcons;
    vcl::TTimer *LoadTimer, *FunctionUploadTimer, *ProfileResetTimer, *GridArrowTimer, *SaveFlashTimer;

    // ---- HoltekKeyPage.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void HomeClick(vcl::TObject* Sender);   // home
    void CloseClick(vcl::TObject* Sender);  // close
    void MinimiseClick(vcl::TObject* Sender);  // minimise
    void BackgroundMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void PickerBackgroundMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X,
                                   int Y);
    void BackButtonMouseEnter(vcl::TObject* Sender);
    void BackButtonMouseLeave(vcl::TObject* Sender);

    // ---- HoltekKeyPageKeys.cpp ----
    void LoadTilePictures();
    void ShowKeyTiles();
    void ClearTileIcons();
    void TilePageDownClick(vcl::TObject* Sender);  // down
    void TilePageUpClick(vcl::TObject* Sender);  // up
    void FormMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void FormMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    vcl::TImage* TileIcon(int tile) const;
    vcl::TImage* TilePicture(int tile) const;
    vcl::TLabel* TileCaption(int tile) const;
    vcl::TLabel* TileSecondCaption(int tile) const;

    // ---- HoltekKeyPageMemory.cpp ----
    void ProbeFunctionBlocks();
    void FunctionUploadTick(vcl::TObject* Sender);

    // ---- HoltekKeyPageProfiles.cpp ----
    void UpdateProfileTabs();
    void DrawProfileTabPictures();
    // Switches the keyboard to profile p; the page follows only when the
    // keyboard took the command.
    pages::ActionOutcome SelectProfile(int profile);
    void ProfileTabClick(int profile);
    void ProfileTab0Click(vcl::TObject* Sender);
    void ProfileTab1Click(vcl::TObject* Sender);
    void ProfileTab2Click(vcl::TObject* Sender);
    void ProfileTab3Click(vcl::TObject* Sender);
    void ProfileTab4Click(vcl::TObject* Sender);
    void ProfileTab5Click(vcl::TObject* Sender);
    void BackClick(vcl::TObject* Sender);  // back and CANCEL
    vcl::TImage* ProfileTab(int profile) const;

    // ---- HoltekKeyPagePicker.cpp ----
    void TileClick(int tile);
    void Tile0Click(vcl::TObject* Sender);
    void Tile1Click(vcl::TObject* Sender);
    void Tile2Click(vcl::TObject* Sender);
    void Tile3Click(vcl::TObject* Sender);
    void Tile4Click(vcl::TObject* Sender);
    void Tile5Click(vcl::TObject* Sender);
    void Tile6Click(vcl::TObject* Sender);
    void Tile7Click(vcl::TObject* Sender);
    void Tile8Click(vcl::TObject* Sender);
    void OpenKeyPicker();
    void BasicGridTabClick(vcl::TObject* Sender);  // BASIC
    void KeyMapGridTabClick(vcl::TObject* Sender);  // KEY MAPPING
    void MacroGridTabClick(vcl::TObject* Sender);  // MACROS
    void BasicGridDrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void MacroGridDrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void KeyMapGridDrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void DrawGridMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void DrawGridDblClick(vcl::TObject* Sender);
    void DrawGridMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void DrawGridMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void KeyMapSliderChanged(vcl::TObject* Sender);
    void BasicSliderChanged(vcl::TObject* Sender);
    void MacroSliderChanged(vcl::TObject* Sender);
    void GridUpArrowMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void GridDownArrowMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ArrowMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void GridArrowTick(vcl::TObject* Sender);
    void SaveClick(vcl::TObject* Sender);   // SAVE
    void DefaultClick(vcl::TObject* Sender);  // DEFAULT
    void CancelClick(vcl::TObject* Sender);  // CANCEL
    void SaveFlashTick(vcl::TObject* Sender);
    void OpenMacroEditor(int slot);
    // The keyboard macro editor's owner.
    kb::KeyboardMacroStore& MacroStore() override { return macroStore_; }
    void ShowMacroCommitted(int slot, bool emptied) override;
    void ShowInPlaceOfMacroEditor(int left, int top) override;
    void MacroEditorProfilesTab() override { BackClick(this); }
    void MacroEditorSettingsTab() override { SettingsTabClick(this); }
    // The caption of macro slot m in the macro grid: its name, or its number
    // followed by the empty text.
    std::string MacroCaption(int m) const;

    // ---- HoltekKeyPageSettings.cpp ----
    void ProfileSettingsTileClick(vcl::TObject* Sender);
    void EnableClick(int profile);
    void LightModeClick(int profile, uint8_t mode);
    void SettingsDefaultClick(vcl::TObject* Sender);  // DEFAULT
    void SettingsSaveClick(vcl::TObject* Sender);  // SAVE
    pages::ActionOutcome SaveProfileSettings();
    void ProfileDefaultClick(vcl::TObject* Sender);  // Default
    void ProfileResetTick(vcl::TObject* Sender);
    // Sets every key's slot of the active profile back to its default;
    // profile 1's gets the keypad (WriteKeypadDefaults).
    pages::ActionOutcome ResetActiveProfile();
    // Writes the keypad assignment of profile 1 into every key; stops at a
    // record that could not be read or written.
    pages::ActionOutcome WriteKeypadDefaults();
    // Each key's record read (when it was not), changed by reset and
    // written, keys 0 to 19; stops at the first that does not go.
    pages::ActionOutcome ResetEveryKey(const std::function<void(keyboard::holtek::HostRecord&, int key)>& reset);
    void MemorySettingsTileClick(vcl::TObject* Sender);
    void CleanMemoryClick(vcl::TObject* Sender);  // Clean Memory
    pages::ActionOutcome CleanMemory();
    void SettingsCancelClick(vcl::TObject* Sender);  // CANCEL of the sub-pages
    void ShowProfileSettings();

    // ---- HoltekKeyPageNavigation.cpp ----
    void ProfilesTabClick(vcl::TObject* Sender);  // PROFILES
    void MacroTabClick(vcl::TObject* Sender);  // MACRO
    void SettingsTabClick(vcl::TObject* Sender);  // SETTINGS
    void WebLogoClick(vcl::TObject* Sender);
    void ForumClick(vcl::TObject* Sender);
    void ButtonEnter(vcl::TObject* Sender);
    void ButtonLeave(vcl::TObject* Sender);
    void LabelEnter(vcl::TObject* Sender);
    void LabelLeave(vcl::TObject* Sender);
    void TabEnter(vcl::TObject* Sender);
    void TabLeave(vcl::TObject* Sender);

    // ---- HoltekKeyPageLoad.cpp ----
    void LoadTick(vcl::TObject* Sender);
    // The keyboard did not take or give an exchange (`why`): the action
    // stops with what was therefore not done.
    pages::ActionOutcome Stopped(const std::string& notDone, const keyboard::holtek::Outcome& why) const;
    static constexpr const char* KeyNotChangedText = "The key was not changed.";
    static constexpr const char* ProfilesNotSavedText = "Its profile settings were not saved.";
    static constexpr const char* NotResetText = "Its keys were not all set back to their defaults.";

private:
    keyboard::holtek::HoltekMacroStore macroStore_{model_, ModelName};
    // ---- HoltekKeyPageViews.cpp ----
    void BuildViewTable();
    pages::ViewTable views_;
    bool profileTabShown_[keyboard::holtek::ProfileCount]{};  // the tab set of the keys view
    vcl::TDrawGrid* shownGrid_ = nullptr;                     // the picker's grid, null when closed
    bool cleaning_ = false;                                   // Clean Memory runs
    // The tab set follows the profiles' enables.
    void ShowEnabledProfileTabs();
    void ForgetPicks();
    void CreateControls();
    void CreatePicker();
    void CreateSettings();
    void CreatePickerPictures();
    void WireEvents();
    // The grid shown in the picker (null when none) and its parts.
    vcl::TDrawGrid* ShownGrid() const;
    struct GridParts {
        int (*cells)[40];
        int* selCol;
        int* selRow;
        int* current;
        int* choice;
        vcl::TBitmapSlider* slider;
        int entries;
    };
    GridParts PartsOf(vcl::TDrawGrid* grid);
    void ShowGrid(vcl::TDrawGrid* grid, vcl::TLabel* tab);
    void ScrollShownGrid(int step);
    // SAVE and DEFAULT: writes key's record as changed; a write the keyboard
    // did not take leaves the record it gave before (the page reads the
    // keyboard again when it is next opened). Then the save flash.
    pages::ActionOutcome WriteChangedKey(int key, const keyboard::holtek::HostRecord& held);
    void ShowFixedProfileBox();
    vcl::TImage* EnablePicture(int p) const;
    vcl::TImage* Cover(int p) const;
    vcl::TImage* LightPicture(int p, int mode) const;  // mode 0 breathing, 1 brightness, 2 off
    vcl::TLabel* LightLabel(int p, int mode) const;
    void ShowLightChoice(int p, uint8_t lightMode);
    void SetActiveTab(vcl::TLabel* tab);
    void StopLoad();
    // The load stops, unloaded, and the action ends with `why`.
    void FailLoad(const keyboard::holtek::Outcome& why);
    std::string DevicePicture(const std::string& name) const;
    std::string ModelPicture(const std::string& name) const;
    void HoverPicture(vcl::TObject* Sender, const char* state);
    std::map<const vcl::TObject*, std::string> hoverPictures_;
    qint64 busy_ = 0;         // busy window of the running load
    // The function blocks did not come or go in the running load: why.
    std::optional<keyboard::holtek::Outcome> loadMissed_;
};

extern THoltekKeyPage* HoltekKeyPage;
