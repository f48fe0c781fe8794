#pragma once
// The mouse settings page: a grid of up to nine tiles, each opening one
// group of settings as a sub-page inside SubPage. It serves every mouse the
// home page opens it for and picks its road by the model's row in the model
// table: memory-image models are read and written through the memory
// requests on their device path, command models through the numbered
// commands of the home page's mouse object.
//
// Every request goes through the home page's mouse object of the current
// detection (shell::DetectedDevices): without it no handler sends anything.
//
// The page is split by topic:
//   MouseSettingsPageFrame.cpp      creation, tiles, back, tabs, title bar, hover
//   MouseSettingsPageLoad.cpp       the deferred first read and the three tile
//                                   refreshes
//   MouseSettingsPageDpi.cpp        the DPI page
//   MouseSettingsPageWheel.cpp      report rate, handedness, wheel
//   MouseSettingsPageProfiles.cpp   the profile page, palettes, enables,
//                                   breathing, head light
//   MouseSettingsPageSave.cpp       SAVE and DEFAULT
//   MouseSettingsPageLogo.cpp       the VESPRIL's logo editor: opening,
//                                   reading, redrawing, modes
//   MouseSettingsPageLogoTools.cpp  the logo editor's drawing, tools, import,
//                                   write, preview, export
//   MouseSettingsPageMemory.cpp     the memory page and Clean Memory
//   MouseSettingsPageBackup.cpp     BACKUP and RESTORE of the mouse's memory
//   MouseSettingsPageCoolDown.cpp   the VESPRIL's Cool Down Counter page and
//                                   its choosers
//   MouseSettingsPageIdConnect.cpp  the VESPRIL's ID connect request and its
//                                   notice
//   MouseSettingsPageViews.cpp      the grid and sub-pages and the controls
//                                   each shows, per model family, and the
//                                   page's way in and out
//
// A routine that can reach the mouse returns what became of it
// (pages::ActionOutcome) and stops at the first exchange that fails; only
// the handler that a click, a timer or a slider started tells the user and
// goes home (pages::EndAction).
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "mouse/core/MouseDriver.h"
#include "mouse/core/MouseModel.h"
#include "mouse/core/OledLogoImage.h"
#include "pages/ActionOutcome.h"
#include "pages/ViewTable.h"
#include "pages/contracts/MouseButtonsShowing.h"
#include "pages/contracts/MouseSettingsShowing.h"
#include "pages/contracts/ShownPage.h"
#include "platform/vcl/Vcl.h"

namespace devices {
struct Model;
}
namespace vcl {
class TBitmapSlider;
class THoverImage;
}  // namespace vcl
class TMouseSettingsPage : public vcl::TForm, public MouseSettingsShowing, public pages::ShownPage {
public:
    explicit TMouseSettingsPage(vcl::TComponent* owner);
    ~TMouseSettingsPage() override;

    // ---- what the shell asks of the page ----
    void GoBack(vcl::TObject* sender) override { BackClick(sender); }
    void TakeDevice(int slot, const std::string& model) override;
    void ReadAgain() override { Loaded = 0; }
    // The sub-page, the palette, the Cool Down Counter page with its chooser
    // and the ID-connect notice closed, nothing sent, pending timers and a
    // memory action's state ended; the page hides.
    void Leave() override;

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
    uint8_t DpiLocked[4] = {};
    uint8_t DpiRefreshing = 0;
    int WheelScrollLines = 0;
    int SideScrollSpeed = 0;
    int Loaded = 0;  // the page has read the current mouse
    uint8_t PaletteOpen = 0;
    int PaletteProfile = 99;
    int PageType = 0;  // sub-page shown: 0 grid, 1 profiles, 2 DPI, 3 wheel, 4 report rate, 5 and 6 the tile's
    uint8_t LightRefreshing = 0;
    std::string EnableText, DisableText;
    uint8_t MemoryBusy = 0;  // a memory erase, backup or restore runs: a second start is refused
    std::string DpiStageText;
    std::string BreathingText;
    int ProfileCount = 0;  // the profiles the mouse had when the page read it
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
    // The panels over the page: the ID-connect notice, the Cool Down Counter
    // page and its chooser.
    bool IdConnectNoticeUp = false;
    bool CoolDownOpen = false;
    bool ChooserOpen = false;
    // What the page shows: the tile grid or one sub-page.
    enum SettingsView { TileView, ProfileView, DpiView, WheelView, RateView, MemoryView, HeadLightView, LogoView };
    SettingsView View = TileView;

    // ---- frame ----
    vcl::TImage* Background;     // background; dragging it moves the window
    vcl::THoverImage* BackButton;   // back
    vcl::THoverImage* HomeButton;   // home
    vcl::THoverImage* MinimiseButton;   // minimise
    vcl::THoverImage* CloseButton;   // close
    vcl::THoverImage* WebLogo;  // web logo
    vcl::TImage* MouseBanner;   // model picture
    vcl::THoverImage* ForumButton;   // forum
    vcl::THoverImage* SyncButton;    // hover only
    vcl::TLabel* ProfilesTab;     // PROFILES
    vcl::TLabel* MacroTab;    // MACRO
    vcl::TLabel* SettingsTab;     // SETTINGS
    vcl::TLabel* SaveButton;     // SAVE
    vcl::TLabel* DefaultButton;     // DEFAULT
    vcl::TLabel* CancelButton;    // CANCEL
    vcl::TLabel* ModelCaption;      // hidden: the model name
    vcl::TPanel* SubPage;      // the sub-page
    vcl::TImage* SubPageBackground;    // sub-page background
    vcl::TPanel* CoolDownPage;      // Cool Down Counter page
    vcl::TPanel* CounterChooser;      // its line chooser
    vcl::TPanel* IdConnectNotice;      // ID-connect notice
    vcl::TLabel* IdConnectNoticeText;     // its text
    vcl::TTimer* LoadTimer;      // one-shot deferred first read

    // ---- tiles ----
    vcl::TImage* ProfileTile;
    vcl::TImage* DpiTile;
    vcl::TImage* WheelTile;
    vcl::TImage* ReportRateTile;
    vcl::TImage* Tile5;
    vcl::TImage* Tile6;
    vcl::TImage* CoolDownTile;
    vcl::TImage* IdConnectTile;
    vcl::TImage* EmptyTile;
    vcl::TLabel* ProfileTileCaption;   // tile names 1..8: ProfileTileCaption..IdConnectTileCaption
    vcl::TLabel* DpiTileCaption;
    vcl::TLabel* WheelTileCaption;
    vcl::TLabel* ReportRateTileCaption;
    vcl::TLabel* Tile5Caption;
    vcl::TLabel* Tile6Caption;
    vcl::TLabel* CoolDownTileCaption;
    vcl::TLabel* IdConnectTileCaption;
    vcl::TLabel* DpiTileStage;  // tile 2: stage caption
    vcl::TLabel* ReportRateTileValue;  // tile 4: rate
    vcl::TLabel* Tile5SecondLine;  // tile 5: second line

    // ---- DPI page ----
    vcl::TLabel* Stage0Caption;  // stage labels DPI1..DPI4: Stage0Caption..Stage3Caption
    vcl::TLabel* Stage1Caption;
    vcl::TLabel* Stage2Caption;
    vcl::TLabel* Stage3Caption;
    vcl::TLabel* Stage0XValue;  // X and Y values of stage 1
    vcl::TLabel* Stage0YValue;
    vcl::TLabel* Stage1XValue;  // stage 2
    vcl::TLabel* Stage1YValue;
    vcl::TLabel* Stage2XValue;  // stage 3
    vcl::TLabel* Stage2YValue;
    vcl::TLabel* Stage3XValue;  // stage 4
    vcl::TLabel* Stage3YValue;
    vcl::TImage* Stage0Lock;  // lock pictures of stages 1..4
    vcl::TImage* Stage1Lock;
    vcl::TImage* Stage2Lock;
    vcl::TImage* Stage3Lock;

    // ---- report rate and wheel ----
    vcl::TLabel* ReportRateCaption;  // REPORT RATE
    vcl::TLabel* ReportRateValue;  // rate text
    vcl::TLabel* LightSliderCaption;  // light slider caption
    vcl::TLabel* SideScrollPrompt;  // side-scroll prompt
    vcl::TLabel* WheelPrompt;  // wheel prompt
    vcl::TLabel* WheelLinesValue;  // wheel lines text
    vcl::TLabel* SideScrollValue;  // side-scroll speed text

    // ---- profile page ----
    vcl::TEdit* Profile0NameBox;  // names of profiles 1..5
    vcl::TEdit* Profile1NameBox;
    vcl::TEdit* Profile2NameBox;
    vcl::TEdit* Profile3NameBox;
    vcl::TEdit* Profile4NameBox;
    vcl::TImage* Profile0Colour;  // colour pictures 1..5: Profile0Colour..Profile4Colour
    vcl::TImage* Profile1Colour;
    vcl::TImage* Profile2Colour;
    vcl::TImage* Profile3Colour;
    vcl::TImage* Profile4Colour;
    vcl::TImage* Profile0Veil;  // disabled veils: Profile0Veil, Profile1Veil..Profile4Veil
    vcl::TImage* Profile1Veil;
    vcl::TImage* Profile2Veil;
    vcl::TImage* Profile3Veil;
    vcl::TImage* Profile4Veil;
    vcl::TImage* Profile0EnableTick;  // enable ticks: Profile0EnableTick, Profile1EnableTick..Profile4EnableTick
    vcl::TImage* Profile1EnableTick;
    vcl::TImage* Profile2EnableTick;
    vcl::TImage* Profile3EnableTick;
    vcl::TImage* Profile4EnableTick;
    vcl::TImage* Profile0ColourChangeBack;  // COLOR CHANGE backgrounds: Profile0ColourChangeBack,
                                            // Profile1ColourChangeBack..Profile4ColourChangeBack
    vcl::TImage* Profile1ColourChangeBack;
    vcl::TImage* Profile2ColourChangeBack;
    vcl::TImage* Profile3ColourChangeBack;
    vcl::TImage* Profile4ColourChangeBack;
    vcl::TLabel* Profile0EnableCaption;  // enable labels: Profile0EnableCaption..Profile4EnableCaption
    vcl::TLabel* Profile1EnableCaption;
    vcl::TLabel* Profile2EnableCaption;
    vcl::TLabel* Profile3EnableCaption;
    vcl::TLabel* Profile4EnableCaption;
    vcl::TLabel* Profile0ColourChange;  // COLOR CHANGE: Profile0ColourChange..Profile4ColourChange
    vcl::TLabel* Profile1ColourChange;
    vcl::TLabel* Profile2ColourChange;
    vcl::TLabel* Profile3ColourChange;
    vcl::TLabel* Profile4ColourChange;
    vcl::TImage* TenColour0;  // ten-colour palette: TenColour0..TenColour9
    vcl::TImage* TenColour1;
    vcl::TImage* TenColour2;
    vcl::TImage* TenColour3;
    vcl::TImage* TenColour4;
    vcl::TImage* TenColour5;
    vcl::TImage* TenColour6;
    vcl::TImage* TenColour7;
    vcl::TImage* TenColour8;
    vcl::TImage* TenColour9;
    vcl::TImage* SevenColourStrip;  // seven-colour strip and its entries SevenColour0..SevenColour6
    vcl::TImage* SevenColour0;
    vcl::TImage* SevenColour1;
    vcl::TImage* SevenColour2;
    vcl::TImage* SevenColour3;
    vcl::TImage* SevenColour4;
    vcl::TImage* SevenColour5;
    vcl::TImage* SevenColour6;
    vcl::TLabel* BreathingSwitch;    // breathing switch
    vcl::TImage* BreathingTick;  // its tick

    // ---- logo editor ----
    vcl::TDrawGrid* LogoGrid;  // 128 x 64 cells of 3 x 3 pixels
    vcl::TImage* WorkingLogo;      // the working picture, white = lit
    vcl::TImage* UndoLogo;     // its undo copy (never shown)
    vcl::TImage* SavedLogo;     // the logo as last read or written (never shown)
    vcl::TImage* DefaultLogo;      // the default logo
    vcl::TImage* ImportPreview;      // the import preview
    vcl::TLabel* CellPosition;       // "X:.. Y:.."
    vcl::TLabel* DefaultLogoCaption;       // DEFAULT LOGO
    vcl::TImage* DefaultLogoRadio;      // its radio picture
    vcl::TLabel* CustomLogoCaption;       // CUSTOMIZED LOGO
    vcl::TImage* CustomLogoRadio;     // its radio picture
    vcl::TImage* DrawPen;      // DRAW
    vcl::TImage* ErasePen;      // ERASE
    vcl::TImage* InverseButton;      // INVERSE
    vcl::TImage* UndoButton;      // UNDO
    vcl::TImage* CleanAllButton;      // CLEAN ALL
    vcl::TLabel* WriteToMemoryButton;       // WRITE TO MEMORY
    vcl::TLabel* ImportFromFileButton;       // IMPORT FROM FILE
    vcl::TLabel* DoneButton;       // DONE
    vcl::TLabel* PreviewButton;       // PREVIEW 5 SEC
    vcl::TLabel* ExportToFileButton;       // EXPORT TO FILE
    vcl::TLabel* DensityCaption;       // DENSITY
    vcl::TProgressBar* TransferProgress;  // logo read and write; memory erase, backup and restore
    vcl::TTimer* LogoRedrawTimer;  // 200 ms, one-shot: redraw the grid from the pictures
    vcl::TTimer* LogoUnpackTimer;  // 100 ms, one-shot: unpack the logo read
    vcl::TTimer* LogoLoadTimer;  // 1000 ms, one-shot: load the logo
    vcl::TOpenPictureDialog* LogoImportDialog;
    vcl::TSaveDialog* LogoExportDialog;

    // ---- memory page ----
    vcl::TImage* CleanMemoryButtonFace;  // Clean Memory button
    vcl::TLabel* CleanMemoryButton;   // its caption
    vcl::TLabel* CleanMemoryDescription;   // its description
    vcl::TImage* BackupButtonFace;  // BACKUP
    vcl::TLabel* BackupButton;
    vcl::TLabel* BackupDescription;
    vcl::TImage* RestoreButtonFace;  // RESTORE
    vcl::TLabel* RestoreButton;
    vcl::TLabel* RestoreDescription;
    vcl::TSaveDialog* BackupDialog;  // the backup file
    vcl::TOpenDialog* RestoreDialog;  // the file to restore

    // ---- Cool Down Counter page (CoolDownPage) ----
    vcl::TImage* CoolDownBackground;   // background
    vcl::THoverImage* CoolDownBackButton;  // the page's own back arrow
    vcl::TImage* InvertIllustration;   // shown while the pointer is over an Invert caption
    vcl::TImage* FlickerIllustration;   // shown while the pointer is over a Flicker caption
    // Each line holds the controls of counters 1, 2 and 3.
    vcl::TLabel *Counter0Heading, *Counter1Heading, *Counter2Heading;     // headings
    vcl::TImage *Counter0Button, *Counter1Button, *Counter2Button;  // trigger buttons (open the button chooser)
    vcl::TLabel *Counter0TimeCaption, *Counter1TimeCaption, *Counter2TimeCaption;     // time captions
    vcl::TEdit *Counter0TimeBox, *Counter1TimeBox, *Counter2TimeBox;         // times, at most 4 characters
    vcl::TLabel *Counter0Seconds, *Counter1Seconds, *Counter2Seconds;     // "SEC"
    vcl::TLabel *Counter0TextCaption, *Counter1TextCaption, *Counter2TextCaption;     // text captions
    vcl::TEdit *Counter0TextBox, *Counter1TextBox, *Counter2TextBox;         // time-up texts, at most 16 characters
    vcl::TLabel *Counter0Invert, *Counter1Invert, *Counter2Invert;     // Invert
    vcl::TImage *Counter0InvertCheck, *Counter1InvertCheck, *Counter2InvertCheck;  // its checks
    vcl::TLabel *Counter0Flicker, *Counter1Flicker, *Counter2Flicker;     // Flicker
    vcl::TImage *Counter0FlickerCheck, *Counter1FlickerCheck, *Counter2FlickerCheck;  // its checks
    vcl::TLabel *Counter0LineCaption, *Counter1LineCaption,
        *Counter2LineCaption;  // line captions (open the line chooser)
    vcl::TLabel *Counter0LineNumber, *Counter1LineNumber, *Counter2LineNumber;     // line numbers (open it as well)
    vcl::TLabel *Counter0Enable, *Counter1Enable, *Counter2Enable;     // Enable
    vcl::TImage *Counter0Marker, *Counter1Marker, *Counter2Marker;  // enabled markers
    // the chooser (CounterChooser): seven display lines or nine trigger buttons
    vcl::TImage* ChooserBackground;  // behind the lines
    vcl::TLabel *ChooserLine1, *ChooserLine2, *ChooserLine3, *ChooserLine4, *ChooserLine5, *ChooserLine6,
        *ChooserLine7;  // "Line  1" .. "Line  7"
    vcl::TImage *ChooserPicture0, *ChooserPicture1, *ChooserPicture2, *ChooserPicture3, *ChooserPicture4,
        *ChooserPicture5, *ChooserPicture6, *ChooserPicture7, *ChooserPicture8;

    // ---- ID-connect notice (IdConnectNotice) ----
    vcl::TImage* IdConnectNoticeBackground;

    // ---- MouseSettingsPageFrame.cpp ----
    void FormCreate(vcl::TObject* Sender);
    void FormShow(vcl::TObject* Sender);
    void BackClick(vcl::TObject* Sender);  // back
    pages::ActionOutcome ReturnToTiles();  // back's steps
    void Tile5Click(vcl::TObject* Sender);   // tile 5
    void Tile6Click(vcl::TObject* Sender);   // tile 6
    void CoolDownTileClick(vcl::TObject* Sender);   // tile 7
    void IdConnectTileClick(vcl::TObject* Sender);  // tile 8
    void ProfilesTabClick(vcl::TObject* Sender);   // PROFILES
    void MacroTabClick(vcl::TObject* Sender);  // MACRO
    void SettingsTabClick(vcl::TObject* Sender);   // SETTINGS
    void CancelClick(vcl::TObject* Sender);  // CANCEL
    void HomeClick(vcl::TObject* Sender);  // home
    void CloseClick(vcl::TObject* Sender);  // close
    void MinimiseClick(vcl::TObject* Sender);  // minimise
    void WebLogoClick(vcl::TObject* Sender);
    void ForumClick(vcl::TObject* Sender);
    void BackgroundMouseDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void HoverEnter(vcl::TObject* Sender);
    void HoverLeave(vcl::TObject* Sender);
    void TextEnter(vcl::TObject* Sender);  // white and bold
    void TextLeave(vcl::TObject* Sender);  // grey, not bold
    void BoldEnter(vcl::TObject* Sender);  // bold only
    void BoldLeave(vcl::TObject* Sender);

    // ---- MouseSettingsPageLoad.cpp ----
    void LoadTick(vcl::TObject* Sender);
    pages::ActionOutcome ReadSettings();  // the first read and the tile grid it opens on
    pages::ActionOutcome LoadSettingsPage();
    void ShowProfileColour(int profile) override;
    void ShowDpiStage(int stage) override;
    void ShowHandedness(int left) override;
    // ---- MouseSettingsShowing (besides the three above) ----
    void ShowModelSettings(const std::string& modelName) override { ModelName = modelName; }
    bool ShowSettingsAt(int left, int top) override;
    bool SettingsShown() const override { return Visible; }

    // ---- MouseSettingsPageDpi.cpp ----
    void DpiTileClick(vcl::TObject* Sender);  // tile 2: DPI page
    void StageLabelClick(vcl::TObject* Sender);  // Stage0Caption .. Stage3Caption
    void DpiXSliderChange(vcl::TObject* Sender);
    void DpiYSliderChange(vcl::TObject* Sender);
    void LockClick(vcl::TObject* Sender);  // Stage0Lock .. Stage3Lock

    // ---- MouseSettingsPageWheel.cpp ----
    void ReportRateTileClick(vcl::TObject* Sender);  // tile 4: report-rate page
    void ReportRateSliderChange(vcl::TObject* Sender);
    pages::ActionOutcome ToggleHandedness();  // tile 5 of command models without a display
    void WheelTileClick(vcl::TObject* Sender);  // tile 3: wheel page
    void WheelLinesSliderChange(vcl::TObject* Sender);
    void SideScrollSliderChange(vcl::TObject* Sender);
    void WheelLightSliderChange(vcl::TObject* Sender);

    // ---- MouseSettingsPageProfiles.cpp ----
    void ProfileTileClick(vcl::TObject* Sender);  // tile 1: profile page
    pages::ActionOutcome FillProfilePage();
    void ShowProfileColourPicture(int profile);
    void ColourChangeClick(vcl::TObject* Sender);  // Profile0ColourChange .. Profile4ColourChange
    void TenColourClick(vcl::TObject* Sender);     // TenColour0 .. TenColour9
    void SevenColourClick(vcl::TObject* Sender);   // SevenColour0 .. SevenColour6
    pages::ActionOutcome SendPaletteColour();
    // The levels the profile keeps, and the triple a command mouse is sent;
    // stopped with notDone when not taken.
    pages::ActionOutcome WriteProfileColour(int profile, const mouse::ColourLevels& kept,
                                            const mouse::ColourLevels& sent, const std::string& notDone);
    void EnableClick(vcl::TObject* Sender);  // Profile0EnableCaption .. Profile4EnableCaption and the ticks
    void BreathingClick(vcl::TObject* Sender);  // breathing; BreathingTick runs it
    void NameKeyDown(vcl::TObject* Sender, vcl::WORD& Key,
                     vcl::TShiftState Shift);  // Profile0NameBox .. Profile4NameBox
    void NameKeyPress(vcl::TObject* Sender, char32_t& Key);
    pages::ActionOutcome OpenHeadLightPage();  // tile 6 of memory-image models
    std::vector<vcl::TImage*> TenColourEntries() const;    // TenColour0..TenColour9
    std::vector<vcl::TImage*> SevenColourEntries() const;  // SevenColour0..SevenColour6
    void PaintPalettes();  // each entry shows its colour

    // ---- MouseSettingsPageSave.cpp ----
    void SaveClick(vcl::TObject* Sender);  // SAVE
    void DefaultClick(vcl::TObject* Sender);  // DEFAULT
    pages::ActionOutcome SaveSettings();      // SAVE's steps
    pages::ActionOutcome WriteDefaults();     // DEFAULT's steps

    // ---- MouseSettingsPageLogo.cpp ----
    void CreateLogoEditor();   // the controls, from the constructor
    void LoadLogoEditorTexts();  // captions and hints, from the page load
    pages::ActionOutcome OpenLogoEditor();  // tile 5 of a model with a display
    void LogoLoadTick(vcl::TObject* Sender);
    pages::ActionOutcome ReadLogoFromDevice();
    void LogoUnpackTick(vcl::TObject* Sender);
    void LogoRedrawTick(vcl::TObject* Sender);
    void FormPaint(vcl::TObject* Sender);
    void DefaultLogoClick(vcl::TObject* Sender);  // DEFAULT LOGO; DefaultLogoRadio runs it
    void CustomLogoClick(vcl::TObject* Sender);  // CUSTOMIZED LOGO; CustomLogoRadio runs it
    std::vector<vcl::TControl*> LogoEditorControls() const;
    // What the grid shows in cell (col, row): 1 white, 0 black.
    uint8_t LogoGridCell(int col, int row) const { return logoGrid_[size_t(mouse::logo::PixelIndex(col, row))]; }

    // ---- MouseSettingsPageLogoTools.cpp ----
    void LogoGridSelectCell(vcl::TObject* Sender, int ACol, int ARow, bool& CanSelect);
    void LogoGridMouseUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void DrawPenClick(vcl::TObject* Sender);  // DRAW
    void ErasePenClick(vcl::TObject* Sender);  // ERASE
    void InverseClick(vcl::TObject* Sender);  // INVERSE
    void UndoClick(vcl::TObject* Sender);  // UNDO
    void CleanAllClick(vcl::TObject* Sender);  // CLEAN ALL
    void LogoButtonDown(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void LogoButtonUp(vcl::TObject* Sender, vcl::TMouseButton Button, vcl::TShiftState Shift, int X, int Y);
    void ImportFromFileClick(vcl::TObject* Sender);  // IMPORT FROM FILE
    void LogoDensitySliderChange(vcl::TObject* Sender);
    void DoneClick(vcl::TObject* Sender);  // DONE
    void WriteToMemoryClick(vcl::TObject* Sender);  // WRITE TO MEMORY
    void PreviewClick(vcl::TObject* Sender);  // PREVIEW 5 SEC
    void ExportToFileClick(vcl::TObject* Sender);  // EXPORT TO FILE

    // ---- MouseSettingsPageMemory.cpp ----
    void CreateMemoryPage();  // the controls, from the constructor
    // tile 5 of memory-image models, tile 6 of the others; PageType becomes the tile's number
    void OpenMemoryPage(const std::string& background, int tile);
    void CleanMemoryClick(vcl::TObject* Sender);  // Clean Memory

    // ---- MouseSettingsPageBackup.cpp ----
    void BackupClick(vcl::TObject* Sender);  // BACKUP
    void RestoreClick(vcl::TObject* Sender);  // RESTORE
    pages::ActionOutcome BackupMemoryToFile(const std::string& fileName);
    pages::ActionOutcome RestoreMemoryFromFile(const std::string& fileName);

    // ---- MouseSettingsPageCoolDown.cpp ----
    void CreateCoolDownPage();  // the controls, from the constructor
    void Counter0EnableClick(vcl::TObject* Sender);  // Enable of counter 1
    void Counter1EnableClick(vcl::TObject* Sender);  // counter 2
    void Counter2EnableClick(vcl::TObject* Sender);  // counter 3
    pages::ActionOutcome UpdateCountdownMode();
    // Counter0LineCaption .. Counter2LineCaption and Counter0LineNumber .. Counter2LineNumber
    void LineChooserClick(vcl::TObject* Sender);
    void LineClick(vcl::TObject* Sender);  // ChooserLine1 .. ChooserLine7
    void HighlightCounterLine(int line);   // the line's caption yellow, the others white
    void SetCounterLine(int line);
    void ButtonChooserClick(vcl::TObject* Sender);   // Counter0Button .. Counter2Button
    void ChooserPictureClick(vcl::TObject* Sender);  // ChooserPicture0 .. ChooserPicture8
    void SetCounterButton(int button);
    void InvertClick(vcl::TObject* Sender);   // Counter0Invert .. Counter2Invert and their checks
    void FlickerClick(vcl::TObject* Sender);  // Counter0Flicker .. Counter2Flicker and their checks
    void TimeKeyPress(vcl::TObject* Sender, char32_t& Key);  // Counter0TimeBox .. Counter2TimeBox
    void TextKeyPress(vcl::TObject* Sender, char32_t& Key);  // Counter0TextBox .. Counter2TextBox
    void CoolDownBackClick(vcl::TObject* Sender);  // back to the tile grid
    void CounterHoverEnter(vcl::TObject* Sender);
    void CounterHoverLeave(vcl::TObject* Sender);
    void CounterHover(vcl::TObject* Sender, bool over);  // bold captions, the arrow lit, an option's illustration

    // ---- MouseSettingsPageViews.cpp ----
    // Shows view: every control of the page's view table is set for it and
    // for the model's family.
    void ShowView(SettingsView view);
    // The tile grid a mouse opens on, with no panel over it.
    void ShowOpeningView();
    // The Cool Down Counter page and its chooser opened or closed.
    void ShowCoolDownPage(bool open);
    void ShowCounterChooser(bool open);

    // ---- MouseSettingsPageIdConnect.cpp ----
    void CreateIdConnectNotice();  // IdConnectNotice's contents, from the constructor
    void IdConnectNoticeClick(
        vcl::TObject* Sender);  // IdConnectNotice, IdConnectNoticeBackground or IdConnectNoticeText: hides the notice

    // The controls of each sub-page.
    std::vector<vcl::TControl*> ProfilePageControls() const;
    std::vector<vcl::TControl*> DpiPageControls() const;
    std::vector<vcl::TControl*> WheelPageControls() const;
    std::vector<vcl::TControl*> RatePageControls() const;
    std::vector<vcl::TControl*> MemoryPageControls() const;

private:
    void BuildViewTable();
    pages::ViewTable views_;
    // The mouse on screen: its model, which the button page offers, and
    // that page's own actions; without the button page, a model of the
    // page's own and no actions.
    mouse::MouseModel& Model();
    static MouseButtonsShowing* Buttons();
    mouse::MouseModel ownModel_;
    // The driver the detection made for the page's mouse, or null.
    mouse::MouseDriver* Driver() const;
    // The action stopped because the mouse did not take or give an
    // exchange (why says which); notDone says what was therefore not done.
    pages::ActionOutcome Stopped(const std::string& notDone,
                                 const mouse::DeviceOutcome& why = mouse::DeviceOutcome::NoAnswer()) const;
    // Stopped with notDone when an exchange went unanswered since the watch
    // began.
    pages::ActionOutcome AnsweredSince(const mouse::AnswerWatch& watch, const std::string& notDone) const;
    // The button page of the mouse in this page's place, on one of its tabs.
    pages::ActionOutcome OpenButtonPage(MouseButtonsShowing::Tab tab);
    bool MemoryImage() const;
    const devices::Model& ModelRow() const;  // the model's row in the model table
    std::string ModelFolder() const;  // ExeDir + "Device\" + model + "\"
    std::string SetText(int n, const char* key, const char* fallback) const;
    void LoadTilePicture(vcl::TImage* tile, int set, const char* key, const char* fallback);
    void ShowStageTile(int stage);  // labels, tile picture and caption of stage
    void RefreshDpiPage();
    void OpenSubPage(const std::string& background, int width, int height);
    int StageOfControl(vcl::TObject* control) const;
    int ProfileOfControl(vcl::TObject* control, vcl::TObject* const (&controls)[5]) const;

    // ---- memory page ----
    pages::ActionOutcome CleanMemory();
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
    // Stops when a record was not taken; LogoModified stays 1 while the
    // logo was not written (also when the model names no address for it).
    pages::ActionOutcome WriteLogoToDevice();
    static constexpr const char* LogoNotReadText = "Its logo was not read.";
    static constexpr const char* StageNotChangedText = "The resolution stage was not changed.";
    static constexpr const char* ColourNotChangedText = "The colour was not changed.";
    static constexpr const char* CountdownNotChangedText = "Its countdown was not switched.";
    static constexpr const char* SettingsNotReadText = "Its settings were not read.";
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
    std::vector<vcl::TLabel*> LineCaptions() const;     // ChooserLine1..ChooserLine7
    std::vector<vcl::TImage*> ChooserPictures() const;  // ChooserPicture0..ChooserPicture8
};

extern TMouseSettingsPage* MouseSettingsPage;
