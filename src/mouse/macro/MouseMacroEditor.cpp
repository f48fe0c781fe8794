// The mouse macro editor: creation, opening a slot, navigation and the
// window's own buttons. The list: MouseMacroEditorList.cpp; leaving and files:
// MouseMacroEditorSave.cpp.
#include "mouse/macro/MouseMacroEditor.h"

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "controls/SliderListBox.h"
#include "mouse/core/MouseModel.h"
#include "pages/CaptionHover.h"
#include "pages/DeviceFailure.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/IconLists.h"
#include "pages/contracts/MouseButtonsShowing.h"
#include "pages/contracts/MouseMacroIcons.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/input/qt/RawInputWindow.h"
#include "pages/contracts/PageRegistry.h"
#include "shell/Startup.h"
#include "shell/app/WebAddress.h"

TMouseMacroEditor* MouseMacroEditor = nullptr;

namespace {

using platform::DevicePicture;

// The window buttons' pictures: "<stem>1.png" plain, "<stem>2.png" lit.
struct HoverPicture {
    // A pointer to member, so the table can be constant and is applied to an editor with
    // this->*h.button.
    vcl::THoverImage* TMouseMacroEditor::*button;
    const char* stem;
};
// The stem keeps its last dash, so the minimise button loads "TOP-ICON---1.png" when plain and
// "TOP-ICON---2.png" when lit.
constexpr HoverPicture HoverPictures[] = {
    {&TMouseMacroEditor::BackButton, "TOP-ICON-back-"},    {&TMouseMacroEditor::MinimiseButton, "TOP-ICON---"},
    {&TMouseMacroEditor::CloseButton, "TOP-ICON-X-"},      {&TMouseMacroEditor::WebLogo, "KAVRO-WEB-"},
    {&TMouseMacroEditor::ForumButton, "TOP-ICON-forum-"},  {&TMouseMacroEditor::SyncButton, "TOP-ICON-symc-"},
};

}  // namespace

// Offers the page to the others, builds the controls, then gives them cursor, hints and events.
// CreateControls has to run before the lines that touch EventListBox or the palette pictures,
// because those pointers are set there. Most pictures and the language-dependent captions wait for
// FormCreate.
TMouseMacroEditor::TMouseMacroEditor(vcl::TComponent* owner) : TForm(owner), ShownPage(1) {
    using namespace vcl;
    Caption = "Form1";
    shell::Pages().Offer<MouseMacroEditorOpening>(this);
    CreateControls();

    Screen->Cursors[4] = LoadCursorFromFile(platform::ExeDir() + "cursor.cur");
    Cursor = 4;
    EventListBox->Cursor = 4;
    // Loaded before the hint loop below, and kept as a member because FormCreate takes captions
    // from it and each visit's edit receives it as well.
    Texts = mouse::LoadMouseEditorTexts(shell::LanguageIni());
    const TImage* palette[6] = {DelayPaletteItem,    ButtonPressPaletteItem, ButtonReleasePaletteItem,
                                KeyPressPaletteItem, KeyReleasePaletteItem,  WheelPaletteItem};
    // PaletteHints is matched by position: delay, button press, button release, key press, key
    // release, wheel. The arrays in CreateControls and FormCreate use the same order, so a change
    // to one has to be made in all of them.
    for (int i = 0; i < 6; ++i) {
        const_cast<TImage*>(palette[i])->Hint = Texts.PaletteHints[i];
        const_cast<TImage*>(palette[i])->ShowHint = true;
    }
    OnCreate = Method(this, &TMouseMacroEditor::FormCreate);
    OnShow = Method(this, &TMouseMacroEditor::FormShow);
}

// Takes the offer back, so that a later lookup of the editor does not find a destroyed form.
TMouseMacroEditor::~TMouseMacroEditor() { shell::Pages().Withdraw<MouseMacroEditorOpening>(this); }

// Creates the controls at fixed places in a 680 x 842 window, except the list slider, which
// FormCreate adds. Small lambdas give each group its common look and handlers, and the lines after
// a call override what differs for that one control, so such overrides must stay behind the call.
void TMouseMacroEditor::CreateControls() {
    using namespace vcl;
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    TransparentColor = true;
    TransparentColorValue = clFuchsia;
    DoubleBuffered = true;

    Background = new TImage(this);
    Background->SetBounds(0, 0, 680, 842);
    Background->OnMouseDown = Method(this, &TMouseMacroEditor::BackgroundMouseDown);
    Background->OnDragOver = Method(this, &TMouseMacroEditor::BackgroundDragOver);

    // Enter and leave go to shared handlers that look the sender up in HoverPictures. A button
    // made here without a row in that table gets no picture and does not light up.
    auto hoverButton = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &TMouseMacroEditor::HoverEnter);
        b->OnMouseLeave = Method(this, &TMouseMacroEditor::HoverLeave);
        return b;
    };
    BackButton = hoverButton(64, 4, 19, 19);
    BackButton->OnClick = Method(this, &TMouseMacroEditor::BackClick);
    MinimiseButton = hoverButton(561, 4, 19, 19);
    MinimiseButton->OnClick = Method(this, &TMouseMacroEditor::MinimiseClick);
    CloseButton = hoverButton(594, 4, 19, 19);
    CloseButton->OnClick = Method(this, &TMouseMacroEditor::CloseClick);
    WebLogo = hoverButton(31, 40, 223, 59);
    WebLogo->OnClick = Method(this, &TMouseMacroEditor::WebLogoClick);
    ForumButton = hoverButton(593, 77, 24, 24);
    ForumButton->OnClick = Method(this, &TMouseMacroEditor::ForumClick);
    SyncButton = hoverButton(634, 77, 24, 24);
    MouseBanner = new TImage(this);
    MouseBanner->SetBounds(440, 40, 152, 59);  // where the button page has it, clear of the forum button
    MouseBanner->Transparent = true;
    // Goes through the whole table, so every button named in HoverPictures must have been created
    // above this point.
    for (const auto& h : HoverPictures)
        (this->*h.button)->Picture->LoadFromFile(DevicePicture(std::string(h.stem) + "1.png"));

    // The last argument picks both the colour and the hover: a grey label is lit through
    // LabelEnter and LabelLeave, a white one turns bold through BoldEnter and BoldLeave.
    auto label = [this](int x, int y, int w, int h, const char* caption, bool grey) {
        TLabel* l = new TLabel(this);
        l->SetBounds(x, y, w, h);
        l->AutoSize = false;
        l->Alignment = taCenter;
        l->Transparent = true;
        l->Caption = caption;
        l->Font->Name = "Tahoma";
        l->Font->Height = -15;
        l->Font->Color = grey ? clGray : clWhite;
        l->OnMouseEnter = Method(this, grey ? &TMouseMacroEditor::LabelEnter : &TMouseMacroEditor::BoldEnter);
        l->OnMouseLeave = Method(this, grey ? &TMouseMacroEditor::LabelLeave : &TMouseMacroEditor::BoldLeave);
        return l;
    };
    TitleCaption = label(256, 60, 330, 25, "", false);
    // The title is not a button. Its hover is taken off again, and a press on it moves the window
    // as a press on the background does, since the label would otherwise cover that area.
    TitleCaption->OnMouseEnter = nullptr;
    TitleCaption->OnMouseLeave = nullptr;
    TitleCaption->OnMouseDown = Method(this, &TMouseMacroEditor::BackgroundMouseDown);
    ProfilesTab = label(31, 150, 200, 25, "PROFILES", true);
    ProfilesTab->OnClick = Method(this, &TMouseMacroEditor::ProfilesTabClick);
    MacroTab = label(240, 150, 200, 25, "MACRO", true);
    MacroTab->OnClick = Method(this, &TMouseMacroEditor::MacroTabClick);
    // MACRO is the tab of this page and keeps its orange bold look, so the hover handlers that
    // label() attached are removed; they would restyle it as the pointer passes.
    MacroTab->OnMouseEnter = nullptr;
    MacroTab->OnMouseLeave = nullptr;
    MacroTab->Font->Color = TColor(RGB(236, 108, 0));
    MacroTab->Font->Style = fsBold;
    SettingsTab = label(449, 150, 200, 25, "SETTINGS", true);
    SettingsTab->OnClick = Method(this, &TMouseMacroEditor::SettingsTabClick);

    auto picture = [this](int x, int y, int w, int h) {
        TImage* i = new TImage(this);
        i->SetBounds(x, y, w, h);
        i->Transparent = true;
        return i;
    };
    IconButton = picture(208, 190, 90, 90);
    IconButton->OnClick = Method(this, &TMouseMacroEditor::IconClick);
    NameBox = new TEdit(this);
    NameBox->SetBounds(310, 200, 260, 26);
    NameBox->OnKeyPress = Method(this, &TMouseMacroEditor::NameBoxKeyPress);
    // A picture and its caption share the click and the bold hover.
    auto pictureButton = [this](TImage* image, TLabel* caption, TNotifyEvent click) {
        // Only the picture needs the bold handlers here, as the caption already has them from
        // label(). For a hover over the picture to reach the caption, the pair must also be listed
        // in CaptionOf.
        image->OnClick = click;
        caption->OnClick = click;
        image->OnMouseEnter = Method(this, &TMouseMacroEditor::BoldEnter);
        image->OnMouseLeave = Method(this, &TMouseMacroEditor::BoldLeave);
    };
    RunModeButton = picture(310, 236, 165, 56);
    RunModeCaption = label(294, 292, 197, 20, "", false);  // the longest mode, bold under the pointer
    pictureButton(RunModeButton, RunModeCaption, Method(this, &TMouseMacroEditor::RunModeClick));
    TimeModeButton = picture(31, 190, 165, 56);
    TimeModeCaption = label(20, 246, 187, 20, "", false);  // clear of the macro's icon
    TimeModeCaption->Font->Height = -12;
    pictureButton(TimeModeButton, TimeModeCaption, Method(this, &TMouseMacroEditor::TimeModeClick));
    RecordDeviceButton = picture(31, 276, 165, 56);
    RecordDeviceCaption = label(4, 332, 220, 20, "", false);  // its longest text bold on hover
    RecordDeviceCaption->Font->Height = -12;
    pictureButton(RecordDeviceButton, RecordDeviceCaption, Method(this, &TMouseMacroEditor::RecordDeviceClick));
    PauseKeySwitch = picture(172, 736, 24, 24);
    PauseKeyCaption = label(200, 738, 370, 20, "", false);
    PauseKeyCaption->Alignment = taLeftJustify;
    PauseKeyCaption->ShowHint = true;
    pictureButton(PauseKeySwitch, PauseKeyCaption, Method(this, &TMouseMacroEditor::PauseKeyClick));

    // Start and stop lie on the same spot, and so do their captions. The view table shows one pair
    // at a time; until it is first applied, stop is kept hidden and disabled so that it does not
    // cover start.
    StartRecordButton = picture(31, 380, 50, 50);
    StopRecordButton = picture(31, 380, 50, 50);
    StopRecordButton->Visible = false;
    StopRecordButton->Enabled = false;
    StartRecordCaption = label(6, 432, 120, 20, "", false);
    StartRecordCaption->Font->Height = -12;
    StopRecordCaption = label(6, 432, 120, 20, "", false);
    StopRecordCaption->Font->Height = -12;
    StopRecordCaption->Font->Color = clRed;
    StopRecordCaption->Visible = false;
    pictureButton(StartRecordButton, StartRecordCaption, Method(this, &TMouseMacroEditor::StartRecordClick));
    pictureButton(StopRecordButton, StopRecordCaption, Method(this, &TMouseMacroEditor::StopRecordClick));

    // Holds the addresses of the members, so the loop can store each new picture in its own field.
    // With 55 px steps the sixth starts at 245 + 275 = 520 and ends at 570, level with the list's
    // right edge at 172 + 398.
    TImage** palette[6] = {&DelayPaletteItem,    &ButtonPressPaletteItem, &ButtonReleasePaletteItem,
                           &KeyPressPaletteItem, &KeyReleasePaletteItem,  &WheelPaletteItem};
    for (int i = 0; i < 6; ++i) {
        *palette[i] = picture(245 + 55 * i, 316, 50, 50);
        (*palette[i])->DragMode = dmAutomatic;
        (*palette[i])->OnDragOver = Method(this, &TMouseMacroEditor::PaletteDragOver);
    }

    // At 58 px a row, the height of 354 px has room for six whole rows (348 px). Rows are drawn by
    // EventListBoxDrawItem, and automatic drag mode lets them be dragged like the palette
    // pictures, with the list itself as a drop target.
    EventListBox = new TSliderListBox(this);
    EventListBox->SetBounds(172, 376, 398, 354);
    EventListBox->Style = lbOwnerDrawFixed;
    EventListBox->ItemHeight = 58;
    EventListBox->Color = clBlack;
    EventListBox->Font->Name = "Tahoma";
    EventListBox->Font->Height = -12;
    EventListBox->Font->Color = clWhite;
    EventListBox->DragMode = dmAutomatic;
    EventListBox->OnDrawItem = Method(this, &TMouseMacroEditor::EventListBoxDrawItem);
    EventListBox->OnStartDrag = Method(this, &TMouseMacroEditor::EventListBoxStartDrag);
    EventListBox->OnDragOver = Method(this, &TMouseMacroEditor::EventListBoxDragOver);
    EventListBox->OnDragDrop = Method(this, &TMouseMacroEditor::EventListBoxDragDrop);
    EventListBox->OnDblClick = Method(this, &TMouseMacroEditor::EventListBoxDblClick);
    EventListBox->OnMouseWheelUp = Method(this, &TMouseMacroEditor::EventListBoxMouseWheelUp);
    EventListBox->OnMouseWheelDown = Method(this, &TMouseMacroEditor::EventListBoxMouseWheelDown);

    // The arrows have separate press and release handlers instead of a click, so the code can tell
    // how long one is held down.
    ListUpArrow = picture(571, 376, 22, 20);
    ListUpArrow->OnMouseDown = Method(this, &TMouseMacroEditor::ListUpArrowMouseDown);
    ListUpArrow->OnMouseUp = Method(this, &TMouseMacroEditor::ArrowMouseUp);
    ListDownArrow = picture(571, 708, 22, 20);
    ListDownArrow->OnMouseDown = Method(this, &TMouseMacroEditor::ListDownArrowMouseDown);
    ListDownArrow->OnMouseUp = Method(this, &TMouseMacroEditor::ArrowMouseUp);

    // A command picture with its caption centred below it; the right-hand
    // column's captions keep clear of the list's scroll bar.
    auto command = [&](TImage*& image, TLabel*& caption, int x, int y, const char* file, TNotifyEvent click,
                       int captionWidth = 100) {
        image = picture(x, y, 50, 50);
        image->Picture->LoadFromFile(DevicePicture(file));
        image->OnClick = click;
        image->OnMouseEnter = Method(this, &TMouseMacroEditor::BoldEnter);
        image->OnMouseLeave = Method(this, &TMouseMacroEditor::BoldLeave);
        // Centres the caption on the 50 px picture. IMPORT at x = 605 with width 72 starts at 605
        // + 25 - 36 = 594, just right of the slider's edge at 593; the default width of 100 would
        // start at 580 and overlap it.
        caption = label(x + 25 - captionWidth / 2, y + 52, captionWidth, 20, "", false);
        caption->OnClick = click;
    };
    command(DeleteButton, DeleteCaption, 31, 460, "MacroDelete.png", Method(this, &TMouseMacroEditor::DeleteClick));
    command(DeleteAllButton, DeleteAllCaption, 31, 540, "MacroDeleteAll.png",
            Method(this, &TMouseMacroEditor::DeleteAllClick));
    command(UndoButton, UndoCaption, 31, 620, "MacroUndo.png", Method(this, &TMouseMacroEditor::UndoClick));
    // UNDO starts hidden, as there is nothing to put back yet. Its caption swaps the white bold
    // hover from label() for the grey one, while the picture keeps the bold handlers set by
    // command().
    UndoButton->Visible = false;
    UndoCaption->Visible = false;
    UndoCaption->OnMouseEnter = Method(this, &TMouseMacroEditor::LabelEnter);
    UndoCaption->OnMouseLeave = Method(this, &TMouseMacroEditor::LabelLeave);
    UndoCaption->Font->Color = clGray;
    command(ImportButton, ImportCaption, 605, 460, "MacroImport.png", Method(this, &TMouseMacroEditor::ImportClick),
            72);
    command(ExportButton, ExportCaption, 605, 540, "MacroExport.png", Method(this, &TMouseMacroEditor::ExportClick),
            72);

    // The caption stays empty here because FormCreate reads it from the language file.
    SaveButton = label(31, 798, 200, 25, "", true);
    SaveButton->OnClick = Method(this, &TMouseMacroEditor::SaveClick);
    CleanButton = label(240, 798, 200, 25, "CLEAN", true);
    CleanButton->OnClick = Method(this, &TMouseMacroEditor::CleanClick);
    CancelButton = label(449, 798, 200, 25, "CANCEL", true);
    CancelButton->OnClick = Method(this, &TMouseMacroEditor::CancelClick);
    StreamLengthText = label(600, 800, 60, 20, "0", false);
    StreamLengthText->Visible = false;

    // The controls that follow take this panel as Parent, so their coordinates count from its
    // corner, they appear and disappear with it, and they need no entries of their own in the view
    // table.
    InputPanel = new TPanel(this);
    InputPanel->SetBounds(207, 472, 315, 100);
    SetInputPanelOpen(false);
    InputPanelBackground = new TImage(this);
    InputPanelBackground->Parent = InputPanel;
    InputPanelBackground->SetBounds(0, 0, 315, 100);
    // A plain text line rather than a button, so it loses the centring, fixed size and hover that
    // label() gives.
    InputPrompt = label(20, 12, 280, 20, "", false);
    InputPrompt->Parent = InputPanel;
    InputPrompt->Alignment = taLeftJustify;
    InputPrompt->AutoSize = true;
    InputPrompt->OnMouseEnter = nullptr;
    InputPrompt->OnMouseLeave = nullptr;
    DelayBox = new TEdit(this);
    DelayBox->Parent = InputPanel;
    DelayBox->SetBounds(20, 40, 120, 24);
    DelayBox->OnKeyPress = Method(this, &TMouseMacroEditor::DelayBoxKeyPress);
    ApplyButton = new TImage(this);
    ApplyButton->Parent = InputPanel;
    ApplyButton->SetBounds(200, 30, 50, 50);
    ApplyCaption = label(190, 80, 70, 18, "", false);
    ApplyCaption->Parent = InputPanel;
    ApplyButton->OnClick = Method(this, &TMouseMacroEditor::ApplyClick);
    ApplyCaption->OnClick = Method(this, &TMouseMacroEditor::ApplyClick);

    // This timer and the two below are created switched off and run only on demand. EndVisit stops
    // all three, so a tick still pending from one slot does not arrive in the next visit; a new
    // timer that works on the edit belongs in that list too.
    ReleaseCaptureTimer = new TTimer(this);
    ReleaseCaptureTimer->Enabled = false;
    ReleaseCaptureTimer->Interval = 300;
    ReleaseCaptureTimer->OnTimer = Method(this, &TMouseMacroEditor::ReleaseCaptureTick);

    MacroLoadTimer = new TTimer(this);
    MacroLoadTimer->Enabled = false;
    MacroLoadTimer->Interval = 200;
    MacroLoadTimer->OnTimer = Method(this, &TMouseMacroEditor::MacroLoadTick);
    ListArrowTimer = new TTimer(this);
    ListArrowTimer->Enabled = false;
    ListArrowTimer->Interval = 500;
    ListArrowTimer->OnTimer = Method(this, &TMouseMacroEditor::ListArrowTick);
    ImportDialog = new TOpenDialog(this);
    ImportDialog->Filter = "Ini File(*.ini)|*.ini";
    ExportDialog = new TSaveDialog(this);
    ExportDialog->Filter = "Ini File(*.ini)|*.ini";
    ExportDialog->FileName = "default.ini";
    ExportDialog->DefaultExt = "*.ini";
}

// Loads the pictures, fills in the language texts and creates the list slider, then builds the
// view table and shows the editing view. The table stores control pointers, ListSlider among them,
// so it can only be built once the slider exists, and ShowView needs the finished table.
void TMouseMacroEditor::FormCreate(vcl::TObject*) {
    using namespace vcl;
    Background->Picture->LoadFromFile(DevicePicture("background3.png"));
    BackButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    WebLogo->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    TimeModeButton->Picture->LoadFromFile(DevicePicture("timedelay.bmp"));
    const char* paletteFiles[6] = {"Delay.bmp", "Mdown.bmp", "Mup.bmp", "Kdown.bmp", "Kup.bmp", "Wheel.bmp"};
    TImage* palette[6] = {DelayPaletteItem,    ButtonPressPaletteItem, ButtonReleasePaletteItem,
                          KeyPressPaletteItem, KeyReleasePaletteItem,  WheelPaletteItem};
    // The file names are paired with the pictures by position, so the two arrays must keep the
    // same order.
    for (int i = 0; i < 6; ++i) palette[i]->Picture->LoadFromFile(DevicePicture(paletteFiles[i]));
    InputPanelBackground->Picture->LoadFromFile(DevicePicture("Time.jpg"));
    StartRecordButton->Picture->LoadFromFile(DevicePicture("MacroRecord.png"));
    StopRecordButton->Picture->LoadFromFile(DevicePicture("MacroStop.png"));
    ApplyButton->Picture->LoadFromFile(DevicePicture("MacroApply.png"));
    ListUpArrow->Picture->LoadFromFile(DevicePicture("MacroListUp.png"));
    ListDownArrow->Picture->LoadFromFile(DevicePicture("MacroListDown.png"));

    StartRecordCaption->Caption = Texts.ButtonHints[0];
    StopRecordCaption->Caption = Texts.ButtonHints[1];

    ListSlider = new TBitmapSlider(this);
    // The slider fills the gap between the arrows: the upper one ends at 376 + 20 = 396, where the
    // slider starts, and 396 + 311 = 707 stops just above the lower one at 708. Moving the list or
    // an arrow means changing these numbers as well.
    ListSlider->SetGeometry(571, 396, 22, 311, 571, 396, 20, 50, true, TColor(RGB(255, 0, 255)), true);
    ListSlider->LoadTrackBitmap(DevicePicture("scrollbar2.bmp"));
    ListSlider->LoadThumbBitmap(DevicePicture("thumb.bmp"));
    ListSlider->SetRange(0, 1, true);
    ListSlider->OnChange = Method(this, &TMouseMacroEditor::ScrollSliderChange);

    // The numbers are indexes into Texts.ButtonHints, not positions in this array, which is why
    // they skip 4 and 6. The start and stop hints are the same texts as the captions set above.
    const std::pair<TControl*, int> hints[] = {{StartRecordButton, 0}, {StopRecordButton, 1}, {DeleteAllButton, 2},
                                               {DeleteButton, 3},      {ApplyButton, 5},      {ExportButton, 7},
                                               {ImportButton, 8}};
    for (const auto& [control, hint] : hints) {
        control->Hint = Texts.ButtonHints[static_cast<size_t>(hint)];
        control->ShowHint = true;
    }
    InputPanel->Cursor = 4;

    // The last argument of each read is the English text that is shown where the language file has
    // no such entry.
    platform::IniFile& texts = shell::LanguageIni();
    SaveButton->Caption = texts.ReadString("SD", "1", "SAVE");
    ImportCaption->Caption = texts.ReadString("ButtonHint", "Import", "IMPORT");
    ExportCaption->Caption = texts.ReadString("ButtonHint", "Export", "EXPORT");
    DeleteCaption->Caption = texts.ReadString("ButtonHint", "Delete", "DELETE");
    DeleteAllCaption->Caption = texts.ReadString("ButtonHint", "DeleteAll", "DELETE ALL");
    ApplyCaption->Caption = texts.ReadString("ButtonHint", "Done", "APPLY");
    UndoCaption->Caption = texts.ReadString("ButtonHint", "undo", "UNDO");
    BuildViewTable();
    ShowView(EditingView);
}

// The controls of each view. The input panel lies over the list and comes
// and goes with its captures; UNDO shows while there is a row to put back.
void TMouseMacroEditor::BuildViewTable() {
    // Each Add ties a group of controls to the set of views that show it, one bit per view. A
    // control that is in no group has to be shown and hidden by its own code, as UNDO and the
    // input panel are.
    const pages::ViewSet editing = pages::Bit(EditingView), recording = pages::Bit(RecordingView);
    views_.Add({Background,
                TitleCaption,
                BackButton,
                MinimiseButton,
                CloseButton,
                WebLogo,
                ForumButton,
                SyncButton,
                MouseBanner,
                ProfilesTab,
                MacroTab,
                SettingsTab,
                IconButton,
                NameBox,
                RunModeButton,
                RunModeCaption,
                TimeModeButton,
                TimeModeCaption,
                RecordDeviceButton,
                RecordDeviceCaption,
                PauseKeySwitch,
                PauseKeyCaption,
                DelayPaletteItem,
                ButtonPressPaletteItem,
                ButtonReleasePaletteItem,
                KeyPressPaletteItem,
                KeyReleasePaletteItem,
                WheelPaletteItem,
                EventListBox,
                ListUpArrow,
                ListDownArrow,
                ListSlider,
                ImportButton,
                ImportCaption,
                ExportButton,
                ExportCaption,
                SaveButton,
                CleanButton,
                CancelButton},
               pages::EveryView);
    views_.Add({StreamLengthText}, 0);  // the stream's length is only held
    // A recording takes start and both delete commands off the window and puts stop in their
    // place; the other controls stay visible during it.
    views_.Add({StartRecordButton, StartRecordCaption, DeleteButton, DeleteCaption, DeleteAllButton, DeleteAllCaption},
               editing);
    views_.Add({StopRecordButton, StopRecordCaption}, recording);
}

void TMouseMacroEditor::ShowView(EditorView view) { views_.Show(view, 0); }

void TMouseMacroEditor::FormShow(vcl::TObject*) {
    // The host window is optional, hence the test before it is used.
    if (shell::Host()) shell::Host()->SetPageOnScreen(1);
}

mouse::MouseModel* TMouseMacroEditor::Model() const { return shell::Pages().Made<mouse::MouseModel>(); }

// Dereferences Model() without a test, so it may only be called once a mouse model page is known
// to exist. OpenMacroSlot checks that before it begins a visit, and code working within a visit
// builds on this.
mouse::MouseModel& TMouseMacroEditor::Page() const { return *Model(); }

// Places the window first, then opens the slot, and shows the window last, so that it appears
// already filled. OpenMacroSlot returns early without a mouse model, so HasEdit decides whether
// there is anything to show.
void TMouseMacroEditor::OpenMacroEditor(int slot, int left, int top) {
    if (slot < 0 || slot >= mouse::MaxMacroSlots) return;
    Left = left;
    Top = top;
    OpenMacroSlot(slot);
    if (HasEdit()) Show();
}

// Updates the banner here and the device picture in the icon picker together, so both windows show
// the same mouse. The picker is passed over if it has not been made.
void TMouseMacroEditor::ShowMouseBanner(const std::string& file) {
    MouseBanner->Picture->LoadFromFile(file);
    if (MouseMacroIcons* icons = shell::Pages().Made<MouseMacroIcons>()) icons->ShowDevicePicture(file);
}

// Only leaves a note in the edit, because the editor is still hidden under the picker at this
// point. Without a visit there is nothing to go back from and the call does nothing.
void TMouseMacroEditor::IconPickerClosedByBack() {
    if (HasEdit()) Edit().BackAfterIconPicker = true;
}

// ---- the way in and the way out ----

void TMouseMacroEditor::OpenMacroSlot(int slot) {
    // Starts a visit: the previous one is ended, a new edit is filled with texts, slot and icon,
    // and the controls are set from it. EndVisit must come before Begin, since it drops the
    // current edit and stops the timers, and the edit must be filled before ShowEdit reads it. The
    // macro's rows are not loaded here but left to MacroLoadTimer.
    if (!Model() || slot < 0 || slot >= mouse::MaxMacroSlots) return;
    EndVisit();
    mouse::MouseMacroEdit& edit = visit_.Begin();
    edit.Texts = Texts;
    edit.MacroSlot = slot;
    edit.TimeMode = 1;
    platform::IniFile& texts = shell::LanguageIni();
    const char* section = mouse::MacroNameTextSection(Page().ModelName);
    edit.EmptyNameText = texts.ReadString(section, "empty", "--Empty--");
    edit.NamePrefix = texts.ReadString(section, "macro", "Macro");
    const mouse::Struct_Macro& macro = Page().Macros[static_cast<size_t>(slot)];
    const int icon = macro.Icon;
    // The values 0, 255 and -1 count as no icon (255 and -1 are the same byte read unsigned and
    // signed). Such a macro gets the tile numbered after its slot: slot 0 shows tile 1 and slot 4
    // shows tile 5.
    edit.IconNumber = icon == 0 || icon == 255 || icon == -1 ? slot + 1 : icon;
    RegisterRawInput();
    ShowEdit();
    // Set after ShowEdit, which first gives the box its maximum length for this mouse. An unnamed
    // macro in slot 2 shows "3--Empty--" with the fallback text. Filling the box from code does
    // not mark the edit as changed, as only NameBoxKeyPress does that here.
    NameBox->Text = macro.Name.empty() ? std::to_string(slot + 1) + edit.EmptyNameText : macro.Name;
    // An empty name counts as an empty slot, so there is nothing to load. For a named macro the
    // first tick comes 200 ms later, after this method has returned and the window can be shown.
    MacroLoadTimer->Enabled = !macro.Name.empty();
}

// Sets the controls from the current edit, which must exist because Edit() is read throughout.
// Panel, list buttons, record buttons and UNDO are put back to their resting state first-hand
// here, whatever was showing before.
void TMouseMacroEditor::ShowEdit() {
    NameBox->MaxLength = mouse::MacroNameBoxLength(Page());
    SetInputPanelOpen(false);
    EnableListButtons(true);
    ShowRecordButtons(false);
    ShowRows(-1);
    RefreshSlider();
    ClearUndo();
    StreamLengthText->Caption = std::to_string(Edit().StreamLength);
    ShowRunMode();
    ShowTimeMode();
    ShowRecordDevice();
    ShowPauseKeySwitch();
    DrawIcon(Edit().IconNumber);
    // What was lit under the pointer when the last visit ended is plain.
    pages::ShowPlainCaptions({ProfilesTab, SettingsTab, SaveButton, CleanButton, CancelButton},
                             {RunModeCaption, TimeModeCaption, RecordDeviceCaption, PauseKeyCaption, StartRecordCaption,
                              StopRecordCaption, DeleteCaption, DeleteAllCaption, UndoCaption, ImportCaption,
                              ExportCaption, ApplyCaption});
    for (const auto& h : HoverPictures) ShowHover(this->*h.button, false);
}

// Drops the edit and returns the window to its empty state. OpenMacroSlot calls this ahead of
// every visit, including the first, so it has to work when there is no edit.
void TMouseMacroEditor::EndVisit() {
    // The edit is gone from here on, so the helpers called below must not count on having one.
    visit_.End();
    for (vcl::TTimer* timer : {MacroLoadTimer, ReleaseCaptureTimer, ListArrowTimer}) timer->Enabled = false;
    // Nothing the visit showed stays: no rows, no panel, no UNDO, no
    // recording.
    EventListBox->Items->Clear();
    SetInputPanelOpen(false);
    EnableListButtons(true);
    ShowRecordButtons(false);
    UndoButton->Visible = false;
    UndoCaption->Visible = false;
}

// The way out of the window: the visit is ended before hiding, so that no timer goes on working
// for an editor that is off the screen.
void TMouseMacroEditor::Leave() {
    EndVisit();
    Hide();
}

// Icons up to 100 are the home page's tiles, above it the picker's list
// (its built-in tiles, then the custom pictures).
void TMouseMacroEditor::DrawIcon(int iconNumber) {
    using namespace vcl;
    // Resizing and filling with black wipes the previous icon, which could otherwise show through
    // transparent parts of the new one. The black square is also what remains if the icon source
    // has not been made yet.
    TBitmap* b = IconButton->Picture->Bitmap();
    b->SetSize(90, 90);
    b->Canvas->Brush->Color = clBlack;
    b->Canvas->FillRect(TRect(0, 0, 90, 90));
    // Number 100 is still a home page tile, while 101 is entry 1 of the picker's list. The offset
    // of 100 must agree with the numbering that MouseMacroIcons describes.
    if (iconNumber <= 100) {
        if (shell::Icons()) shell::Icons()->LargeIconList()->Draw(b->Canvas, 0, 0, iconNumber);
    } else if (const MouseMacroIcons* icons = shell::Pages().Made<MouseMacroIcons>()) {
        icons->DrawLargeMacroIcon(b->Canvas, iconNumber - 100);
    }
    // The icon was drawn into the bitmap behind the control, so the control is told to repaint
    // itself.
    IconButton->Invalidate();
}

// A left press on the background, or on the title that shares this handler, moves the window;
// other buttons are ignored. Waiting messages are processed before returning, so the move takes
// effect at once.
void TMouseMacroEditor::BackgroundMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

// Lets through the letters A to Z in both cases, digits, space and backspace (8); setting Key to 0
// swallows the rest. The filter covers typing only, so a name set from code, such as the
// empty-slot text with its dashes, is not affected.
void TMouseMacroEditor::NameBoxKeyPress(vcl::TObject*, char32_t& Key) {
    const bool kept = (Key >= 'A' && Key <= 'Z') || (Key >= 'a' && Key <= 'z') || (Key >= '0' && Key <= '9') ||
                      Key == 8 || Key == ' ';
    if (!kept) Key = 0;
    if (HasEdit()) Edit().Edited = true;
}

// ---- leaving ----

void TMouseMacroEditor::BackClick(vcl::TObject* Sender) { CancelClick(Sender); }
// Like the back button, the tab of the page already open counts as CANCEL, so both leave through
// the same path and can be refused in the same way.
void TMouseMacroEditor::MacroTabClick(vcl::TObject* Sender) { CancelClick(Sender); }

void TMouseMacroEditor::ProfilesTabClick(vcl::TObject*) { ButtonsTabAfterCancel(MouseButtonsShowing::ProfilesTab); }
void TMouseMacroEditor::SettingsTabClick(vcl::TObject*) { ButtonsTabAfterCancel(MouseButtonsShowing::SettingsTab); }

// The button page switches also when CANCEL was refused; the editor then
// stays on top, with the switch made beneath it. A SAVE, or the button
// page's own switch, that stopped ends the tab's action at home.
void TMouseMacroEditor::ButtonsTabAfterCancel(MouseButtonsShowing::Tab tab) {
    // HasEdit is tested first, so Cancel runs only while a visit is open. EndAction judges the
    // result of each of the two steps, and a false from it ends the method before the next step
    // starts.
    if (!HasEdit() || !pages::EndAction(this, Cancel())) return;
    if (auto* buttons = shell::Pages().Made<MouseButtonsShowing>())
        if (!pages::EndAction(this, buttons->OpenButtonsTab(tab))) return;
    if (Visible) BringToFront();
}

void TMouseMacroEditor::MinimiseClick(vcl::TObject*) { vcl::Application->Minimize(); }

// Sends the program to the tray without going through Cancel or EndVisit, so closing the window
// this way is not a way of leaving the slot.
void TMouseMacroEditor::CloseClick(vcl::TObject*) { vcl::Application->HideToTray(this); }

void TMouseMacroEditor::WebLogoClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TMouseMacroEditor::ForumClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

// The system's Close (Alt+F4, the window menu) does nothing while the
// editor is on top: it is left only through SAVE, CLEAN and CANCEL.
// Raw input: MouseMacroEditorRecord.cpp.
void TMouseMacroEditor::WndProc(vcl::TMessage& message) {
    // The system uses the low four bits of WParam for itself, so they are masked off; 0xF063 has
    // to count as SC_CLOSE (0xF060) too. Returning here keeps the message from the form's default
    // handling, which would close the window.
    if (message.Msg == vcl::WM_SYSCOMMAND && (message.WParam & 0xFFF0) == vcl::SC_CLOSE) return;
    // A message that yields no record is not handled. In either case WM_INPUT still goes on to
    // TForm::WndProc, because the system's default processing has to clean up after it.
    if (message.Msg == vcl::WM_INPUT)
        if (const input::RawInputRecord* record = input::GetRawInputData(message.LParam)) HandleRawInput(*record);
    TForm::WndProc(message);
}

// ---- hover ----

void TMouseMacroEditor::ShowHover(vcl::TObject* Sender, bool lit) {
    // Finds the sender's row and loads its picture again from disk; a sender that is not in the
    // table changes nothing. For SyncButton, lit gives "TOP-ICON-symc-2.png" and plain gives
    // "TOP-ICON-symc-1.png". ShowEdit also calls this with lit false to reset the whole row of
    // buttons.
    for (const auto& h : HoverPictures)
        if (Sender == this->*h.button)
            (this->*h.button)->Picture->LoadFromFile(DevicePicture(std::string(h.stem) + (lit ? "2" : "1") + ".png"));
}

void TMouseMacroEditor::HoverEnter(vcl::TObject* Sender) { ShowHover(Sender, true); }
void TMouseMacroEditor::HoverLeave(vcl::TObject* Sender) { ShowHover(Sender, false); }

void TMouseMacroEditor::LabelEnter(vcl::TObject* Sender) { pages::LightGreyCaption(Sender, true); }
void TMouseMacroEditor::LabelLeave(vcl::TObject* Sender) { pages::LightGreyCaption(Sender, false); }

namespace {
// A picture button's caption sits below it.
vcl::TLabel* CaptionOf(TMouseMacroEditor* f, vcl::TObject* sender) {
    // Built on each call because the pointers belong to the editor passed in. A picture given the
    // bold handlers needs a pair here, or hovering over it has no effect.
    const std::pair<vcl::TImage*, vcl::TLabel*> pairs[] = {{f->DeleteButton, f->DeleteCaption},
                                                           {f->DeleteAllButton, f->DeleteAllCaption},
                                                           {f->ImportButton, f->ImportCaption},
                                                           {f->ExportButton, f->ExportCaption},
                                                           {f->UndoButton, f->UndoCaption},
                                                           {f->StartRecordButton, f->StartRecordCaption},
                                                           {f->StopRecordButton, f->StopRecordCaption},
                                                           {f->PauseKeySwitch, f->PauseKeyCaption},
                                                           {f->RecordDeviceButton, f->RecordDeviceCaption},
                                                           {f->TimeModeButton, f->TimeModeCaption},
                                                           {f->RunModeButton, f->RunModeCaption}};
    for (const auto& [image, caption] : pairs)
        if (sender == image) return caption;
    // A caption that is itself the sender is not among the pictures, so it comes back as its own
    // label. Anything that is not a label gives null, which BoldEnter and BoldLeave test for.
    return dynamic_cast<vcl::TLabel*>(sender);
}
}  // namespace

void TMouseMacroEditor::BoldEnter(vcl::TObject* Sender) {
    if (vcl::TLabel* l = CaptionOf(this, Sender)) l->Font->Style = vcl::fsBold;
}

void TMouseMacroEditor::BoldLeave(vcl::TObject* Sender) {
    // Zero clears the whole style and not just the bold, so a label that should keep a permanent
    // style must not use this handler.
    if (vcl::TLabel* l = CaptionOf(this, Sender)) l->Font->Style = 0;
}
