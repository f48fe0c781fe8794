#pragma once
// The CORVANE W3 page: twenty G-keys in six profiles, their tiles, the
// profile tabs and the read of the whole keyboard when the page opens. All
// traffic goes to slot 0 of the holtek component of the current detection
// (THomePage::HoltekDevice); without one, nothing is sent.
//
// The form is split by topic:
//   Unit15.cpp          creation, pictures, texts and lists, home, close, drag
//   Unit15Keys.cpp      key records, key tiles, tile pages
//   Unit15Memory.cpp    function-block probe and upload, macro directory
//   Unit15Profiles.cpp  profile blocks, profile tabs, back action
//   Unit15Load.cpp      the load sequence, status read, exchanges and notices
//
// An item the keyboard did not give (a key record, a directory page, the
// profile block) is read once more at once and otherwise kept unread:
// nothing drawn for it, nothing written back from it. Every writer first
// makes sure it was read (EnsureRecordRead, EnsureDirectoryPageRead,
// EnsureProfilesRead). An exchange that fails even so stops the action
// there, and the user is told (ShowNoAnswer).
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "keyboard/core/HoltekCommands.h"
#include "keyboard/core/HoltekDirectory.h"
#include "keyboard/core/HoltekKeyRecord.h"
#include "keyboard/core/HoltekProfiles.h"
#include "platform/IniFile.h"
#include "controls/HoverImage.h"
#include "platform/vcl/Vcl.h"

namespace device {
class HoltekKeyboardLink;
}
namespace vcl {
class TBitmapSlider;
}

class TForm15 : public vcl::TForm {
public:
    explicit TForm15(vcl::TComponent* owner);
    ~TForm15() override;

    // ---- data ----
    int DeviceSlot = 0;  // written by the home page; the traffic uses slot 0
    std::string ModelName;
    bool Loaded = false;
    int ActiveProfile = 0;
    int LoadStep = 0;
    bool LoadBusy = false;
    keyboard::holtek::ProfileSet Profiles;
    keyboard::holtek::ProfileSet EditedProfiles;
    uint8_t TilePage = 0;
    keyboard::holtek::HostRecord KeyRecords[keyboard::holtek::KeyCount]{};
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
    std::vector<std::string> BasicNames2;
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
    Vexa_Struct_Macro Macros[keyboard::holtek::MacroTableSize];
    uint8_t DirectoryPages[keyboard::holtek::DirectoryPageCount][keyboard::holtek::DirectoryPageSize]{};
    std::vector<std::string> KeyFunctionNames;
    bool ResetAllProfiles = false;
    uint8_t SettingsSubPage = 0;
    bool MacroBrowseMode = false;
    std::string FixedProfileText;
    std::string FixedProfileCaption;
    // What the last read gave: a directory page or the profile block that
    // did not come stays false until it is read.
    bool DirectoryPageRead[keyboard::holtek::DirectoryPageCount]{};
    bool ProfilesRead = false;
    bool ProfileSettingsChanged = false;  // unsaved edits on the profile settings sub-page

    // ---- controls ----
    vcl::TImage* Image11;   // window background; dragging it moves the window
    vcl::THoverImage* Image13;  // logo
    vcl::THoverImage* Image12;  // home
    vcl::THoverImage* Image112;  // close
    vcl::THoverImage* Image113;  // minimise
    vcl::THoverImage* Image116;  // forum
    vcl::THoverImage* Image166;  // a top button without an action
    vcl::THoverImage* Image131;  // back
    vcl::TImage* Image114;  // keyboard banner
    vcl::TLabel* Label1;    // model caption, also the folder of the key pictures
    vcl::TLabel *Label11, *Label12, *Label59;  // PROFILES, SETTINGS, MACRO tabs
    vcl::TLabel *Label25, *Label61;            // path and login captions, never shown
    vcl::TImage *Image153, *Image154, *Image155, *Image156, *Image157, *Image158;  // profile tabs 1..6
    // Key tiles 0..8: picture, icon, main and second caption.
    vcl::TImage *Image14, *Image15, *Image16, *Image17, *Image18, *Image19, *Image110, *Image111, *Image115;
    vcl::TImage *Image119, *Image120, *Image121, *Image122, *Image123, *Image124, *Image125, *Image128, *Image129;
    vcl::TLabel *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label9, *Label10, *Label13;
    vcl::TLabel *Label14, *Label15, *Label16, *Label17, *Label18, *Label19, *Label20, *Label23, *Label24;
    vcl::THoverImage *Image126, *Image127;  // tile page down, up
    vcl::TImage* Image117;              // arrow track
    vcl::TImage* Image135;              // scratch picture for large macro icons
    vcl::TLabel *Label26, *Label60;     // Default, Default all (never shown)
    vcl::TImage *Image118, *Image190;   // settings menu tiles
    vcl::TLabel *Label54, *Label55;
    // The function picker.
    vcl::TPanel* Panel1;
    vcl::TImage* Image130;  // its background
    vcl::TDrawGrid *DrawGrid1, *DrawGrid2, *DrawGrid3;  // BASIC, MACROS, KEY MAPPING
    vcl::TLabel *Label21, *Label41, *Label22;  // grid tabs
    vcl::TLabel *Label8, *Label58, *Label62;   // SAVE, DEFAULT, CANCEL
    vcl::THoverImage *Image134, *Image142;         // scroll arrows
    vcl::TImage* Image150;                     // the save flash over a tile icon
    vcl::TBitmap *Image132, *Image133, *Image146;  // cell highlight, its eraser, the EDIT strip
    // The settings sub-page.
    vcl::TPanel* Panel3;
    vcl::TImage* Image136;  // its background
    vcl::TImage *Image138, *Image139, *Image140, *Image141, *Image143, *Image147;  // profile panels
    vcl::TImage *Image162, *Image163, *Image164, *Image165, *Image167, *Image168;  // enable boxes
    vcl::TLabel *Label36, *Label27, *Label28, *Label29, *Label30, *Label31;        // their captions
    vcl::TImage *Image148, *Image149, *Image152, *Image159, *Image160, *Image161;  // disabled covers
    vcl::TImage *Image172, *Image173, *Image174, *Image175, *Image176, *Image177;  // breathing
    vcl::TLabel *Label32, *Label33, *Label34, *Label35, *Label37, *Label38;
    vcl::TImage *Image184, *Image185, *Image186, *Image187, *Image188, *Image189;  // brightness
    vcl::TLabel *Label46, *Label47, *Label48, *Label49, *Label50, *Label51;
    vcl::TImage *Image178, *Image179, *Image180, *Image181, *Image182, *Image183;  // off
    vcl::TLabel *Label39, *Label40, *Label42, *Label43, *Label44, *Label45;
    vcl::TLabel *Label52, *Label53, *Label63;  // SAVE, DEFAULT, CANCEL
    vcl::TLabel *Label56, *Label57;            // memory sub-page
    vcl::TImage* Image191;
    vcl::TProgressBar* ProgressBar1;
    vcl::TPanel* Panel2;  // a drop-down no path shows
    vcl::TImageList *ImageList1, *ImageList2, *ImageList3, *ImageList4;
    vcl::TTimer *Timer1, *Timer3, *Timer4, *Timer5, *Timer6;

    // ---- Unit15.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void Image12Click(vcl::TObject* Sender);   // home
    void Image112Click(vcl::TObject* Sender);  // close
    void Image113Click(vcl::TObject* Sender);  // minimise
    void Image11MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image130MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image131MouseEnter(vcl::TObject* Sender);
    void Image131MouseLeave(vcl::TObject* Sender);

    // ---- Unit15Keys.cpp ----
    void ReadKeyRecord(int key);
    void DecodeKeySlot(int key, int profile);
    static int UsageToKeyIndex(int usage);
    static int MouseCodeToIndex(int code);
    // Empties slot p of key k and writes the record. A record not read is
    // read first; false (and nothing written) when it still does not come
    // or the write fails.
    bool ClearKeySlot(int key, int profile);
    // True when key k's record was read, reading it again when it was not.
    bool EnsureRecordRead(int key);
    void LoadTilePictures();
    void ShowKeyTiles();
    void ClearTileIcons();
    void Image126Click(vcl::TObject* Sender);  // down
    void Image127Click(vcl::TObject* Sender);  // up
    void FormMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void FormMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    vcl::TImage* TileIcon(int tile) const;
    vcl::TImage* TilePicture(int tile) const;
    vcl::TLabel* TileCaption(int tile) const;
    vcl::TLabel* TileCaption2(int tile) const;

    // ---- Unit15Memory.cpp ----
    void ProbeFunctionBlocks();
    void Timer3Timer(vcl::TObject* Sender);
    bool ReadMacroDirectory();  // false at the first page that did not come
    // True when directory page n was read, reading it again when it was not.
    bool EnsureDirectoryPageRead(int page);

    // ---- Unit15Profiles.cpp ----
    void ReadProfiles();
    // True when the profile block was read, reading it again when it was not.
    bool EnsureProfilesRead();
    static std::string ColourNameOf(uint8_t colourBits);
    void UpdateProfileTabs();
    void DrawProfileTabPictures();
    // Switches the keyboard to profile p; the page follows only when the
    // keyboard took the command.
    bool SelectProfile(int profile);
    void ProfileTabClick(int profile);
    void Image153Click(vcl::TObject* Sender);
    void Image154Click(vcl::TObject* Sender);
    void Image155Click(vcl::TObject* Sender);
    void Image156Click(vcl::TObject* Sender);
    void Image157Click(vcl::TObject* Sender);
    void Image158Click(vcl::TObject* Sender);
    void Image131Click(vcl::TObject* Sender);  // back and CANCEL
    vcl::TImage* ProfileTab(int profile) const;
    void HideLightRows();

    // ---- Unit15Picker.cpp ----
    void TileClick(int tile);
    void Image14Click(vcl::TObject* Sender);
    void Image15Click(vcl::TObject* Sender);
    void Image16Click(vcl::TObject* Sender);
    void Image17Click(vcl::TObject* Sender);
    void Image18Click(vcl::TObject* Sender);
    void Image19Click(vcl::TObject* Sender);
    void Image110Click(vcl::TObject* Sender);
    void Image111Click(vcl::TObject* Sender);
    void Image115Click(vcl::TObject* Sender);
    void OpenKeyPicker();
    void Label21Click(vcl::TObject* Sender);  // BASIC
    void Label41Click(vcl::TObject* Sender);  // KEY MAPPING
    void Label22Click(vcl::TObject* Sender);  // MACROS
    void DrawGrid1DrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void DrawGrid2DrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void DrawGrid3DrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void DrawGridMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void DrawGridDblClick(vcl::TObject* Sender);
    void DrawGridMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void DrawGridMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void KeyMapSliderChanged(vcl::TObject* Sender);
    void BasicSliderChanged(vcl::TObject* Sender);
    void MacroSliderChanged(vcl::TObject* Sender);
    void Image134MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image142MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ArrowMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Timer5Timer(vcl::TObject* Sender);
    void Label8Click(vcl::TObject* Sender);   // SAVE
    void Label58Click(vcl::TObject* Sender);  // DEFAULT
    void Label62Click(vcl::TObject* Sender);  // CANCEL
    void Timer6Timer(vcl::TObject* Sender);
    void OpenMacroEditor(int slot);
    // The caption of macro slot m in the macro grid: its name, or its number
    // followed by the empty text.
    std::string MacroCaption(int m) const;

    // ---- Unit15Settings.cpp ----
    void Image118Click(vcl::TObject* Sender);
    void EnableClick(int profile);
    void LightModeClick(int profile, uint8_t mode);
    void Label53Click(vcl::TObject* Sender);  // DEFAULT
    void Label52Click(vcl::TObject* Sender);  // SAVE
    void Label26Click(vcl::TObject* Sender);  // Default
    void Timer4Timer(vcl::TObject* Sender);
    // Writes the keypad assignment of profile 1 into every key; false when a
    // record could not be written.
    bool WriteKeypadDefaults();
    void Image190Click(vcl::TObject* Sender);
    void Label57Click(vcl::TObject* Sender);  // Clean Memory
    void Label63Click(vcl::TObject* Sender);  // CANCEL of the sub-pages
    void ShowProfileSettings();

    // ---- Unit15Navigation.cpp ----
    void Label11Click(vcl::TObject* Sender);  // PROFILES
    void Label59Click(vcl::TObject* Sender);  // MACRO
    void Label12Click(vcl::TObject* Sender);  // SETTINGS
    void Image13Click(vcl::TObject* Sender);
    void Image116Click(vcl::TObject* Sender);
    void ButtonEnter(vcl::TObject* Sender);
    void ButtonLeave(vcl::TObject* Sender);
    void LabelEnter(vcl::TObject* Sender);
    void LabelLeave(vcl::TObject* Sender);
    void TabEnter(vcl::TObject* Sender);
    void TabLeave(vcl::TObject* Sender);

    // ---- Unit15Load.cpp ----
    void Timer1Timer(vcl::TObject* Sender);
    bool ReadStatus();  // false when the keyboard did not answer
    // The holtek component of the current detection, or null.
    device::HoltekKeyboardLink* Device() const;
    // One exchange each; a block read that fails is tried once more. False
    // when the keyboard is missing or did not take or give the block.
    bool ReadBlock(const keyboard::holtek::Command& command, keyboard::holtek::Block& block);
    bool WriteBlock(const keyboard::holtek::Command& command, const keyboard::holtek::Block& block);
    bool SendCommand(const keyboard::holtek::Command& command);
    bool WriteKeyRecord(int key);
    // The keyboard did not take or give an exchange: the running action has
    // stopped; the user is told what was not done and the home page shows
    // (pages/DeviceFailure.h).
    void ShowNoAnswer(const std::string& notDone);
    static constexpr const char* KeyNotChangedText = "The key was not changed.";
    static constexpr const char* ProfilesNotSavedText = "Its profile settings were not saved.";

private:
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
    void DrawCellFrame(vcl::TDrawGrid* grid, int col, int row, const vcl::TBitmap* frame);
    void ScrollShownGrid(int step);
    // After SAVE or DEFAULT wrote key's record: the save flash, or for a
    // write the keyboard did not take, the tile of what it holds (read
    // back; held, the record it gave before, when it no longer answers).
    void FinishKeyWrite(int key, bool written, const keyboard::holtek::HostRecord& held);
    void ShowFixedProfileBox();
    vcl::TImage* EnablePicture(int p) const;
    vcl::TImage* Cover(int p) const;
    vcl::TImage* LightPicture(int p, int mode) const;  // mode 0 breathing, 1 brightness, 2 off
    vcl::TLabel* LightLabel(int p, int mode) const;
    void ShowLightChoice(int p, uint8_t lightMode);
    void SetActiveTab(vcl::TLabel* tab);
    void StopLoad();
    void FailLoad();  // the load stops, unloaded, and the user is told
    std::string DevicePicture(const std::string& name) const;
    std::string ModelPicture(const std::string& name) const;
    void HoverPicture(vcl::TObject* Sender, const char* state);
    std::map<const vcl::TObject*, std::string> hoverPictures_;
    qint64 busy_ = 0;         // busy window of the running load
    bool loadMissed_ = false;  // the function blocks did not come or go in the running load
};

extern TForm15* Form15;
