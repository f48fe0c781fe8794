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
//   Unit2Edit.cpp      opening a slot's edit page, the parameter panel, key
//                      capture, the back action and opening the macro editor
//   Unit2Grids.cpp     the function, key and macro grids: drawing, choosing,
//                      scrolling
//   Unit2Save.cpp      SAVE, DEFAULT and the reset of a profile
//   Unit2Apply.cpp     a command-model slot taking a choice: slot rules,
//                      left-click guard, highlight
//   Unit2Reports.cpp   the mice's status reports (window procedure)
//   Unit2Navigation.cpp the view tabs, grid tabs, CANCELs, window buttons,
//                      page arrows, the wheel over the page and hover looks
//   Unit2Views.cpp     the views and the controls each shows, per model family
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mouse/core/ButtonEditing.h"
#include "mouse/core/ModelLayout.h"
#include "mouse/core/MousePageData.h"
#include "mouse/core/SlotDrawing.h"
#include "pages/ViewTable.h"
#include "platform/vcl/Vcl.h"

namespace device {
class CommandMouseLink;
}
namespace platform {
struct VendorReport;
}
namespace vcl {
class TBitmapSlider;
class THoverImage;
}  // namespace vcl

class TForm2 : public vcl::TForm, public mouse::MousePageData {
public:
    explicit TForm2(vcl::TComponent* owner);
    ~TForm2() override;

    // ---- data (besides mouse::MousePageData) ----
    // The home page's mouse object, copied at initialisation; not owned.
    device::CommandMouseLink* Transmit = nullptr;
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
    int HoverCell[2] = {0, 0};  // column, row of the function grid cell whose hint is current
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
    uint8_t ModifierKeys[7] = {};  // captured keys of key items 65..70 and 72
    uint8_t CapturedKey = 0;
    uint8_t KeyCaptureMode = 0;
    vcl::TBitmapSlider* XSlider = nullptr;
    vcl::TBitmapSlider* YSlider = nullptr;
    uint8_t XYLocked = 1;
    uint8_t MacroAssignMode = 0;
    uint8_t EditPageOpen = 0;
    uint8_t XYMouseKey = 0;
    bool OpenOnMacros = false;     // the opened button holds a macro
    int SlotDefaultFunction = -1;  // command models: the edited slot's own default item
    int MacroCellTextHeight = 0;
    bool ScrollUp = false;
    // The view on screen: the profile view, the edit page of a button or the
    // macro list.
    enum ButtonPageView { ProfileView, EditView, MacroListView };
    ButtonPageView View = ProfileView;

    // ---- controls ----
    vcl::TImage* Image14;     // background; dragging it moves the window
    vcl::TLabel* Label34;     // breadcrumb
    vcl::THoverImage* Image120;   // back
    vcl::THoverImage* Image143;   // home
    vcl::THoverImage* Image121;   // minimise
    vcl::THoverImage* Image122;   // close
    vcl::THoverImage* Image144;   // web logo
    vcl::THoverImage* Image151;   // forum
    vcl::THoverImage* Image147;   // sync (hover only)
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
    // Edit page and parameter panel (Unit2Edit.cpp creates them).
    vcl::TImage* Image115 = nullptr;  // plain cell frame
    vcl::TImage* Image116 = nullptr;  // frame of the selected cell
    vcl::TImage* Image146 = nullptr;  // EDIT spot of a macro browser cell
    vcl::TImage* Image129 = nullptr;  // grid up arrow
    vcl::TImage* Image142 = nullptr;  // grid down arrow
    vcl::TImage* Image152 = nullptr;  // closes the parameter panel
    vcl::TImage* Image153 = nullptr;  // X/Y lock
    vcl::TLabel* Label44 = nullptr;   // key capture prompt
    vcl::TLabel* Label52 = nullptr;   // "+ mouse key"
    vcl::TLabel* Label50 = nullptr;   // O K
    vcl::TRadioButton* RadioButton1 = nullptr;  // NONE
    vcl::TRadioButton* RadioButton2 = nullptr;  // LEFT
    vcl::TRadioButton* RadioButton3 = nullptr;  // WHEEL
    vcl::TRadioButton* RadioButton4 = nullptr;  // RIGHT
    vcl::TTimer* Timer4 = nullptr;  // the profile reset, 150 ms after "Default"
    vcl::TTimer* Timer5 = nullptr;  // the grid arrows' repeat
    vcl::TTimer* Timer6 = nullptr;  // the wipe over a changed slot's icon, 30 ms

    // ---- Unit2.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void Image14MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image120Click(vcl::TObject* Sender);  // back (Unit2Edit.cpp)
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
    // The writes below are those of mouse/core (MemoryWrites.h,
    // CommandButtons.h) on this page's mouse; each returns whether the mouse
    // took it (true without a mouse).
    bool WriteProfileButtons(int p);
    bool IsMacroUsed(int slot) const;
    void SetMacroScratchBit(int slot, bool on);
    bool SetMacroUsed(int slot, bool on);
    bool AssignButton(int profile, int button, int item, bool isMacro);
    bool ClearButton(int profile, int button);
    // The mouse did not take or give an exchange: the running action has
    // stopped; the user is told what was not done and the home page shows
    // (pages/DeviceFailure.h). Returns false, for the caller to hand on.
    bool MouseDidNotAnswer(const std::string& notDone);

    // ---- Unit2Slots.cpp ----
    void DrawMemoryModelSlotPictures(int page);
    void DrawMemoryModelPage(int profile, int page);
    // False when the mouse did not take the clearing of a button that runs
    // an emptied macro: the slots after it are left as they were.
    bool DrawCommandModelButtons(int profile);
    bool PaintCommandModelSlot(int address, int flag, int profile, int slot);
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

    // ---- Unit2Edit.cpp ----
    void Image130Click(vcl::TObject* Sender);  // slot 0 (also Image118)
    void Image137Click(vcl::TObject* Sender);  // slot 1 (also Image12)
    void Image131Click(vcl::TObject* Sender);  // slot 2 (also Image123)
    void Image133Click(vcl::TObject* Sender);  // slot 3 (also Image15)
    void Image132Click(vcl::TObject* Sender);  // slot 4 (also Image16)
    void Image135Click(vcl::TObject* Sender);  // slot 5 (also Image17)
    void Image134Click(vcl::TObject* Sender);  // slot 6 (also Image18)
    void Image138Click(vcl::TObject* Sender);  // slot 7 (also Image19)
    void Image136Click(vcl::TObject* Sender);  // slot 8 (also Image110)
    void OpenButtonEditor(int slot);
    void XSliderChange(vcl::TObject* Sender);
    void YSliderChange(vcl::TObject* Sender);
    void Image153Click(vcl::TObject* Sender);  // lock
    void Label50Click(vcl::TObject* Sender);   // O K
    void Image152Click(vcl::TObject* Sender);  // close the parameter panel
    void Label51Click(vcl::TObject* Sender);   // information text
    void Edit1KeyDown(vcl::TObject* Sender, vcl::WORD& Key, vcl::TShiftState Shift);
    void OpenXYPanel(int item);
    void OpenInformationPanel();
    void OpenKeyCapture();
    // The macro editor on a macro slot; this page hides.
    void OpenMacroEditor(int slot);

    // ---- Unit2Grids.cpp ----
    void DrawGrid1DrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void DrawGrid3DrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void DrawGrid2DrawCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    void DrawGrid1MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void DrawGrid3MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void DrawGrid2MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void DrawGrid1DblClick(vcl::TObject* Sender);
    void DrawGrid3DblClick(vcl::TObject* Sender);
    void DrawGrid2DblClick(vcl::TObject* Sender);
    void DrawGrid1MouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void DrawGrid1MouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void DrawGrid2MouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void DrawGrid2MouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void DrawGrid3MouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void DrawGrid3MouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void FunctionGridSliderChange(vcl::TObject* Sender);
    void MacroGridSliderChange(vcl::TObject* Sender);
    void KeyGridSliderChange(vcl::TObject* Sender);
    void Image129MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image129MouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image142MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image142MouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Timer5Timer(vcl::TObject* Sender);
    void DrawGrid1MouseMove(vcl::TObject* Sender, vcl::TShiftState Shift, int X, int Y);

    // ---- Unit2Save.cpp ----
    void Label39Click(vcl::TObject* Sender);  // SAVE
    void Label40Click(vcl::TObject* Sender);  // DEFAULT
    void Label36Click(vcl::TObject* Sender);  // "Default": resets the profile
    void Timer4Timer(vcl::TObject* Sender);
    // The edit page's choice into the active profile's button record and
    // the mouse; false, after the message, when the mouse did not take it
    // (the record keeps what the mouse holds).
    bool SaveMemoryImageButton();
    static constexpr const char* ProfileNotResetText = "The profile was not reset completely.";
    static constexpr const char* NotInEffectText = "The buttons' changes were not put into effect.";

    // ---- Unit2Apply.cpp ----
    // Command models: slot 0..9 takes the edit page's choice (EditMode and
    // the Selected* item of its tab) unless its rules refuse it; the slot
    // shows it at once, the mouse's active profile gets it, the slot lights up.
    void ApplyChoiceToSlot(int slot);
    // Image150 over the slot's icon, grown and hidden by Timer6.
    void ShowSlotHighlight(int slot);

    // ---- Unit2Reports.cpp ----
    void RegisterStatusReports();
    void WndProc(vcl::TMessage& message) override;

    // ---- Unit2Views.cpp ----
    // Shows view: every control of the page's view table is set for it and
    // for the model's family.
    void ShowView(ButtonPageView view);

    // ---- Unit2Navigation.cpp ----
    void Image143Click(vcl::TObject* Sender);  // home
    void Image121Click(vcl::TObject* Sender);  // minimise
    void Image122Click(vcl::TObject* Sender);  // close to the notification area
    void Image144Click(vcl::TObject* Sender);  // web
    void Image151Click(vcl::TObject* Sender);  // forum
    void Label21Click(vcl::TObject* Sender);   // BASIC
    void Label41Click(vcl::TObject* Sender);   // KEY MAPPING
    void Label22Click(vcl::TObject* Sender);   // MACROS
    void Label48Click(vcl::TObject* Sender);   // CANCEL of the edit page
    void Label49Click(vcl::TObject* Sender);   // CANCEL of the macro list
    void Image125Click(vcl::TObject* Sender);  // tenth slot (also Image111)
    void Image126Click(vcl::TObject* Sender);  // next page
    void Image127Click(vcl::TObject* Sender);  // previous page
    void FormMouseWheelUp(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void FormMouseWheelDown(vcl::TObject* Sender, vcl::TShiftState Shift, vcl::TPoint MousePos, bool& Handled);
    void Timer6Timer(vcl::TObject* Sender);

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
    // Edit page helpers.
    void CreateParameterPanel();
    void WireEditPage();
    void SlotClick(int slot);
    void BuildViewTable();
    void LayOutEditTabs();  // the grid tabs' places for the model's family
    // Command models: the mouse's active profile sent back to it, which makes
    // it take the buttons just changed. False when the mouse did not answer.
    bool ResendActiveProfile();
    void CloseParameterPanel();
    void GridTab(mouse::EditTab tab);
    void SetTabLook(vcl::TLabel* label, bool current);
    void ShowBreadcrumb(const std::string& tail);
    void GridWheel(vcl::TDrawGrid* grid, vcl::TBitmapSlider* slider, bool down);
    void GridSliderChange(vcl::TDrawGrid* grid, vcl::TBitmapSlider* slider);
    void StartGridArrow(bool up);
    bool ApplyFunctionToSlot(int slot);  // false when refused
    bool ApplyKeyToSlot(int slot);
    bool ApplyMacroToSlot(int slot);     // false also for a nameless slot
    // True (after the message) when the choice would leave the mouse's active
    // profile without a left click under slot's guard; never on the VESPRIL
    // or without a mouse object.
    bool NeedLeftClickGuard(int slot);
    // The mouse's active profile, asked at most once per ApplyChoiceToSlot.
    int ApplyProfile();
    // Puts the choice on the mouse's active profile; false, after the
    // message, when the mouse did not answer (the slot then stays as it was).
    bool AssignToMouse(int slot, int item, bool isMacro);
    // No exchange failed since the apply started.
    bool MouseAnswered() const;
    static constexpr const char* ButtonNotChangedText = "The button was not changed.";
    void RefuseChoice(const std::string& text);  // the message, then the page repainted
    void StatusReportArrived(const platform::VendorReport& report);
    void ShiftCommandSlots(bool toSecondPage);
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);
    void ShowHover(vcl::TObject* Sender, bool over);
    vcl::TBitmapSlider* SliderOf(vcl::TDrawGrid* grid) const;
    int* GridCellOf(vcl::TDrawGrid* grid);
    // Initial places of slots 0..9's controls (picture, icon, upper, lower, name).
    vcl::TRect initialPlaces_[10][5]{};
    std::optional<int> applyProfile_;  // ApplyProfile's answer, cleared as an apply starts
    pages::ViewTable views_;
    bool profileTabShown_[mouse::ImageProfileCount] = {true, true, true, true, true};  // not switched off
    int applyFailures_ = 0;            // MouseLink::FailedExchanges as the apply started
};

extern TForm2* Form2;
