// The keyboard macro editor: creation and layout, the icon button, the name
// box, the window's own buttons and the hover looks. A visit (opening a slot,
// the views, leaving, the tabs): KeyboardMacroEditorVisit.cpp; the list:
// KeyboardMacroEditorList.cpp.
#include "keyboard/macro/KeyboardMacroEditor.h"

#include <utility>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "controls/SliderListBox.h"
#include "pages/CaptionHover.h"
#include "pages/contracts/HostWindow.h"
#include "pages/contracts/IconLists.h"
#include "pages/contracts/KeyboardIconChoosing.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/input/qt/RawInputWindow.h"
#include "pages/contracts/PageRegistry.h"
#include "shell/Startup.h"
#include "shell/app/WebAddress.h"

TKeyboardMacroEditor* KeyboardMacroEditor = nullptr;

namespace {

using platform::DevicePicture;

// FormShow reports this number to the host window. The constructor gives ShownPage the same value
// as a literal.
constexpr int PageCode = 10;
// Marks MACRO as the current tab.
constexpr vcl::TColor Orange = vcl::RGB(236, 108, 0);

// The window buttons' pictures: "<stem>1.png" plain, "<stem>2.png" lit.
struct HoverPicture {
    // A pointer to member names the button without needing a form, so the table can be constexpr;
    // this->* finds the real control later.
    vcl::THoverImage* TKeyboardMacroEditor::*button;
    const char* stem;
};
// The stem and a digit must together spell a picture file's name: "TOP-ICON-X-" gives
// "TOP-ICON-X-1.png". CreateControls loads a picture into each entry's button, so a button added
// here has to be made before that loop runs.
constexpr HoverPicture HoverPictures[] = {
    {&TKeyboardMacroEditor::BackButton, "TOP-ICON-back-"}, {&TKeyboardMacroEditor::MinimiseButton, "TOP-ICON---"},
    {&TKeyboardMacroEditor::CloseButton, "TOP-ICON-X-"},    {&TKeyboardMacroEditor::WebLogo, "KAVRO-WEB-"},
    {&TKeyboardMacroEditor::ForumButton, "TOP-ICON-forum-"}, {&TKeyboardMacroEditor::SyncButton, "TOP-ICON-symc-"},
};

}  // namespace

// The controls are made before the handlers are bound, since FormCreate and FormShow work on them.
// The offer to the registry comes last, so that a page asking for the editor finds it with its
// controls in place.
TKeyboardMacroEditor::TKeyboardMacroEditor(vcl::TComponent* owner) : TForm(owner), ShownPage(10) {
    Caption = "KBForm2";
    CreateControls();
    OnCreate = Method(this, &TKeyboardMacroEditor::FormCreate);
    OnShow = Method(this, &TKeyboardMacroEditor::FormShow);
    shell::Pages().Offer<KeyboardMacroEditorOpening>(this);
}

TKeyboardMacroEditor::~TKeyboardMacroEditor() { shell::Pages().Withdraw<KeyboardMacroEditorOpening>(this); }

// Begins a visit from a key page. The window is placed, the slot opened and the banner loaded
// before Show, so the page appears with the new slot's contents and not the last one's. Show then
// leads to FormShow, which tells the host window.
void TKeyboardMacroEditor::OpenKeyboardMacro(int slot, int deviceKind, int left, int top,
                                             const std::string& bannerFile) {
    Top = top;
    Left = left;
    OpenMacroSlot(slot, deviceKind);
    ModelBanner->Picture->LoadFromFile(bannerFile);
    Show();
}

// Makes the controls with their places and handlers. Apart from the hover buttons' pictures, the
// images and the language file's texts wait for FormCreate. The lambdas hoverButton, picture,
// label and command carry the settings shared by controls of one sort, so a change in one of them
// reaches all the controls it made.
void TKeyboardMacroEditor::CreateControls() {
    using namespace vcl;
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    // Pixels painted in fuchsia are cut out of the window, which lets the background picture give
    // it its outline.
    TransparentColor = true;
    TransparentColorValue = clFuchsia;

    Background = new TImage(this);
    Background->SetBounds(0, 0, 680, 842);
    Background->OnMouseDown = Method(this, &TKeyboardMacroEditor::BackgroundMouseDown);

    // Binds the pair of hover handlers along with the place. ShowHover finds the picture by the
    // button's address, so a button made here also needs its row in HoverPictures to light up.
    auto hoverButton = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &TKeyboardMacroEditor::HoverEnter);
        b->OnMouseLeave = Method(this, &TKeyboardMacroEditor::HoverLeave);
        return b;
    };
    BackButton = hoverButton(64, 4, 19, 19);
    BackButton->OnClick = Method(this, &TKeyboardMacroEditor::BackClick);
    MinimiseButton = hoverButton(561, 4, 19, 19);
    MinimiseButton->OnClick = Method(this, &TKeyboardMacroEditor::MinimiseClick);
    CloseButton = hoverButton(594, 4, 19, 19);
    CloseButton->OnClick = Method(this, &TKeyboardMacroEditor::CloseClick);
    WebLogo = hoverButton(31, 40, 223, 59);
    WebLogo->OnClick = Method(this, &TKeyboardMacroEditor::WebLogoClick);
    ForumButton = hoverButton(593, 77, 24, 24);
    ForumButton->OnClick = Method(this, &TKeyboardMacroEditor::ForumClick);
    SyncButton = hoverButton(634, 77, 24, 24);
    for (const auto& h : HoverPictures)
        (this->*h.button)->Picture->LoadFromFile(DevicePicture(std::string(h.stem) + "1.png"));

    auto picture = [this](int x, int y, int w, int h) {
        TImage* i = new TImage(this);
        i->SetBounds(x, y, w, h);
        i->Transparent = true;
        return i;
    };
    ModelBanner = picture(256, 40, 152, 59);

    // The grey flag picks the look and the matching hover together: grey captions are 15 px high
    // and go through LabelEnter and LabelLeave, white ones are 12 px and turn bold. AutoSize stays
    // off so that a translated caption keeps its box and is centred in it.
    auto label = [this](int x, int y, int w, int h, const char* caption, bool grey) {
        TLabel* l = new TLabel(this);
        l->SetBounds(x, y, w, h);
        l->AutoSize = false;
        l->Alignment = taCenter;
        l->Transparent = true;
        l->Caption = caption;
        l->Font->Name = "Tahoma";
        l->Font->Height = grey ? -15 : -12;
        l->Font->Color = grey ? clGray : clWhite;
        l->OnMouseEnter = Method(this, grey ? &TKeyboardMacroEditor::LabelEnter : &TKeyboardMacroEditor::BoldEnter);
        l->OnMouseLeave = Method(this, grey ? &TKeyboardMacroEditor::LabelLeave : &TKeyboardMacroEditor::BoldLeave);
        return l;
    };
    ProfilesTab = label(31, 116, 200, 20, "PROFILES", true);
    ProfilesTab->OnClick = Method(this, &TKeyboardMacroEditor::ProfilesTabClick);
    MacroTab = label(240, 116, 200, 20, "MACRO", true);
    // The MACRO tab, the back button and CANCEL share BackClick, so a change there alters all
    // three ways out.
    MacroTab->OnClick = Method(this, &TKeyboardMacroEditor::BackClick);
    // label() has just bound the grey hover. Left in place, it would work on the font of the one
    // tab that has its own colour.
    MacroTab->OnMouseEnter = nullptr;
    MacroTab->OnMouseLeave = nullptr;
    MacroTab->Font->Color = Orange;
    MacroTab->Font->Style = fsBold;
    SettingsTab = label(449, 116, 200, 20, "SETTINGS", true);
    SettingsTab->OnClick = Method(this, &TKeyboardMacroEditor::SettingsTabClick);

    IconButton = picture(208, 190, 90, 90);
    IconButton->OnClick = Method(this, &TKeyboardMacroEditor::IconClick);
    NameBox = new TEdit(this);
    NameBox->SetBounds(320, 224, 145, 20);
    NameBox->Color = clBlack;
    NameBox->Font->Color = clWhite;
    NameBox->Font->Style = fsBold;
    NameBox->Font->Height = -16;
    NameBox->OnKeyPress = Method(this, &TKeyboardMacroEditor::NameBoxKeyPress);

    // A picture button with its caption below it; both share the caption's
    // bold hover.
    auto command = [&](TImage*& image, TLabel*& caption, int x, int y, int w, int h, int captionWidth) {
        // The pointers come in by reference because the lambda fills the form's own fields. The
        // caption's text is empty until it is set elsewhere.
        image = picture(x, y, w, h);
        image->OnMouseEnter = Method(this, &TKeyboardMacroEditor::BoldEnter);
        image->OnMouseLeave = Method(this, &TKeyboardMacroEditor::BoldLeave);
        // Centres the caption under the picture even when it is the wider of the two. For START,
        // 78 + (50 - 120) / 2 gives 43, so the caption runs from 43 to 163 and its middle, 103, is
        // the picture's middle too.
        caption = label(x + (w - captionWidth) / 2, y + h + 2, captionWidth, 18, "", false);
    };
    command(StartRecordButton, StartRecordCaption, 78, 189, 50, 50, 120);
    command(StopRecordButton, StopRecordCaption, 78, 189, 50, 50, 120);
    // START and STOP stand on the same spot, so one of the two pairs has to be hidden at any time.
    // The page begins with START.
    StopRecordButton->Visible = false;
    StopRecordCaption->Visible = false;
    // The Pause option under the name box, where its longer caption has two
    // lines' room.
    PauseKeySwitch = picture(306, 252, 24, 24);
    // This switch is made by picture() and not by command(), so its bold hover is bound by hand;
    // CaptionOf holds the pair that leads from it to PauseKeyCaption.
    PauseKeySwitch->OnMouseEnter = Method(this, &TKeyboardMacroEditor::BoldEnter);
    PauseKeySwitch->OnMouseLeave = Method(this, &TKeyboardMacroEditor::BoldLeave);
    PauseKeyCaption = label(332, 252, 163, 32, "", false);
    PauseKeyCaption->Alignment = taLeftJustify;
    PauseKeyCaption->WordWrap = true;
    PauseKeyCaption->ShowHint = true;
    // IMPORT and EXPORT stand one above the other with the mode buttons just
    // below at y 285: the icons shrink to 32 px and the captions go beside
    // them, so neither reaches into the mode buttons.
    command(ImportButton, ImportCaption, 498, 188, 32, 32, 100);
    command(ExportButton, ExportCaption, 498, 248, 32, 32, 100);
    // command() has put the captions below the pictures, and this moves them to the right:
    // IMPORT's goes from y 222 to x 534, y 195. Stretch fits the pictures into the 32 px boxes.
    for (auto [image, caption] : {std::pair{ImportButton, ImportCaption}, std::pair{ExportButton, ExportCaption}}) {
        image->Stretch = true;
        caption->SetBounds(image->Left + 36, image->Top + 7, 100, 18);
        caption->Alignment = taLeftJustify;
    }
    // The picture and its caption are separate controls, so both need the click handler, or a
    // click on the words would do nothing.
    ImportButton->OnClick = Method(this, &TKeyboardMacroEditor::ImportClick);
    ImportCaption->OnClick = Method(this, &TKeyboardMacroEditor::ImportClick);
    ExportButton->OnClick = Method(this, &TKeyboardMacroEditor::ExportClick);
    ExportCaption->OnClick = Method(this, &TKeyboardMacroEditor::ExportClick);
    // The mode buttons stand a little higher, so that their long captions
    // take two lines, each as wide as its column, above the list.
    command(RecordSourceButton, RecordSourceCaption, 79, 285, 165, 56, 176);
    // At 176 px the captions are wider than the 165 px buttons but do not overlap. The offset (165
    // - 176) / 2 is cut to -5, so they run from 74 to 250, 250 to 426 and 427 to 603.
    command(TimeModeButton, TimeModeCaption, 255, 285, 165, 56, 176);
    command(RunModeButton, RunModeCaption, 432, 285, 165, 56, 176);
    // The captions start at 285 + 56 + 2 = 343 and the height of 25 ends them at 368, exactly
    // where EventListBox begins. A taller caption would run into the list.
    for (TLabel* l : {RecordSourceCaption, TimeModeCaption, RunModeCaption}) {
        l->Font->Height = -10;
        l->Height = 25;
        l->WordWrap = true;
    }

    TImage** addIcons[6] = {&AddDelayIcon,   &AddMouseDownIcon, &AddMouseUpIcon,
                            &AddKeyDownIcon, &AddKeyUpIcon,     &AddPointIcon};
    // Paired with addIcons by index: AddKeyDownIcon is entry 3 and so stands at y 568. Both arrays
    // must keep the same order and length as the loop's six.
    const int addTops[6] = {371, 436, 501, 568, 634, 699};
    for (int i = 0; i < 6; ++i) {
        *addIcons[i] = picture(87, addTops[i], 50, 50);
        (*addIcons[i])->DragMode = dmAutomatic;
        (*addIcons[i])->ShowHint = true;
        (*addIcons[i])->OnDragOver = Method(this, &TKeyboardMacroEditor::AddIconDragOver);
    }

    EventListBox = new TSliderListBox(this);
    EventListBox->SetBounds(180, 368, 398, 354);
    // With owner drawing, what a row looks like is up to EventListBoxDrawItem. Rows have one fixed
    // height: 354 px hold six rows of 58 px, 348 in all, with 6 px over.
    EventListBox->Style = lbOwnerDrawFixed;
    EventListBox->ItemHeight = 58;
    EventListBox->Color = clBlack;
    EventListBox->Font->Name = "Tahoma";
    EventListBox->Font->Height = -12;
    EventListBox->Font->Color = clWhite;
    // Rows start a drag by themselves, as the add icons do, so the list's drag handlers can meet
    // either kind as the source and have to tell them apart.
    EventListBox->DragMode = dmAutomatic;
    EventListBox->OnDrawItem = Method(this, &TKeyboardMacroEditor::EventListBoxDrawItem);
    EventListBox->OnStartDrag = Method(this, &TKeyboardMacroEditor::EventListBoxStartDrag);
    EventListBox->OnEndDrag = Method(this, &TKeyboardMacroEditor::EventListBoxEndDrag);
    EventListBox->OnDragOver = Method(this, &TKeyboardMacroEditor::EventListBoxDragOver);
    EventListBox->OnDragDrop = Method(this, &TKeyboardMacroEditor::EventListBoxDragDrop);
    EventListBox->OnDblClick = Method(this, &TKeyboardMacroEditor::EventListBoxDblClick);
    EventListBox->OnMouseWheelUp = Method(this, &TKeyboardMacroEditor::EventListBoxMouseWheelUp);
    EventListBox->OnMouseWheelDown = Method(this, &TKeyboardMacroEditor::EventListBoxMouseWheelDown);

    // The arrows work on press and release, not on click, so that holding one down can keep the
    // list moving. Both share ArrowMouseUp, which therefore serves either direction.
    ListUpArrow = picture(579, 368, 22, 20);
    ListUpArrow->OnMouseDown = Method(this, &TKeyboardMacroEditor::ListUpArrowMouseDown);
    ListUpArrow->OnMouseUp = Method(this, &TKeyboardMacroEditor::ArrowMouseUp);
    ListDownArrow = picture(579, 700, 22, 20);
    ListDownArrow->OnMouseDown = Method(this, &TKeyboardMacroEditor::ListDownArrowMouseDown);
    ListDownArrow->OnMouseUp = Method(this, &TKeyboardMacroEditor::ArrowMouseUp);

    // UNDO, DELETE and DELETE ALL a little smaller, their captions above the
    // bottom bar's SAVE and CANCEL.
    command(UndoButton, UndoCaption, 309, 736, 36, 36, 80);
    command(DeleteButton, DeleteCaption, 394, 736, 36, 36, 80);
    // The wider caption still fits: DELETE's runs from 372 to 452 and this one from 478 + (36 -
    // 88) / 2 = 452 to 540. They end at y 792, just above the bottom bar at 795.
    command(DeleteAllButton, DeleteAllCaption, 478, 736, 36, 36, 88);
    for (TImage* small : {UndoButton, DeleteButton, DeleteAllButton}) small->Stretch = true;
    UndoButton->Visible = false;
    UndoCaption->Visible = false;
    UndoButton->OnClick = Method(this, &TKeyboardMacroEditor::UndoClick);
    UndoCaption->OnClick = Method(this, &TKeyboardMacroEditor::UndoClick);
    DeleteButton->OnClick = Method(this, &TKeyboardMacroEditor::DeleteClick);
    DeleteCaption->OnClick = Method(this, &TKeyboardMacroEditor::DeleteClick);
    DeleteAllButton->OnClick = Method(this, &TKeyboardMacroEditor::DeleteAllClick);
    DeleteAllCaption->OnClick = Method(this, &TKeyboardMacroEditor::DeleteAllClick);

    CleanButton = label(31, 795, 200, 19, "CLEAN", true);
    CleanButton->OnClick = Method(this, &TKeyboardMacroEditor::CleanClick);
    SaveButton = label(240, 795, 200, 19, "SAVE", true);
    SaveButton->OnClick = Method(this, &TKeyboardMacroEditor::SaveClick);
    CancelButton = label(449, 795, 200, 19, "CANCEL", true);
    CancelButton->OnClick = Method(this, &TKeyboardMacroEditor::BackClick);
    SizeEstimateCaption = label(600, 770, 60, 18, "1", false);
    SizeEstimateCaption->Visible = false;

    AddPanel = new TPanel(this);
    AddPanel->SetBounds(234, 476, 315, 100);
    // Called before the panel's children and the timers are made, so whatever SetAddPanelOpen
    // touches on this first call must already exist by this point.
    SetAddPanelOpen(false);
    AddPanelBackground = new TImage(this);
    // A control given AddPanel as its parent counts its place from the panel's corner and is
    // hidden along with it. ApplyButton at 200, 30 thus stands at 434, 506 on the form. Those made
    // by label() are moved into the panel the same way.
    AddPanelBackground->Parent = AddPanel;
    AddPanelBackground->SetBounds(0, 0, 315, 100);
    AddPanelPrompt = label(10, 8, 295, 20, "", false);
    AddPanelPrompt->Parent = AddPanel;
    DelayBox = new TEdit(this);
    DelayBox->Parent = AddPanel;
    DelayBox->SetBounds(20, 44, 120, 24);
    DelayBox->Text = "1";
    DelayBox->OnKeyPress = Method(this, &TKeyboardMacroEditor::DelayBoxKeyPress);
    PointXBox = new TEdit(this);
    PointXBox->Parent = AddPanel;
    // The same place as DelayBox, so the two must not show together. The point boxes start hidden
    // and the delay box is the one that stands ready.
    PointXBox->SetBounds(20, 44, 120, 24);
    PointXBox->Visible = false;
    PointYBox = new TEdit(this);
    PointYBox->Parent = AddPanel;
    PointYBox->SetBounds(160, 44, 120, 24);
    PointYBox->Visible = false;
    ApplyButton = new TImage(this);
    ApplyButton->Parent = AddPanel;
    ApplyButton->SetBounds(200, 30, 50, 50);
    ApplyButton->OnClick = Method(this, &TKeyboardMacroEditor::ApplyClick);
    ApplyCaption = label(250, 45, 60, 18, "", false);
    ApplyCaption->Parent = AddPanel;
    ApplyCaption->OnClick = Method(this, &TKeyboardMacroEditor::ApplyClick);

    // A timer is enabled from its creation unless told otherwise, so all three are switched off
    // here; a tick would otherwise come with no slot open.
    ReleaseCaptureTimer = new TTimer(this);
    ReleaseCaptureTimer->Enabled = false;
    ReleaseCaptureTimer->Interval = 300;
    ReleaseCaptureTimer->OnTimer = Method(this, &TKeyboardMacroEditor::ReleaseCaptureTick);
    MacroLoadTimer = new TTimer(this);
    MacroLoadTimer->Enabled = false;
    MacroLoadTimer->Interval = 100;
    MacroLoadTimer->OnTimer = Method(this, &TKeyboardMacroEditor::MacroLoadTick);
    ListArrowTimer = new TTimer(this);
    ListArrowTimer->Enabled = false;
    ListArrowTimer->Interval = 500;
    ListArrowTimer->OnTimer = Method(this, &TKeyboardMacroEditor::ListArrowTick);
    ImportDialog = new TOpenDialog(this);
    ImportDialog->Filter = "Ini File(*.ini)|*.ini";
    ExportDialog = new TSaveDialog(this);
    ExportDialog->Filter = "Ini File(*.ini)|*.ini";
    ExportDialog->FileName = "default.ini";
    ExportDialog->DefaultExt = "*.ini";
    // Comes last because the controls have to exist before anything can be bound to them.
    BindRecordControls();
}

// Second half of the setup, run through OnCreate once CreateControls has made the controls: loads
// pictures, fills captions from the language file, makes the scroll bar and shows the first view.
void TKeyboardMacroEditor::FormCreate(vcl::TObject*) {
    using namespace vcl;
    DoubleBuffered = true;
    Width = 680;
    Height = 842;
    Background->Picture->LoadFromFile(DevicePicture("background3.png"));
    WebLogo->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    // The last argument of ReadString is the text used when the language file has no such entry:
    // without "Start" under "ButtonHint", the record button reads "Start Recording".
    platform::IniFile& texts = shell::LanguageIni();
    SaveButton->Caption = texts.ReadString("SD", "1", "SAVE");
    ImportCaption->Caption = texts.ReadString("ButtonHint", "Import", "IMPORT");
    ExportCaption->Caption = texts.ReadString("ButtonHint", "Export", "EXPORT");
    DeleteCaption->Caption = texts.ReadString("ButtonHint", "Delete", "DELETE");
    DeleteAllCaption->Caption = texts.ReadString("ButtonHint", "DeleteAll", "DELETE ALL");
    StartRecordCaption->Caption = texts.ReadString("ButtonHint", "Start", "Start Recording");
    StopRecordCaption->Caption = texts.ReadString("ButtonHint", "Stop", "Stop Recording");
    ApplyCaption->Caption = texts.ReadString("ButtonHint", "Done", "APPLY");
    UndoCaption->Caption = texts.ReadString("ButtonHint", "undo", "UNDO");
    BackButton->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    // The program's own cursor (the main window loads it at start).
    Cursor = 4;
    AddPanel->Cursor = 4;
    EventListBox->Cursor = 4;

    // The page's own buttons.
    const std::pair<TImage*, const char*> buttons[] = {
        {StartRecordButton, "MacroRecord.png"},  {StopRecordButton, "MacroStop.png"}, {ImportButton, "MacroImport.png"},
        {ExportButton, "MacroExport.png"},       {UndoButton, "MacroUndo.png"},       {DeleteButton, "MacroDelete.png"},
        {DeleteAllButton, "MacroDeleteAll.png"}, {ApplyButton, "MacroApply.png"},     {ListUpArrow, "MacroListUp.png"},
        {ListDownArrow, "MacroListDown.png"},    {TimeModeButton, "timedelay.bmp"},
    };
    for (const auto& [image, file] : buttons) image->Picture->LoadFromFile(DevicePicture(file));

    ListScrollBar = new TBitmapSlider(this);
    // The track fills the gap between the list arrows: the upper one ends at y 388, the track runs
    // from 389 for 311 px to 700, and the lower one begins there. Moving an arrow means changing
    // these numbers as well.
    ListScrollBar->SetGeometry(579, 389, 22, 311, 579, 389, 20, 50, true, clFuchsia, true);
    ListScrollBar->LoadTrackBitmap(DevicePicture("scrollbar2.bmp"));
    ListScrollBar->LoadThumbBitmap(DevicePicture("thumb.bmp"));
    ListScrollBar->OnChange = Method(this, &TKeyboardMacroEditor::SliderChanged);
    ListScrollBar->SetRange(0, 1, true);
    // ListScrollBar is the last control to be made, so the table is built after it and can refer
    // to any control of the page. ShowView follows, when there is a table to go by.
    BuildViewTable();
    ShowView();
}

void TKeyboardMacroEditor::FormShow(vcl::TObject*) {
    // Runs at each showing, so also when IconClick brings the editor back from the picker. With no
    // host window there is nobody to tell.
    if (shell::Host()) shell::Host()->SetPageOnScreen(PageCode);
}

// Draws the macro's icon into the button's own bitmap. Numbers up to and including 100 come from
// the shared icon list, higher ones from the keyboard icon picker: 100 is the shared list's entry
// 100, while 107 is the picker's entry 7.
void TKeyboardMacroEditor::DrawIcon(int iconNumber) {
    using namespace vcl;
    TBitmap* b = IconButton->Picture->Bitmap();
    b->SetSize(90, 90);
    // The bitmap is reused from icon to icon, so the old one is painted over first. If the list or
    // the picker is not there, the button stays black.
    b->Canvas->Brush->Color = clBlack;
    b->Canvas->FillRect(TRect(0, 0, 90, 90));
    if (iconNumber <= 100) {
        if (shell::Icons()) shell::Icons()->LargeIconList()->Draw(b->Canvas, 0, 0, iconNumber);
    } else if (KeyboardIconChoosing* picker = shell::Pages().Made<KeyboardIconChoosing>()) {
        picker->DrawKeyboardIcon(b->Canvas, 0, 0, iconNumber);
    }
    IconButton->Invalidate();
}

// ---- icon and name ----

// The picker is modal: a device change while it is up ends the visit, and
// the editor then stays hidden with nothing of it kept.
void TKeyboardMacroEditor::IconClick(vcl::TObject*) {
    KeyboardIconChoosing* picker = shell::Pages().Made<KeyboardIconChoosing>();
    // Checked before Hide, because this way out has no Show to bring the window back.
    if (!picker || !HasEdit()) return;
    // The number tells this visit from a later one. HasEdit alone would not do: if the visit ended
    // and another slot was opened meanwhile, it would be true again and the chosen icon would go
    // to the wrong macro.
    const unsigned visit = visit_.Number();
    Hide();
    const KeyboardIconChoice choice = picker->ChooseKeyboardIcon(Left, Top);
    // Edit() must not be touched past this point when the visit is over, and Show is skipped, so
    // the window stays as the end of the visit left it.
    if (visit != visit_.Number()) return;
    // When nothing was chosen, the icon and the modified mark stay as they were, but the lines
    // below still bring the editor back.
    if (choice.Chosen) {
        Edit().IconNumber = choice.Icon;
        DrawIcon(choice.Icon);
        Edit().Modified = 1;
    }
    // The editor takes over the position the picker had at its close, so the two look like one
    // window changing its page.
    Left = choice.Left;
    Top = choice.Top;
    Show();
}

void TKeyboardMacroEditor::NameBoxKeyPress(vcl::TObject*, char32_t& Key) {
    // Letters A to Z in both cases, digits and the space are let through. Key 8 is Backspace and
    // has to be in the list, or it could not be used to correct a name. Setting Key to 0 swallows
    // the keystroke before the box sees it.
    const bool kept = (Key >= 'A' && Key <= 'Z') || (Key >= 'a' && Key <= 'z') || (Key >= '0' && Key <= '9') ||
                      Key == 8 || Key == ' ';
    if (!kept) Key = 0;
    if (HasEdit()) Edit().Modified = 1;
}

// ---- window ----

void TKeyboardMacroEditor::BackgroundMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    // The window is moved by its background picture, and other buttons than the left do not start
    // a move.
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

void TKeyboardMacroEditor::CloseClick(vcl::TObject*) { vcl::Application->HideToTray(this); }

void TKeyboardMacroEditor::MinimiseClick(vcl::TObject*) { vcl::Application->Minimize(); }
void TKeyboardMacroEditor::WebLogoClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TKeyboardMacroEditor::ForumClick(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

// The system's Close (Alt+F4, the window menu) does nothing on this page.
// Raw input: KeyboardMacroEditorRecord.cpp.
void TKeyboardMacroEditor::WndProc(vcl::TMessage& message) {
    // Returning before TForm::WndProc is what swallows the command. Other system commands go on to
    // the base, and the page's own close button takes another way, through CloseClick.
    if (message.Msg == vcl::WM_SYSCOMMAND && message.WParam == vcl::SC_CLOSE) return;
    // GetRawInputData gives null when there is no record to be had, and the message is then not
    // handled here. In both cases it still goes on to the base class, as Windows expects of
    // WM_INPUT.
    if (message.Msg == vcl::WM_INPUT)
        if (const input::RawInputRecord* record = input::GetRawInputData(message.LParam)) HandleRawInput(*record);
    TForm::WndProc(message);
}

// ---- hover ----

void TKeyboardMacroEditor::ShowHover(vcl::TObject* Sender, bool lit) {
    // Finds the row by comparing addresses. A sender that is not in the table matches nothing and
    // leaves all pictures alone.
    for (const auto& h : HoverPictures)
        if (Sender == this->*h.button)
            (this->*h.button)->Picture->LoadFromFile(DevicePicture(std::string(h.stem) + (lit ? "2" : "1") + ".png"));
}

void TKeyboardMacroEditor::HoverEnter(vcl::TObject* Sender) { ShowHover(Sender, true); }

// What was lit under the pointer when the last visit ended is plain.
void TKeyboardMacroEditor::ShowPlainLooks() {
    // A window that is hidden under the pointer may get no leave event, so the looks are reset by
    // hand. The first list holds the grey captions, the second those that turn bold. MacroTab is
    // left out because it has no hover and keeps its orange. A new caption with a hover belongs in
    // one of the two.
    pages::ShowPlainCaptions({ProfilesTab, SettingsTab, CleanButton, SaveButton, CancelButton},
                             {ImportCaption, ExportCaption, RecordSourceCaption, TimeModeCaption, RunModeCaption,
                              PauseKeyCaption, StartRecordCaption, StopRecordCaption, DeleteAllCaption, DeleteCaption,
                              UndoCaption, ApplyCaption});
    // Each button is passed as its own sender, so the reset goes through the same lookup as a real
    // leave event.
    for (const auto& h : HoverPictures) ShowHover(this->*h.button, false);
}
void TKeyboardMacroEditor::HoverLeave(vcl::TObject* Sender) { ShowHover(Sender, false); }

void TKeyboardMacroEditor::LabelEnter(vcl::TObject* Sender) { pages::LightGreyCaption(Sender, true); }
void TKeyboardMacroEditor::LabelLeave(vcl::TObject* Sender) { pages::LightGreyCaption(Sender, false); }

namespace {
// A picture button's caption: the label its hover makes bold.
vcl::TLabel* CaptionOf(TKeyboardMacroEditor* f, vcl::TObject* sender) {
    // Holds the controls of one form, so it is built anew on each call. A picture that is given
    // BoldEnter needs a row here; without one the cast below yields null and its caption does not
    // turn bold.
    const std::pair<vcl::TImage*, vcl::TLabel*> pairs[] = {{f->ImportButton, f->ImportCaption},
                                                           {f->ExportButton, f->ExportCaption},
                                                           {f->RecordSourceButton, f->RecordSourceCaption},
                                                           {f->TimeModeButton, f->TimeModeCaption},
                                                           {f->RunModeButton, f->RunModeCaption},
                                                           {f->PauseKeySwitch, f->PauseKeyCaption},
                                                           {f->StartRecordButton, f->StartRecordCaption},
                                                           {f->StopRecordButton, f->StopRecordCaption},
                                                           {f->DeleteAllButton, f->DeleteAllCaption},
                                                           {f->DeleteButton, f->DeleteCaption},
                                                           {f->UndoButton, f->UndoCaption}};
    for (const auto& [image, caption] : pairs)
        if (sender == image) return caption;
    // The captions are bound to the same handlers as the pictures, so a sender that is a label is
    // its own caption. For any other control the result is null, which BoldEnter and BoldLeave
    // take as nothing to do.
    return dynamic_cast<vcl::TLabel*>(sender);
}
}  // namespace

void TKeyboardMacroEditor::BoldEnter(vcl::TObject* Sender) {
    if (vcl::TLabel* l = CaptionOf(this, Sender)) l->Font->Style = vcl::fsBold;
}

void TKeyboardMacroEditor::BoldLeave(vcl::TObject* Sender) {
    // Clears all of the font's styles, not just bold, so a caption with a lasting style of its own
    // should not use this pair of handlers.
    if (vcl::TLabel* l = CaptionOf(this, Sender)) l->Font->Style = 0;
}
