#pragma once
// The key page of the flash-based keyboards (N4): 25 G-key tiles, five
// profiles of G1..G5, each key bound to a basic function or a macro, with
// the function and macro picker and the page's load from the keyboard.
//
// The form is split by topic:
//   Unit9.cpp        construction, form set-up, navigation and hover looks
//   Unit9Load.cpp    the load sequence (Timer3 -> Timer5 -> Timer2 -> Timer4 -> Timer1)
//   Unit9Flash.cpp   the flash routines the pages and the macro editor call
//   Unit9Tiles.cpp   key tiles and profile tabs
//   Unit9Picker.cpp  the function and macro picker and the macro browser
//
// The flash layout, command bytes and record rules live in
// keyboard/core/FlashProtocol.h; this page wires them to the keyboard.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "keyboard/core/FlashProtocol.h"
#include "platform/IniFile.h"
#include "platform/vcl/Vcl.h"

namespace device {
class FlashKeyboardLink;
}
namespace vcl {
class TBitmapSlider;
class THoverImage;
}  // namespace vcl

using kb::KB_Struct_Macro;

class TKBForm1 : public vcl::TForm {
public:
    explicit TKBForm1(vcl::TComponent* owner);
    ~TKBForm1() override;

    // ---- fields, in declared order ----
    device::FlashKeyboardLink* Device = nullptr;        // taken from the home page at each load
    std::unique_ptr<platform::IniFile> FunctionFile;  // "ICON" + LanguageId + ".ini"
    int FunctionCount = 0;                       // [List] "Total", 0..64
    std::vector<std::string> FunctionSubtitles;  // [List2] n: the second text line
    int PickedFunction = -1;                     // what WriteKeyFunction writes
    int ActiveProfile = 0;                       // 1..5 as the keyboard reports it; 0 before
    std::array<KB_Struct_Macro, kb::MacroTableSize> Macros{};
    std::string EmptyMacroText;                  // [MacroList2String] "empty"
    uint8_t KeyMacro[kb::KeyCount];              // macro bound to key k, 255 none
    int KeyReadIndex = 0;
    int FunctionWriteIndex = 0;
    int KeyReadErrors = 0;
    int DeviceSlot = 0;
    std::string ModelName;
    bool Loaded = false;  // the load has been started for the current device
    uint8_t KeyKind[kb::KeyCount];  // 0 basic function, 1 macro
    int KeyCode[kb::KeyCount];      // function number (55 unassigned) or macro slot
    vcl::TBitmapSlider* FunctionScrollBar = nullptr;
    vcl::TBitmapSlider* MacroScrollBar = nullptr;
    int FunctionCells[3][40];  // [column][row]: function shown, -1 empty
    int MacroCells[3][40];     // [column][row]: macro slot shown, -1 empty
    bool SliderSilent = false;
    std::string EditHintText;  // [ButtonHint] "EDIT"
    bool PageReady = false;    // the load sequence has ended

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
    vcl::TImage* background;
    vcl::TImage* Image173;   // banner of the model
    vcl::THoverImage* Image172;  // web logo
    vcl::THoverImage* Image174;  // forum
    vcl::THoverImage* Image175;  // hover look only
    vcl::THoverImage* Image152;  // HOME
    vcl::THoverImage* Image167;  // minimise
    vcl::THoverImage* Image168;  // close to the notification area
    vcl::THoverImage* Image191;  // back: closes the picker
    vcl::TLabel* Label2;     // device name
    vcl::TLabel* Label3;     // PROFILES tab
    vcl::TLabel* Label6;     // "\PROFILES\..."
    vcl::TLabel* Label7;     // SETTINGS tab
    vcl::TLabel* Label64;    // MACRO tab
    vcl::TLabel* Label61;    // login caption: stays hidden, the program has no login
    // Key k: tile Image(126 + k), icon Image1<k + 1> (Image11 .. Image125),
    // first line Label(10 + 2k), second line Label(11 + 2k).
    vcl::THoverImage* KeyTile[kb::KeyCount];
    vcl::THoverImage* KeyIcon[kb::KeyCount];
    vcl::TLabel* KeyLine1[kb::KeyCount];
    vcl::TLabel* KeyLine2[kb::KeyCount];
    vcl::THoverImage* Image153;  // profile tabs 1..5
    vcl::THoverImage* Image154;
    vcl::THoverImage* Image155;
    vcl::THoverImage* Image156;
    vcl::THoverImage* Image157;
    vcl::TImage* Image158;  // 90x90 scratch for shrinking large icons
    vcl::TListBox* ListBox1;   // hidden: the basic-function names
    vcl::TImageList* ImageList1;  // 56 function icons, 65x65 (55: unassigned)
    vcl::TImageList* ImageList2;  // 41 function icons, 90x90
    // The picker.
    vcl::TPanel* Panel2;
    vcl::TDrawGrid* DrawGrid1;  // BASIC
    vcl::TDrawGrid* DrawGrid2;  // MACROS
    vcl::TLabel* Label4;        // BASIC tab
    vcl::TLabel* Label5;        // MACROS tab
    vcl::TLabel* Label8;        // SAVE
    vcl::TLabel* Label9;        // erase the shown profile's keys ("DEFAULT")
    vcl::TLabel* Label62;       // DEFAULT
    vcl::TLabel* Label63;       // CANCEL
    vcl::TImage* Image187;      // glow frame over the selected cell
    vcl::TImage* Image188;      // black frame under it
    vcl::TImage* Image194;      // EDIT strip
    vcl::TImage* Image163;      // save highlight over a key icon
    vcl::THoverImage* Image189;     // scroll up
    vcl::THoverImage* Image190;     // scroll down
    vcl::TTimer* Timer1;  // end of the load
    vcl::TTimer* Timer2;  // macro directory and names
    vcl::TTimer* Timer3;  // start of the load
    vcl::TTimer* Timer4;  // key records, then the configuration
    vcl::TTimer* Timer5;  // function table, one block per tick
    vcl::TTimer* Timer6;  // held scroll arrow
    vcl::TTimer* Timer8;  // save highlight

    // ---- Unit9.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void backgroundMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image152Click(vcl::TObject* Sender);  // HOME
    void Label7Click(vcl::TObject* Sender);    // SETTINGS
    void Label3Click(vcl::TObject* Sender);    // PROFILES
    void Image167Click(vcl::TObject* Sender);  // minimise
    void Image168Click(vcl::TObject* Sender);  // close
    void Image172Click(vcl::TObject* Sender);  // WebAddress1
    void Image174Click(vcl::TObject* Sender);  // WebAddress2
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);

    // ---- Unit9Load.cpp ----
    void Timer3Timer(vcl::TObject* Sender);
    void Timer5Timer(vcl::TObject* Sender);
    void Timer2Timer(vcl::TObject* Sender);
    void Timer4Timer(vcl::TObject* Sender);
    void Timer1Timer(vcl::TObject* Sender);
    void FunctionScrollChanged(vcl::TObject* Sender);
    void MacroScrollChanged(vcl::TObject* Sender);
    // True while a load chain runs (Timer3 done, Timer1 not yet).
    bool LoadRunning() const { return loadRunning_; }

    // ---- Unit9Flash.cpp ----
    // Each does nothing without a device, and nothing once a transfer of the
    // running action failed (TransferFailed). A failed transfer runs
    // KeyboardTransferFailed unless said otherwise.
    void SendFlashCommand(const uint8_t command[kb::CommandSize], int chunk = 0);
    void EraseMacroSector(uint8_t slot);
    // False (and the directory sector left alone) while a directory chunk
    // of the keyboard cannot be read.
    bool WriteMacroDirectory(int slot, int icon, int used);
    void ClearKey(int key);
    void WriteKeyFunction(int key, uint8_t a2, uint8_t a1);
    void WriteKeyMacro(int key, uint8_t a2, uint8_t a1, int slot);
    void EraseKey(int key);
    void EraseAllKeys();
    void ReadKeyRecord(int key);
    void ReadMacroDirectory();
    void ReadMacroNames();
    // True when the function table must be written (Timer5).
    bool ProbeFunctionTable();
    void EraseFunctionTable();
    void RequestKeyboardStatus();
    // An action that talks to the keyboard starts here: what the user is
    // told it did not do if a transfer fails (KeyboardTransferFailed), and
    // no transfer failed yet.
    void BeginTransfer(const std::string& notDone);
    // The failure rule: the first failed send or fetch of an action stops
    // the load, closes the busy window, tells the user once which keyboard
    // did not answer and what was not done, and shows the home page
    // (pages/DeviceFailure.h). Every routine above then sends nothing more;
    // the action's handler stops when TransferFailed says so.
    void KeyboardTransferFailed();
    bool TransferFailed() const { return transferFailed_; }

    // ---- Unit9Tiles.cpp ----
    void ShowKey(int key, int code, uint8_t kind);
    void ShowProfile(unsigned profile);
    void HideKeyTiles();
    void Image153Click(vcl::TObject* Sender);
    void Image154Click(vcl::TObject* Sender);
    void Image155Click(vcl::TObject* Sender);
    void Image156Click(vcl::TObject* Sender);
    void Image157Click(vcl::TObject* Sender);
    vcl::THoverImage* ProfileTab(int profile) const;  // 1..5

    // ---- Unit9Picker.cpp ----
    void OpenPicker(int key);
    void KeyTileClick(vcl::TObject* Sender);  // Image126Click .. Image150Click and the icons
    void Image191Click(vcl::TObject* Sender);
    void Label63Click(vcl::TObject* Sender);
    void Label4Click(vcl::TObject* Sender);
    void Label5Click(vcl::TObject* Sender);
    void DrawGrid1DrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void DrawGrid2DrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void DrawGrid1MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void DrawGrid2MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void DrawGrid1MouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void DrawGrid1MouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void DrawGrid2MouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void DrawGrid2MouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void Image189MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image190MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ArrowMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Timer6Timer(vcl::TObject* Sender);
    void DrawGrid1DblClick(vcl::TObject* Sender);
    void DrawGrid2DblClick(vcl::TObject* Sender);
    void Label8Click(vcl::TObject* Sender);  // SAVE
    void ApplyPickedFunction();
    void ApplyPickedMacro();
    void Label62Click(vcl::TObject* Sender);  // DEFAULT
    void Timer8Timer(vcl::TObject* Sender);
    void Label9Click(vcl::TObject* Sender);   // erase the shown profile
    void Label64Click(vcl::TObject* Sender);  // MACRO tab: the macro browser
    void ShowProfileTabs(const bool enabled[5]);

private:
    friend class FlashKeyboardPageAccess;
    void SetTabLook(vcl::TLabel* label, bool active);
    bool Refused();  // the keyboard is locked: the box, true
    bool HaveDevice() const;
    void AbortLoad();
    void OpenMacroEditor(int slot);
    void ScrollGridTo(vcl::TDrawGrid* grid, vcl::TBitmapSlider* bar, int topRow);
    void StartBusy();
    void CloseBusy();
    bool ReadDirectoryChunk(int chunk, kb::ChunkResult& result);
    // One command sent or one answer fetched; false, after the failure rule,
    // when the keyboard did not take or give it (or an earlier one).
    bool Send(const uint8_t command[kb::CommandSize]);
    bool Fetch(uint8_t answer[kb::CommandSize]);
    bool loadRunning_ = false;
    bool transferFailed_ = false;   // a transfer of the running action failed: nothing more is sent
    std::string notDone_;           // what the running action would not have done
    bool keyReadsGaveUp_ = false;   // too many bad key answers in this load
    bool directoryUnread_[kb::DirectoryReadChunks] = {};  // chunks only ever echoed
    long long busyWindow_ = 0;
    bool scrollBarsCreated_ = false;
};

extern TKBForm1* KBForm1;
