#pragma once
// The mouse settings page: a grid of up to nine tiles, each opening one
// group of settings as a sub-page inside Panel1. It serves every mouse the
// home page opens it for and picks its road by the model: memory-image
// models ("CORVANE Q3", "TORQEN") are read and written through the memory
// requests on their device path, command models through the numbered
// commands of the home page's mouse object.
//
// Every request goes through the home page's mouse object of the current
// detection (THomePage::MouseDevice): without it no handler sends anything.
//
// The form is split by topic:
//   Unit8Frame.cpp     creation, tiles, back, tabs, title bar, hover
//   Unit8Load.cpp      the deferred first read and the three tile refreshes
//   Unit8Dpi.cpp       the DPI page
//   Unit8Wheel.cpp     report rate, handedness, wheel
//   Unit8Profiles.cpp  the profile page, palettes, enables, breathing, head light
//   Unit8Save.cpp      SAVE and DEFAULT
//   Unit8Logo.cpp      the VESPRIL's logo editor: opening, reading, redrawing, modes
//   Unit8LogoTools.cpp the logo editor's drawing, tools, import, write, preview, export
//   Unit8Memory.cpp    the memory page and Clean Memory
//   Unit8Backup.cpp    BACKUP and RESTORE of the mouse's memory
//   Unit8CoolDown.cpp  the VESPRIL's Cool Down Counter page and its choosers
//   Unit8IdConnect.cpp the VESPRIL's ID connect request and its notice
//   Unit8Views.cpp     the grid and sub-pages and the controls each shows, per model family
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "mouse/core/OledLogoImage.h"
#include "pages/ViewTable.h"
#include "platform/vcl/Vcl.h"

namespace device {
class CommandMouseLink;
}
namespace vcl {
class TBitmapSlider;
class THoverImage;
}  // namespace vcl

class TForm8 : public vcl::TForm {
public:
    explicit TForm8(vcl::TComponent* owner);

    struct DpiStageEntry {
        int X = 0, Y = 0, Step = 0;  // X and Y in units of Step
    };

    // ---- fields, in declared order ----
    int DeviceSlot = 0;  // index of the mouse in the home page's table
    std::string ModelName;
    DpiStageEntry DpiStages[4];
    int ReportDivisor = 0;  // 1..8 (rate 1000 / divisor); 0 while a command mouse reported none
    vcl::TBitmapSlider* ReportRateSlider = nullptr;
    vcl::TBitmapSlider* LogoDensitySlider = nullptr;
    vcl::TBitmapSlider* DpiSliders[4][2] = {};  // [stage][0 = X, 1 = Y]
    vcl::TBitmapSlider* WheelLinesSlider = nullptr;
    vcl::TBitmapSlider* SideScrollSlider = nullptr;
    vcl::TBitmapSlider* WheelLightSlider = nullptr;
    int DpiStage = 0;  // current stage 0..3
    uint8_t DpiLocked[4] = {};
    uint8_t DpiRefreshing = 0;
    int WheelScrollLines = 0;
    int SideScrollSpeed = 0;
    int Loaded = 0;  // the page has read the current mouse
    uint8_t PaletteOpen = 0;
    int PaletteProfile = 99;
    uint8_t ProfileEnabled[5] = {};
    int PageType = 0;  // sub-page shown: 0 grid, 1 profiles, 2 DPI, 3 wheel, 4 report rate, 5, 6
    uint8_t LightRefreshing = 0;
    std::string EnableText, DisableText;
    uint8_t MemoryBusy = 0;  // a memory erase, backup or restore runs: a second start is refused
    std::string DpiStageText;
    std::string BreathingText;
    int ActiveProfile = 0;
    int ProfileCount = 0;
    int DpiMaximum = 0;
    // the logo editor
    vcl::TColor LogoPenColour = vcl::clWhite;
    mouse::logo::Pixels LogoPixels{};  // pixel (x, y) at 64x + y, 1 lit
    mouse::logo::Packed LogoPacked{};  // the logo as the mouse keeps it
    int LogoAddress = -1;              // -1: the model names none
    int LogoDensity = mouse::logo::DefaultDensity;
    int LogoMode = 0;  // 0 default logo, 1 customized logo, else the mode request failed
    // the Cool Down Counter page
    int ChooserMode = 0;  // chooser open for: 0..2 the line, 3..5 the trigger button of counter 1..3
    std::unique_ptr<vcl::TBitmap> PickedButtonPicture;  // the picked chooser picture on its way to the counter
    int CounterButtons[3] = {};  // trigger button chosen per counter, 0 = none
    uint8_t CounterPageFilling = 0;  // the page fills its controls from the stored counters
    uint8_t CounterInvert[3] = {};   // the Invert and Flicker checks as the page shows them
    uint8_t CounterFlicker[3] = {};
    uint8_t LogoModified = 0;
    uint8_t LogoUndoArmed = 1;  // the next painted cell first takes the undo copy
    uint8_t LogoRead = 0;       // the logo was read from the current mouse
    bool LogoImporting = false;  // the logo editor shows an imported picture and its density
    // What the page shows: the tile grid or one sub-page.
    enum SettingsView { TileView, ProfileView, DpiView, WheelView, RateView, MemoryView, HeadLightView, LogoView };
    SettingsView View = TileView;

    // ---- frame ----
    vcl::TImage* Image11;     // background; dragging it moves the window
    vcl::THoverImage* Image116;   // back
    vcl::THoverImage* Image114;   // home
    vcl::THoverImage* Image113;   // minimise
    vcl::THoverImage* Image112;   // close
    vcl::THoverImage* Image1104;  // web logo
    vcl::TImage* Image1105;   // model picture
    vcl::THoverImage* Image190;   // forum
    vcl::THoverImage* Image12;    // hover only
    vcl::TLabel* Label62;     // PROFILES
    vcl::TLabel* Label102;    // MACRO
    vcl::TLabel* Label12;     // SETTINGS
    vcl::TLabel* Label31;     // SAVE
    vcl::TLabel* Label32;     // DEFAULT
    vcl::TLabel* Label103;    // CANCEL
    vcl::TLabel* Label1;      // hidden: the model name
    vcl::TPanel* Panel1;      // the sub-page
    vcl::TImage* Image117;    // sub-page background
    vcl::TPanel* Panel2;      // Cool Down Counter page
    vcl::TPanel* Panel3;      // its line chooser
    vcl::TPanel* Panel4;      // ID-connect notice
    vcl::TLabel* Label68;     // its text
    vcl::TTimer* Timer1;      // one-shot deferred first read

    // ---- tiles ----
    vcl::TImage* Image13;
    vcl::TImage* Image14;
    vcl::TImage* Image15;
    vcl::TImage* Image16;
    vcl::TImage* Image17;
    vcl::TImage* Image18;
    vcl::TImage* Image19;
    vcl::TImage* Image110;
    vcl::TImage* Image111;
    vcl::TLabel* Label2;   // tile names 1..8: Label2..Label9
    vcl::TLabel* Label3;
    vcl::TLabel* Label4;
    vcl::TLabel* Label5;
    vcl::TLabel* Label6;
    vcl::TLabel* Label7;
    vcl::TLabel* Label8;
    vcl::TLabel* Label9;
    vcl::TLabel* Label13;  // tile 2: stage caption
    vcl::TLabel* Label14;  // tile 4: rate
    vcl::TLabel* Label15;  // tile 5: second line

    // ---- DPI page ----
    vcl::TLabel* Label22;  // stage labels DPI1..DPI4: Label22..Label25
    vcl::TLabel* Label23;
    vcl::TLabel* Label24;
    vcl::TLabel* Label25;
    vcl::TLabel* Label20;  // X and Y values of stage 1
    vcl::TLabel* Label21;
    vcl::TLabel* Label51;  // stage 2
    vcl::TLabel* Label50;
    vcl::TLabel* Label53;  // stage 3
    vcl::TLabel* Label52;
    vcl::TLabel* Label55;  // stage 4
    vcl::TLabel* Label54;
    vcl::TImage* Image119;  // lock pictures of stages 1..4
    vcl::TImage* Image145;
    vcl::TImage* Image146;
    vcl::TImage* Image147;

    // ---- report rate and wheel ----
    vcl::TLabel* Label16;  // REPORT RATE
    vcl::TLabel* Label17;  // rate text
    vcl::TLabel* Label26;  // light slider caption
    vcl::TLabel* Label27;  // side-scroll prompt
    vcl::TLabel* Label28;  // wheel prompt
    vcl::TLabel* Label29;  // wheel lines text
    vcl::TLabel* Label30;  // side-scroll speed text

    // ---- profile page ----
    vcl::TEdit* Edit1;  // names of profiles 1..5
    vcl::TEdit* Edit2;
    vcl::TEdit* Edit3;
    vcl::TEdit* Edit4;
    vcl::TEdit* Edit5;
    vcl::TImage* Image120;  // colour pictures 1..5: Image120..Image124
    vcl::TImage* Image121;
    vcl::TImage* Image122;
    vcl::TImage* Image123;
    vcl::TImage* Image124;
    vcl::TImage* Image118;  // disabled veils: Image118, Image148..Image151
    vcl::TImage* Image148;
    vcl::TImage* Image149;
    vcl::TImage* Image150;
    vcl::TImage* Image151;
    vcl::TImage* Image125;  // enable ticks: Image125, Image127..Image130
    vcl::TImage* Image127;
    vcl::TImage* Image128;
    vcl::TImage* Image129;
    vcl::TImage* Image130;
    vcl::TImage* Image126;  // COLOR CHANGE backgrounds: Image126, Image131..Image134
    vcl::TImage* Image131;
    vcl::TImage* Image132;
    vcl::TImage* Image133;
    vcl::TImage* Image134;
    vcl::TLabel* Label36;  // enable labels: Label36..Label40
    vcl::TLabel* Label37;
    vcl::TLabel* Label38;
    vcl::TLabel* Label39;
    vcl::TLabel* Label40;
    vcl::TLabel* Label41;  // COLOR CHANGE: Label41..Label45
    vcl::TLabel* Label42;
    vcl::TLabel* Label43;
    vcl::TLabel* Label44;
    vcl::TLabel* Label45;
    vcl::TImage* Image135;  // ten-colour palette: Image135..Image144
    vcl::TImage* Image136;
    vcl::TImage* Image137;
    vcl::TImage* Image138;
    vcl::TImage* Image139;
    vcl::TImage* Image140;
    vcl::TImage* Image141;
    vcl::TImage* Image142;
    vcl::TImage* Image143;
    vcl::TImage* Image144;
    vcl::TImage* Image157;  // seven-colour strip and its entries Image158..Image164
    vcl::TImage* Image158;
    vcl::TImage* Image159;
    vcl::TImage* Image160;
    vcl::TImage* Image161;
    vcl::TImage* Image162;
    vcl::TImage* Image163;
    vcl::TImage* Image164;
    vcl::TLabel* Label66;    // breathing switch
    vcl::TImage* Image1103;  // its tick

    // ---- logo editor ----
    vcl::TDrawGrid* DrawGrid1;  // 128 x 64 cells of 3 x 3 pixels
    vcl::TImage* Image115;      // the working picture, white = lit
    vcl::TImage* Image1101;     // its undo copy (never shown)
    vcl::TImage* Image1102;     // the logo as last read or written (never shown)
    vcl::TImage* Image156;      // the default logo
    vcl::TImage* Image155;      // the import preview
    vcl::TLabel* Label48;       // "X:.. Y:.."
    vcl::TLabel* Label63;       // DEFAULT LOGO
    vcl::TImage* Image199;      // its radio picture
    vcl::TLabel* Label64;       // CUSTOMIZED LOGO
    vcl::TImage* Image1100;     // its radio picture
    vcl::TImage* Image165;      // DRAW
    vcl::TImage* Image166;      // ERASE
    vcl::TImage* Image185;      // INVERSE
    vcl::TImage* Image186;      // UNDO
    vcl::TImage* Image187;      // CLEAN ALL
    vcl::TLabel* Label57;       // WRITE TO MEMORY
    vcl::TLabel* Label60;       // IMPORT FROM FILE
    vcl::TLabel* Label61;       // DONE
    vcl::TLabel* Label65;       // PREVIEW 5 SEC
    vcl::TLabel* Label69;       // EXPORT TO FILE
    vcl::TLabel* Label67;       // DENSITY
    vcl::TProgressBar* ProgressBar1;  // logo read and write; memory erase, backup and restore
    vcl::TTimer* Timer2;  // 200 ms, one-shot: redraw the grid from the pictures
    vcl::TTimer* Timer3;  // 100 ms, one-shot: unpack the logo read
    vcl::TTimer* Timer5;  // 1000 ms, one-shot: load the logo
    vcl::TOpenPictureDialog* OpenPictureDialog1;
    vcl::TSaveDialog* SaveDialog2;

    // ---- memory page ----
    vcl::TImage* Image152;  // Clean Memory button
    vcl::TLabel* Label19;   // its caption
    vcl::TLabel* Label18;   // its description
    vcl::TImage* Image153;  // BACKUP
    vcl::TLabel* Label35;
    vcl::TLabel* Label33;
    vcl::TImage* Image154;  // RESTORE
    vcl::TLabel* Label46;
    vcl::TLabel* Label47;
    vcl::TSaveDialog* SaveDialog1;  // the backup file
    vcl::TOpenDialog* OpenDialog1;  // the file to restore

    // ---- Cool Down Counter page (Panel2) ----
    vcl::TImage* Image167;   // background
    vcl::THoverImage* Image184;  // the page's own back arrow
    vcl::TImage* Image189;   // shown while the pointer is over an Invert caption
    vcl::TImage* Image188;   // shown while the pointer is over a Flicker caption
    // Each line holds the controls of counters 1, 2 and 3.
    vcl::TLabel *Label91, *Label92, *Label93;     // headings
    vcl::TImage *Image169, *Image172, *Image173;  // trigger buttons (open the button chooser)
    vcl::TLabel *Label73, *Label78, *Label79;     // time captions
    vcl::TEdit *Edit14, *Edit15, *Edit16;         // times, at most 4 characters
    vcl::TLabel *Label49, *Label56, *Label58;     // "SEC"
    vcl::TLabel *Label72, *Label80, *Label81;     // text captions
    vcl::TEdit *Edit17, *Edit18, *Edit19;         // time-up texts, at most 16 characters
    vcl::TLabel *Label71, *Label82, *Label83;     // Invert
    vcl::TImage *Image193, *Image195, *Image197;  // its checks
    vcl::TLabel *Label74, *Label85, *Label86;     // Flicker
    vcl::TImage *Image194, *Image196, *Image198;  // its checks
    vcl::TLabel *Label70, *Label87, *Label88;     // line captions (open the line chooser)
    vcl::TLabel *Label84, *Label89, *Label90;     // line numbers (open it as well)
    vcl::TLabel *Label75, *Label76, *Label77;     // Enable
    vcl::TImage *Image171, *Image191, *Image192;  // enabled markers
    // the chooser (Panel3): seven display lines or nine trigger buttons
    vcl::TImage* Image174;  // behind the lines
    vcl::TLabel *Label95, *Label96, *Label97, *Label98, *Label99, *Label100, *Label101;  // "Line  1" .. "Line  7"
    vcl::TImage *Image175, *Image176, *Image177, *Image178, *Image179, *Image180, *Image181, *Image182, *Image183;

    // ---- ID-connect notice (Panel4) ----
    vcl::TImage* Image168;

    // ---- Unit8Frame.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void Image116Click(vcl::TObject* Sender);  // back
    void Image17Click(vcl::TObject* Sender);   // tile 5
    void Image18Click(vcl::TObject* Sender);   // tile 6
    void Image19Click(vcl::TObject* Sender);   // tile 7
    void Image110Click(vcl::TObject* Sender);  // tile 8
    void Label62Click(vcl::TObject* Sender);   // PROFILES
    void Label102Click(vcl::TObject* Sender);  // MACRO
    void Label12Click(vcl::TObject* Sender);   // SETTINGS
    void Label103Click(vcl::TObject* Sender);  // CANCEL
    void Image114Click(vcl::TObject* Sender);  // home
    void Image112Click(vcl::TObject* Sender);  // close
    void Image113Click(vcl::TObject* Sender);  // minimise
    void Image1104Click(vcl::TObject* Sender);
    void Image190Click(vcl::TObject* Sender);
    void Image11MouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);
    void TextEnter(vcl::TObject* Sender);  // white and bold
    void TextLeave(vcl::TObject* Sender);  // grey, not bold
    void BoldEnter(vcl::TObject* Sender);  // bold only
    void BoldLeave(vcl::TObject* Sender);

    // ---- Unit8Load.cpp ----
    void Timer1Timer(vcl::TObject* Sender);
    void LoadSettingsPage();
    void ShowProfileColour(int profile);
    void ShowDpiStage(int stage);
    void ShowHandedness(int left);

    // ---- Unit8Dpi.cpp ----
    void Image14Click(vcl::TObject* Sender);  // tile 2: DPI page
    void StageLabelClick(vcl::TObject* Sender);  // Label22Click .. Label25Click
    void DpiXSliderChange(vcl::TObject* Sender);
    void DpiYSliderChange(vcl::TObject* Sender);
    void LockClick(vcl::TObject* Sender);  // Image119Click, Image145Click .. Image147Click

    // ---- Unit8Wheel.cpp ----
    void Image16Click(vcl::TObject* Sender);  // tile 4: report-rate page
    void ReportRateSliderChange(vcl::TObject* Sender);
    void ToggleHandedness();  // tile 5 of command models other than VESPRIL
    void Image15Click(vcl::TObject* Sender);  // tile 3: wheel page
    void WheelLinesSliderChange(vcl::TObject* Sender);
    void SideScrollSliderChange(vcl::TObject* Sender);
    void WheelLightSliderChange(vcl::TObject* Sender);

    // ---- Unit8Profiles.cpp ----
    void Image13Click(vcl::TObject* Sender);  // tile 1: profile page
    void FillProfilePage();
    void ShowProfileColourPicture(int profile);
    void ColourChangeClick(vcl::TObject* Sender);  // Label41Click .. Label45Click
    void TenColourClick(vcl::TObject* Sender);     // Image135Click .. Image144Click
    void SevenColourClick(vcl::TObject* Sender);   // Image158Click .. Image164Click
    void SendPaletteColour();
    bool WriteMemoryProfileColour(int profile, int r, int g, int b);  // false when not taken
    void EnableClick(vcl::TObject* Sender);  // Label36Click .. Label40Click and the ticks
    void Label66Click(vcl::TObject* Sender);  // breathing; Image1103Click runs it
    void NameKeyDown(vcl::TObject* Sender, vcl::WORD& Key, vcl::TShiftState Shift);  // Edit1KeyDown .. Edit5KeyDown
    void NameKeyPress(vcl::TObject* Sender, char32_t& Key);
    void OpenHeadLightPage();  // tile 6 of memory-image models
    std::vector<vcl::TImage*> TenColourEntries() const;    // Image135..Image144
    std::vector<vcl::TImage*> SevenColourEntries() const;  // Image158..Image164
    void PaintPalettes();  // each entry shows its colour

    // ---- Unit8Save.cpp ----
    void Label31Click(vcl::TObject* Sender);  // SAVE
    void Label32Click(vcl::TObject* Sender);  // DEFAULT

    // ---- Unit8Logo.cpp ----
    void CreateLogoEditor();   // the controls, from the constructor
    void LoadLogoEditorTexts();  // captions and hints, from the page load
    void OpenLogoEditor();     // tile 5 of the VESPRIL
    void Timer5Timer(vcl::TObject* Sender);
    void ReadLogoFromDevice();
    void Timer3Timer(vcl::TObject* Sender);
    void Timer2Timer(vcl::TObject* Sender);
    void FormPaint(vcl::TObject* Sender);
    void Label63Click(vcl::TObject* Sender);  // DEFAULT LOGO; Image199Click runs it
    void Label64Click(vcl::TObject* Sender);  // CUSTOMIZED LOGO; Image1100Click runs it
    std::vector<vcl::TControl*> LogoEditorControls() const;
    // What the grid shows in cell (col, row): 1 white, 0 black.
    uint8_t LogoGridCell(int col, int row) const { return logoGrid_[size_t(mouse::logo::PixelIndex(col, row))]; }

    // ---- Unit8LogoTools.cpp ----
    void DrawGrid1SelectCell(vcl::TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void DrawGrid1MouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Image165Click(vcl::TObject* Sender);  // DRAW
    void Image166Click(vcl::TObject* Sender);  // ERASE
    void Image185Click(vcl::TObject* Sender);  // INVERSE
    void Image186Click(vcl::TObject* Sender);  // UNDO
    void Image187Click(vcl::TObject* Sender);  // CLEAN ALL
    void LogoButtonDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void LogoButtonUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void Label60Click(vcl::TObject* Sender);  // IMPORT FROM FILE
    void LogoDensitySliderChange(vcl::TObject* Sender);
    void Label61Click(vcl::TObject* Sender);  // DONE
    void Label57Click(vcl::TObject* Sender);  // WRITE TO MEMORY
    void Label65Click(vcl::TObject* Sender);  // PREVIEW 5 SEC
    void Label69Click(vcl::TObject* Sender);  // EXPORT TO FILE

    // ---- Unit8Memory.cpp ----
    void CreateMemoryPage();  // the controls, from the constructor
    void OpenMemoryPage(const std::string& background);  // tile 5 of memory-image models, tile 6 of the others
    void Label19Click(vcl::TObject* Sender);  // Clean Memory

    // ---- Unit8Backup.cpp ----
    void Label35Click(vcl::TObject* Sender);  // BACKUP
    void Label46Click(vcl::TObject* Sender);  // RESTORE
    void BackupMemoryToFile(const std::string& fileName);
    void RestoreMemoryFromFile(const std::string& fileName);

    // ---- Unit8CoolDown.cpp ----
    void CreateCoolDownPage();  // the controls, from the constructor
    void Label75Click(vcl::TObject* Sender);  // Enable of counter 1
    void Label76Click(vcl::TObject* Sender);  // counter 2
    void Label77Click(vcl::TObject* Sender);  // counter 3
    void UpdateCountdownMode();
    // Label70Click, Label87Click, Label88Click and the line numbers' Label84Click, Label89Click, Label90Click
    void LineChooserClick(vcl::TObject* Sender);
    void LineClick(vcl::TObject* Sender);  // Label95Click .. Label101Click
    void HighlightCounterLine(int line);   // the line's caption yellow, the others white
    void SetCounterLine(int line);
    void ButtonChooserClick(vcl::TObject* Sender);   // Image169Click, Image172Click, Image173Click
    void ChooserPictureClick(vcl::TObject* Sender);  // Image175Click .. Image183Click
    void SetCounterButton(int button);
    void InvertClick(vcl::TObject* Sender);   // Label71Click, Label82Click, Label83Click and their checks
    void FlickerClick(vcl::TObject* Sender);  // Label74Click, Label85Click, Label86Click and their checks
    void TimeKeyPress(vcl::TObject* Sender, char32_t& Key);  // Edit14KeyPress .. Edit16KeyPress
    void TextKeyPress(vcl::TObject* Sender, char32_t& Key);  // Edit17KeyPress .. Edit19KeyPress
    void Image184Click(vcl::TObject* Sender);  // back to the tile grid
    void CounterHoverEnter(vcl::TObject* Sender);
    void CounterHoverLeave(vcl::TObject* Sender);
    void CounterHover(vcl::TObject* Sender, bool over);  // bold captions, the arrow lit, an option's illustration

    // ---- Unit8Views.cpp ----
    // Shows view: every control of the page's view table is set for it and
    // for the model's family.
    void ShowView(SettingsView view);

    // ---- Unit8IdConnect.cpp ----
    void CreateIdConnectNotice();  // Panel4's contents, from the constructor
    void IdConnectNoticeClick(vcl::TObject* Sender);  // Panel4, Image168 or Label68: hides the notice

    // The controls of each sub-page.
    std::vector<vcl::TControl*> ProfilePageControls() const;
    std::vector<vcl::TControl*> DpiPageControls() const;
    std::vector<vcl::TControl*> WheelPageControls() const;
    std::vector<vcl::TControl*> RatePageControls() const;
    std::vector<vcl::TControl*> MemoryPageControls() const;

private:
    void BuildViewTable();
    pages::ViewTable views_;
    // The home page's mouse object, or null.
    device::CommandMouseLink* Mouse() const;
    // The mouse did not take or give an exchange: the running action has
    // stopped; the user is told what was not done and the home page shows
    // (pages/DeviceFailure.h).
    void MouseDidNotAnswer(const std::string& notDone);
    // The mouse's device path for the memory requests ("" without a mouse).
    std::string Path() const;
    bool MemoryImage() const;
    bool Vespril() const;
    std::string ModelFolder() const;  // ExeDir + "Device\" + model + "\"
    std::string SetText(int n, const char* key, const char* fallback) const;
    void LoadTilePicture(vcl::TImage* tile, int set, const char* key, const char* fallback);
    void ShowStageTile(int stage);  // labels, tile picture and caption of stage
    void RefreshDpiPage();
    void OpenSubPage(const std::string& background, int width, int height);
    int StageOfControl(vcl::TObject* control) const;
    int ProfileOfControl(vcl::TObject* control, vcl::TObject* const (&controls)[5]) const;
    bool RedrawButtonPage();  // false, after the message, when the mouse did not answer

    // ---- memory page ----
    void CleanMemoryImage(const std::string& path);
    void CleanCommandModel();
    void ShowProgress(int maximum);
    // After a write the mouse did not take: both pages read the mouse again
    // when next shown.
    void ForgetMouseContents();
    // BACKUP and RESTORE: with a mouse and the page idle, the question of
    // [MacroList1String] key, then the dialog; true once a file was chosen.
    bool AskForMemoryFile(const char* key, const char* fallback, vcl::TOpenDialog* dialog);

    // ---- logo editor ----
    void PaintLogoCell(int col, int row, bool lit);  // the grid's cell and nothing else
    void SetLogoPixel(int col, int row, bool lit);   // cell, working picture and LogoPixels
    void ThresholdImport();                          // the preview at LogoDensity
    bool WriteLogoToDevice();                        // false when a record was not taken
    static constexpr const char* LogoNotReadText = "Its logo was not read.";
    static constexpr const char* StageNotChangedText = "The resolution stage was not changed.";
    static constexpr const char* ColourNotChangedText = "The colour was not changed.";
    static constexpr const char* CountdownNotChangedText = "Its countdown was not switched.";
    void SetUndoEnabled(bool enabled);
    bool LogoAddressKnown();  // reads LogoAddress from the language file; false when there is none
    void SayNoLogoAddress();
    void ShowLogo(const mouse::logo::Pixels& pixels);  // every cell, the working picture and LogoPixels
    void DrawLogoCell(vcl::TObject* Sender, int ACol, int ARow, vcl::TRect Rect, vcl::TGridDrawState State);
    mouse::logo::Pixels logoGrid_{};  // what the grid shows

    // ---- Cool Down Counter page ----
    struct CounterControls {
        vcl::TLabel* heading;
        vcl::TImage* button;
        vcl::TLabel* timeCaption;
        vcl::TEdit* time;
        vcl::TLabel* seconds;
        vcl::TLabel* textCaption;
        vcl::TEdit* text;
        vcl::TLabel* invert;
        vcl::TImage* invertCheck;
        vcl::TLabel* flicker;
        vcl::TImage* flickerCheck;
        vcl::TLabel* lineCaption;
        vcl::TLabel* lineNumber;
        vcl::TLabel* enable;
        vcl::TImage* marker;
    };
    CounterControls Counter(int k) const;
    // Invert or Flicker of Sender's counter switched, its check redrawn.
    void ToggleOption(vcl::TObject* Sender, uint8_t (&options)[3], vcl::TImage* CounterControls::*check);
    int CounterOf(vcl::TObject* control) const;  // 0..2, or -1 for a control of no counter
    void ResetCounter(int k);   // the changed state: to be enabled again
    void EnableCounter(int k);  // the Enable caption's click
    std::vector<vcl::TLabel*> LineCaptions() const;     // Label95..Label101
    std::vector<vcl::TImage*> ChooserPictures() const;  // Image175..Image183
};

extern TForm8* Form8;
