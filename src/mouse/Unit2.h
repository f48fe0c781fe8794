#pragma once
// The mouse button page: five profile tabs, up to nine button slots a screen
// and an edit page with the function, key and macro grids. It serves both
// mouse families: the memory-image models "CORVANE Q3" and "TORQEN" and the
// command models "DRAVOLK" and "VESPRIL".
//
// The page's shared data (model numbers, memory layout, profiles, macros)
// are mouse::MousePageData, which the macro editor and the settings page
// reach through the page; the decisions live in src/mouse/core.
//
// The form is split by topic:
//   Unit2.cpp          construction, skin and layout, texts, show, drag
//   Unit2Init.cpp      the deferred initialisation and both model initialisations
//   Unit2Read.cpp      reading a mouse: profile tabs, profile blocks, button mappings
//   Unit2Slots.cpp     drawing the button slots and profile tabs
#include <memory>
#include <string>
#include <vector>

#include "mouse/core/ModelLayout.h"
#include "mouse/core/MousePageData.h"
#include "mouse/core/SlotDrawing.h"
#include "platform/vcl/Vcl.h"

namespace device {
class TVQ_Transmit;
}
namespace vcl {
class TBitmapSlider;
class TImage1;
}  // namespace vcl

class TForm2 : public vcl::TForm, public mouse::MousePageData {
public:
    explicit TForm2(vcl::TComponent* owner);
    ~TForm2() override;

    // ---- data (besides mouse::MousePageData) ----
    // The home page's mouse object, copied at initialisation; not owned.
    device::TVQ_Transmit* Transmit = nullptr;
    std::vector<std::string> FunctionSubtitles;  // second line of each function item; "XXX" = none
    std::vector<std::string> KeyNames;           // key items; VESPRIL: the function items' hints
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
    int HoverCell = 999;  // the function grid cell under the mouse
    int EditMode = 0;
    int EditSlot = 0;
    int LeftHanded = 0;
    uint8_t NoDevice = 0;
    int Loaded = 0;
    uint8_t ScrollFromWheel = 0;
    std::string SlotCaption;
    std::string EditHint;
    int FirstRunMark = 0;  // [load] first as found before this initialisation; 99 = never
    int AssignmentKind = 0;
    uint8_t XYValues[2][2] = {{1, 1}, {1, 1}};
    uint8_t ModifierKeys = 0;
    uint8_t CapturedKey = 0;
    uint8_t KeyCaptureMode = 0;
    vcl::TBitmapSlider* XSlider = nullptr;
    vcl::TBitmapSlider* YSlider = nullptr;
    uint8_t XYLocked = 1;
    uint8_t MacroAssignMode = 0;
    uint8_t EditPageOpen = 0;
    uint8_t XYMouseKey = 0;

    // ---- controls ----
    vcl::TImage* Image14;     // background; dragging it moves the window
    vcl::TLabel* Label34;     // breadcrumb
    vcl::TImage1* Image120;   // back
    vcl::TImage1* Image143;   // home
    vcl::TImage1* Image121;   // minimise
    vcl::TImage1* Image122;   // close
    vcl::TImage1* Image144;   // web logo
    vcl::TImage1* Image151;   // forum
    vcl::TImage1* Image147;   // sync (hover only)
    vcl::TImage* Image124;
    vcl::TImage* Image145;    // banner of the mouse
    vcl::TLabel* Label35;     // device caption
    vcl::TLabel* Label38;     // PROFILES
    vcl::TLabel* Label47;     // MACRO
    vcl::TLabel* Label23;     // SETTINGS
    vcl::TLabel* Label36;     // "Default"
    vcl::TImage* Image112;    // profile tabs 0..4
    vcl::TImage* Image113;
    vcl::TImage* Image114;
    vcl::TImage* Image119;
    vcl::TImage* Image139;
    // Slots 0..9: picture, icon, upper line, lower line, name label.
    vcl::TImage *Image130, *Image137, *Image131, *Image133, *Image132, *Image135, *Image134, *Image138, *Image136,
        *Image125;
    vcl::TImage *Image11, *Image12, *Image13, *Image15, *Image16, *Image17, *Image18, *Image19, *Image110, *Image111;
    vcl::TLabel *Label24, *Label25, *Label26, *Label27, *Label28, *Label29, *Label30, *Label31, *Label32, *Label33;
    vcl::TLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label8, *Label9, *Label10;
    vcl::TLabel *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label17, *Label18, *Label19, *Label20;
    vcl::TImage* Image118;  // covers over slots 0 and 2
    vcl::TImage* Image123;
    vcl::TImage* Image117;  // hidden 90x90 scratch picture for large macro icons
    vcl::TImage* Image150;  // wipe over a slot icon
    vcl::TImage* Image126;  // next page
    vcl::TImage* Image127;  // previous page
    vcl::TImage* Image154;  // page scroll track
    // Edit page.
    vcl::TPanel* Panel2;
    vcl::TImage* Image149;  // its background
    vcl::TLabel* Label21;   // BASIC
    vcl::TLabel* Label41;   // KEY MAPPING
    vcl::TLabel* Label22;   // MACROS
    vcl::TDrawGrid* DrawGrid1;  // functions
    vcl::TDrawGrid* DrawGrid2;  // macros
    vcl::TDrawGrid* DrawGrid3;  // keys
    vcl::TLabel* Label39;   // SAVE
    vcl::TLabel* Label40;   // DEFAULT
    vcl::TLabel* Label48;   // CANCEL of the edit page
    vcl::TLabel* Label49;   // CANCEL of the macro list
    // Parameter panel.
    vcl::TPanel* Panel3;
    vcl::TLabel* Label45;   // X value
    vcl::TLabel* Label46;   // Y value
    vcl::TLabel* Label51;   // information text
    vcl::TEdit* Edit1;      // key capture
    vcl::TImageList* ImageList1;  // 90x90 function (memory-image) or strip icons
    vcl::TImageList* ImageList2;  // the same at 65x65
    vcl::TImageList* ImageList3;  // 90x90 key icons
    vcl::TImageList* ImageList4;  // the same at 65x65
    vcl::TTimer* Timer3;  // deferred initialisation

    // ---- Unit2.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void Image14MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image120Click(vcl::TObject* Sender);  // back
    // Slot s's controls (0..9).
    vcl::TImage* SlotPicture(int s) const;
    vcl::TImage* SlotIcon(int s) const;
    vcl::TLabel* SlotUpperLine(int s) const;
    vcl::TLabel* SlotLowerLine(int s) const;
    vcl::TLabel* SlotNameLabel(int s) const;
    vcl::TImage* ProfileTab(int p) const;  // 0..4

    // ---- Unit2Init.cpp ----
    void Timer3Timer(vcl::TObject* Sender);
    int InitialiseMemoryImageModel();
    int InitialiseCommandModel();
    int MacroIndexOfAddress(int address) const;
    int ReadCommandMacroIcon(int slot);
    std::string ReadCommandMacroName(int slot);

    // ---- Unit2Read.cpp ----
    void LoadProfileTabs();
    void ReadMouseConfiguration();
    void EmptyPageHook();
    void DecodeDefaultButtonCode(int p, int b);
    void SetButtonRecord(int p, int b, int code);
    void WriteProfileButtons(int p);
    bool IsMacroUsed(int slot) const;
    void SetMacroScratchBit(int slot, bool on);
    void SetMacroUsed(int slot, bool on);
    void AssignButton(int profile, int button, int item, bool isMacro);
    void ClearButton(int profile, int button);

    // ---- Unit2Slots.cpp ----
    void DrawMemoryModelSlotPictures(int page);
    void DrawMemoryModelPage(int profile, int page);
    void DrawCommandModelButtons(int profile);
    void PaintCommandModelSlot(int address, int flag, int profile, int slot);
    void PaintSlotFunction(int slot, int item);
    // A macro's icon by its macro icon number, into a slot's 65 px icon.
    void DrawMacroIcon(vcl::TImage* icon, int number);
    void ShowProfileTab(int profile, bool lit);
    void ShowEnabledProfileTabs();
    void SelectProfile(int profile);
    void Image112Click(vcl::TObject* Sender);  // profile tabs 0..4
    void Image113Click(vcl::TObject* Sender);
    void Image114Click(vcl::TObject* Sender);
    void Image119Click(vcl::TObject* Sender);
    void Image139Click(vcl::TObject* Sender);
    void Label38Click(vcl::TObject* Sender);  // PROFILES
    void Label23Click(vcl::TObject* Sender);  // SETTINGS
    void Label47Click(vcl::TObject* Sender);  // MACRO

private:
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
    void LoadCommandSlotPictures();
    int ReadCommandMacroList(bool rebuild);
    int ReadCommandMacroEntry(int slot);
    // The mouse path of the page's mouse, or "" without one.
    std::string MousePath() const;
    bool HasMouse() const;
};

extern TForm2* Form2;
