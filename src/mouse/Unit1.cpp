// The mouse macro editor: creation, opening a slot, navigation and the
// window's own buttons. The list: Unit1List.cpp; leaving and files:
// Unit1Save.cpp.
#include "mouse/Unit1.h"

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "controls/SliderListBox.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/macro/MouseIconPicker.h"
#include "pages/CaptionHover.h"
#include "platform/Paths.h"
#include "platform/input/qt/RawInputWindow.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"
#include "shell/app/WebAddress.h"

// Builds the window that edits one macro of the mouse shown on ButtonPage, fills it from that
// page's data and routes its clicks. The constructor creates the controls and loads the texts;
// FormCreate relies on both when it adds the pictures, the scroll slider and the view table.
// MacroSlot has to be set before OpenMacroSlot, which takes the name and icon from ButtonPage and
// starts Timer2 when the slot has a name. The back button and the tabs go through Label18Click,
// and the tab handlers read Visible afterwards to learn whether the editor was really left. Hover
// effects find their target through two lookups, HoverPictures for the window buttons and
// CaptionOf for pictures with captions.
TForm1* Form1 = nullptr;

namespace {

using platform::DevicePicture;

// The window buttons' pictures: "<stem>1.png" plain, "<stem>2.png" lit.
struct HoverPicture {
    // A pointer to member rather than to a control, so the table can be constant and exist before
    // any form does; it is applied to a form with this->*button.
    vcl::THoverImage* TForm1::*button;
    const char* stem;
};
// CreateControls and ShowHover both walk this table, so a hover button without an entry here would
// get neither its plain nor its lit picture.
constexpr HoverPicture HoverPictures[] = {
    {&TForm1::Image11, "TOP-ICON-back-"},    {&TForm1::Image123, "TOP-ICON---"},
    {&TForm1::Image124, "TOP-ICON-X-"},      {&TForm1::Image127, "KAVRO-WEB-"},
    {&TForm1::Image151, "TOP-ICON-forum-"},  {&TForm1::Image147, "TOP-ICON-symc-"},
};

}  // namespace

// The order matters: the controls must exist before the cursor, hints and pictures are put on
// them, and the texts must be loaded before the hints are copied. The two form events are attached
// last, so FormCreate cannot run on a half-built form.
TForm1::TForm1(vcl::TComponent* owner) : TForm(owner) {
    using namespace vcl;
    Caption = "Form1";
    // -1 stands for no slot, since 0 is a valid one; OpenMacroSlot returns at once while it is
    // negative.
    MacroSlot = -1;
    UndoIndex = -1;
    Recording = false;
    DelayPending = false;
    EventTime = 0;
    CaptureMode = 0;
    CreateControls();

    // The cursor file is registered under index 4 first; the form, the list and later Panel1 then
    // refer to it by that number.
    Screen->Cursors[4] = LoadCursorFromFile(platform::ExeDir() + "cursor.cur");
    Cursor = 4;
    ListBox1->Cursor = 4;
    Texts = mouse::LoadMouseEditorTexts(shell::LanguageIni());
    // This array copies the pointers as they are now, so it can only be filled after
    // CreateControls has made the six pictures.
    const TImage* palette[6] = {Image12, Image13, Image14, Image15, Image16, Image17};
    for (int i = 0; i < 6; ++i) {
        const_cast<TImage*>(palette[i])->Hint = Texts.PaletteHints[i];
        const_cast<TImage*>(palette[i])->ShowHint = true;
    }
    PauseKeyStops = true;
    Image110->Picture->LoadFromFile(DevicePicture("pau.bmp"));
    OnCreate = Method(this, &TForm1::FormCreate);
    OnShow = Method(this, &TForm1::FormShow);
}

// Creates the controls at fixed pixel positions within a 680 by 842 window. Passing the form as
// owner makes it responsible for freeing them, so nothing here is deleted by hand. The small
// lambdas hold the shared settings, and the lines after a call override what differs for one
// control.
void TForm1::CreateControls() {
    using namespace vcl;
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    // Parts of the window painted in fuchsia are left out, which gives the window its shape; a
    // picture that uses this exact colour would show a hole there.
    TransparentColor = true;
    TransparentColorValue = clFuchsia;
    DoubleBuffered = true;

    // The background is made first so that the controls created later lie above it. It also takes
    // the mouse press that moves the window.
    Image1 = new TImage(this);
    Image1->SetBounds(0, 0, 680, 842);
    Image1->OnMouseDown = Method(this, &TForm1::Image1MouseDown);
    Image1->OnDragOver = Method(this, &TForm1::Image1DragOver);

    auto hoverButton = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &TForm1::HoverEnter);
        b->OnMouseLeave = Method(this, &TForm1::HoverLeave);
        return b;
    };
    Image11 = hoverButton(64, 4, 19, 19);
    Image11->OnClick = Method(this, &TForm1::Image11Click);
    Image123 = hoverButton(561, 4, 19, 19);
    Image123->OnClick = Method(this, &TForm1::Image123Click);
    Image124 = hoverButton(594, 4, 19, 19);
    Image124->OnClick = Method(this, &TForm1::Image124Click);
    Image127 = hoverButton(31, 40, 223, 59);
    Image127->OnClick = Method(this, &TForm1::Image127Click);
    Image151 = hoverButton(593, 77, 24, 24);
    Image151->OnClick = Method(this, &TForm1::Image151Click);
    Image147 = hoverButton(634, 77, 24, 24);
    Image145 = new TImage(this);
    Image145->SetBounds(440, 40, 152, 59);  // where the button page has it, clear of the forum button
    Image145->Transparent = true;
    // Runs after the six hover buttons have been created, because it follows their member
    // pointers.
    for (const auto& h : HoverPictures)
        (this->*h.button)->Picture->LoadFromFile(DevicePicture(std::string(h.stem) + "1.png"));

    auto label = [this](int x, int y, int w, int h, const char* caption, bool grey) {
        TLabel* l = new TLabel(this);
        l->SetBounds(x, y, w, h);
        l->AutoSize = false;
        l->Alignment = taCenter;
        l->Transparent = true;
        l->Caption = caption;
        l->Font->Name = "Tahoma";
        l->Font->Height = -15;
        // The grey flag chooses the look and the hover together: grey captions light up through
        // LabelEnter and LabelLeave, white ones turn bold through BoldEnter and BoldLeave.
        l->Font->Color = grey ? clGray : clWhite;
        l->OnMouseEnter = Method(this, grey ? &TForm1::LabelEnter : &TForm1::BoldEnter);
        l->OnMouseLeave = Method(this, grey ? &TForm1::LabelLeave : &TForm1::BoldLeave);
        return l;
    };
    Label34 = label(256, 60, 330, 25, "", false);
    // This caption is not a button, so the hover from label() is taken off. It covers part of the
    // background, and sharing Image1MouseDown keeps the window movable there.
    Label34->OnMouseEnter = nullptr;
    Label34->OnMouseLeave = nullptr;
    Label34->OnMouseDown = Method(this, &TForm1::Image1MouseDown);
    Label38 = label(31, 150, 200, 25, "PROFILES", true);
    Label38->OnClick = Method(this, &TForm1::Label38Click);
    Label47 = label(240, 150, 200, 25, "MACRO", true);
    Label47->OnClick = Method(this, &TForm1::Label47Click);
    // This tab is the current one: without hover handlers its orange, bold look stays the same
    // when the pointer passes over it.
    Label47->OnMouseEnter = nullptr;
    Label47->OnMouseLeave = nullptr;
    Label47->Font->Color = TColor(RGB(236, 108, 0));
    Label47->Font->Style = fsBold;
    Label23 = label(449, 150, 200, 25, "SETTINGS", true);
    Label23->OnClick = Method(this, &TForm1::Label23Click);

    auto picture = [this](int x, int y, int w, int h) {
        TImage* i = new TImage(this);
        i->SetBounds(x, y, w, h);
        i->Transparent = true;
        return i;
    };
    Image120 = picture(208, 190, 90, 90);
    Image120->OnClick = Method(this, &TForm1::Image120Click);
    Edit2 = new TEdit(this);
    Edit2->SetBounds(310, 200, 260, 26);
    Edit2->OnKeyPress = Method(this, &TForm1::Edit2KeyPress);
    // A picture and its caption share the click and the bold hover.
    auto pictureButton = [this](TImage* image, TLabel* caption, TNotifyEvent click) {
        image->OnClick = click;
        caption->OnClick = click;
        // Only the picture needs the hover handlers here; the captions passed in were made with
        // grey false and already have them from label().
        image->OnMouseEnter = Method(this, &TForm1::BoldEnter);
        image->OnMouseLeave = Method(this, &TForm1::BoldLeave);
    };
    Image113 = picture(310, 236, 165, 56);
    Label19 = label(294, 292, 197, 20, "", false);  // the longest mode, bold under the pointer
    pictureButton(Image113, Label19, Method(this, &TForm1::Image113Click));
    Image122 = picture(31, 190, 165, 56);
    Label20 = label(20, 246, 187, 20, "", false);  // clear of the macro's icon
    Label20->Font->Height = -12;
    pictureButton(Image122, Label20, Method(this, &TForm1::Image122Click));
    Image112 = picture(31, 276, 165, 56);
    Label11 = label(4, 332, 220, 20, "", false);  // its longest text bold on hover
    Label11->Font->Height = -12;
    pictureButton(Image112, Label11, Method(this, &TForm1::Image112Click));
    Image110 = picture(172, 736, 24, 24);
    Label2 = label(200, 738, 370, 20, "", false);
    Label2->Alignment = taLeftJustify;
    Label2->ShowHint = true;
    pictureButton(Image110, Label2, Method(this, &TForm1::Image110Click));

    // Record and stop share one place at (31, 380), and so do their captions. The view table shows
    // one pair at a time, and the stop pair starts hidden.
    Image118 = picture(31, 380, 50, 50);
    Image119 = picture(31, 380, 50, 50);
    Image119->Visible = false;
    Image119->Enabled = false;
    Label15 = label(6, 432, 120, 20, "", false);
    Label15->Font->Height = -12;
    Label16 = label(6, 432, 120, 20, "", false);
    Label16->Font->Height = -12;
    Label16->Font->Color = clRed;
    Label16->Visible = false;
    pictureButton(Image118, Label15, Method(this, &TForm1::Image118Click));
    pictureButton(Image119, Label16, Method(this, &TForm1::Image119Click));

    // The array holds the addresses of the members, because the pictures are created in the loop
    // and stored through it. The x position is 245 + 55 * i, so the 50 pixel icons start at 245,
    // 300 and so on up to 520, with 5 pixels between them.
    TImage** palette[6] = {&Image12, &Image13, &Image14, &Image15, &Image16, &Image17};
    for (int i = 0; i < 6; ++i) {
        *palette[i] = picture(245 + 55 * i, 316, 50, 50);
        (*palette[i])->DragMode = dmAutomatic;
        (*palette[i])->OnDragOver = Method(this, &TForm1::PaletteDragOver);
    }

    ListBox1 = new TSliderListBox(this);
    ListBox1->SetBounds(172, 376, 398, 354);
    // Rows are painted by ListBox1DrawItem and share one height. At 58 pixels a row, the 354 pixel
    // list has room for six full rows (348 pixels).
    ListBox1->Style = lbOwnerDrawFixed;
    ListBox1->ItemHeight = 58;
    ListBox1->Color = clBlack;
    ListBox1->Font->Name = "Tahoma";
    ListBox1->Font->Height = -12;
    ListBox1->Font->Color = clWhite;
    // The list is a drag source as well as a drop target, so ListBox1DragDrop can receive a row of
    // its own as well as a palette icon.
    ListBox1->DragMode = dmAutomatic;
    ListBox1->OnDrawItem = Method(this, &TForm1::ListBox1DrawItem);
    ListBox1->OnStartDrag = Method(this, &TForm1::ListBox1StartDrag);
    ListBox1->OnDragOver = Method(this, &TForm1::ListBox1DragOver);
    ListBox1->OnDragDrop = Method(this, &TForm1::ListBox1DragDrop);
    ListBox1->OnDblClick = Method(this, &TForm1::ListBox1DblClick);
    ListBox1->OnMouseWheelUp = Method(this, &TForm1::ListBox1MouseWheelUp);
    ListBox1->OnMouseWheelDown = Method(this, &TForm1::ListBox1MouseWheelDown);

    // The arrows enclose the slider that FormCreate adds: this one ends at 376 + 20 = 396, where
    // the slider starts, and the lower one begins at 708, just past the slider's end at 707.
    // Moving one means moving the others.
    Image129 = picture(571, 376, 22, 20);
    Image129->OnMouseDown = Method(this, &TForm1::Image129MouseDown);
    Image129->OnMouseUp = Method(this, &TForm1::ArrowMouseUp);
    Image142 = picture(571, 708, 22, 20);
    Image142->OnMouseDown = Method(this, &TForm1::Image142MouseDown);
    Image142->OnMouseUp = Method(this, &TForm1::ArrowMouseUp);

    // A command picture with its caption centred below it; the right-hand
    // column's captions keep clear of the list's scroll bar.
    auto command = [&](TImage*& image, TLabel*& caption, int x, int y, const char* file, TNotifyEvent click,
                       int captionWidth = 100) {
        // The image and caption parameters are references to the form's members, so the new
        // controls are stored in them directly.
        image = picture(x, y, 50, 50);
        image->Picture->LoadFromFile(DevicePicture(file));
        image->OnClick = click;
        image->OnMouseEnter = Method(this, &TForm1::BoldEnter);
        image->OnMouseLeave = Method(this, &TForm1::BoldLeave);
        // Centred on the picture's middle, 25 pixels in. At x = 605 a width of 72 spans 594 to 666
        // and clears the slider, which ends at 593; the default 100 would start at 580 and overlap
        // it.
        caption = label(x + 25 - captionWidth / 2, y + 52, captionWidth, 20, "", false);
        caption->OnClick = click;
    };
    command(Image114, Label10, 31, 460, "MacroDelete.png", Method(this, &TForm1::Image114Click));
    command(Image115, Label12, 31, 540, "MacroDeleteAll.png", Method(this, &TForm1::Image115Click));
    command(Image111, Label3, 31, 620, "MacroUndo.png", Method(this, &TForm1::Label3Click));
    // Hidden from the start, and its caption gets the grey hover instead of the bold one. The
    // picture keeps BoldEnter, so pointing at it still makes the caption bold through CaptionOf.
    Image111->Visible = false;
    Label3->Visible = false;
    Label3->OnMouseEnter = Method(this, &TForm1::LabelEnter);
    Label3->OnMouseLeave = Method(this, &TForm1::LabelLeave);
    Label3->Font->Color = clGray;
    command(Image117, Label7, 605, 460, "MacroImport.png", Method(this, &TForm1::Image117Click), 72);
    command(Image116, Label8, 605, 540, "MacroExport.png", Method(this, &TForm1::Image116Click), 72);

    Label1 = label(31, 798, 200, 25, "", true);
    Label1->OnClick = Method(this, &TForm1::Label1Click);
    Label21 = label(240, 798, 200, 25, "CLEAN", true);
    Label21->OnClick = Method(this, &TForm1::Label21Click);
    Label18 = label(449, 798, 200, 25, "CANCEL", true);
    Label18->OnClick = Method(this, &TForm1::Label18Click);
    Label6 = label(600, 800, 60, 20, "0", false);
    Label6->Visible = false;

    Panel1 = new TPanel(this);
    // The panel spans x 207 to 522 and y 472 to 572, inside the list's area, so it covers rows
    // while it is visible.
    Panel1->SetBounds(207, 472, 315, 100);
    Panel1->Visible = false;
    Image18 = new TImage(this);
    // From here on the positions are relative to the panel, because its children take Panel1 as
    // parent. They also appear and disappear with it.
    Image18->Parent = Panel1;
    Image18->SetBounds(0, 0, 315, 100);
    Label5 = label(20, 12, 280, 20, "", false);
    Label5->Parent = Panel1;
    Label5->Alignment = taLeftJustify;
    // Undoes the fixed width from label(), so the caption grows with whatever text it is given.
    Label5->AutoSize = true;
    Label5->OnMouseEnter = nullptr;
    Label5->OnMouseLeave = nullptr;
    Edit1 = new TEdit(this);
    Edit1->Parent = Panel1;
    Edit1->SetBounds(20, 40, 120, 24);
    Edit1->OnKeyPress = Method(this, &TForm1::Edit1KeyPress);
    Image121 = new TImage(this);
    Image121->Parent = Panel1;
    Image121->SetBounds(200, 30, 50, 50);
    Label4 = label(190, 80, 70, 18, "", false);
    Label4->Parent = Panel1;
    Image121->OnClick = Method(this, &TForm1::Image121Click);
    Label4->OnClick = Method(this, &TForm1::Image121Click);

    // The three timers start disabled, since creating the form must not set off any of their work.
    // OpenMacroSlot switches Timer2 on, so its handler first runs about 200 ms after a named slot
    // is opened.
    Timer1 = new TTimer(this);
    Timer1->Enabled = false;
    Timer1->Interval = 300;
    Timer1->OnTimer = Method(this, &TForm1::Timer1Timer);

    Timer2 = new TTimer(this);
    Timer2->Enabled = false;
    Timer2->Interval = 200;
    Timer2->OnTimer = Method(this, &TForm1::Timer2Timer);
    Timer3 = new TTimer(this);
    Timer3->Enabled = false;
    Timer3->Interval = 500;
    Timer3->OnTimer = Method(this, &TForm1::Timer3Timer);
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->Filter = "Ini File(*.ini)|*.ini";
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->Filter = "Ini File(*.ini)|*.ini";
    SaveDialog1->FileName = "default.ini";
    SaveDialog1->DefaultExt = "*.ini";
}

// Completes the form once the constructor has made the controls and loaded Texts: pictures,
// starting modes, captions, the slider, and finally the view table.
void TForm1::FormCreate(vcl::TObject*) {
    using namespace vcl;
    Image1->Picture->LoadFromFile(DevicePicture("background3.png"));
    Image11->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    Image127->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    ShowRunMode();
    Image122->Picture->LoadFromFile(DevicePicture("timedelay.bmp"));
    const char* paletteFiles[6] = {"Delay.bmp", "Mdown.bmp", "Mup.bmp", "Kdown.bmp", "Kup.bmp", "Wheel.bmp"};
    TImage* palette[6] = {Image12, Image13, Image14, Image15, Image16, Image17};
    for (int i = 0; i < 6; ++i) palette[i]->Picture->LoadFromFile(DevicePicture(paletteFiles[i]));
    Image18->Picture->LoadFromFile(DevicePicture("Time.jpg"));
    Image118->Picture->LoadFromFile(DevicePicture("MacroRecord.png"));
    Image119->Picture->LoadFromFile(DevicePicture("MacroStop.png"));
    Image121->Picture->LoadFromFile(DevicePicture("MacroApply.png"));
    Image129->Picture->LoadFromFile(DevicePicture("MacroListUp.png"));
    Image142->Picture->LoadFromFile(DevicePicture("MacroListDown.png"));

    Label15->Visible = true;
    Label16->Visible = false;
    Label15->Caption = Texts.ButtonHints[0];
    Label16->Caption = Texts.ButtonHints[1];
    Label19->Caption = Texts.RunModeTexts[static_cast<size_t>(RunModeIndex)];
    RunModeIndex = 0;
    LastEntryIndex = ListBox1->ItemIndex;
    TimeMode = 1;
    ShowTimeMode();
    PauseKeyStops = true;
    Label2->Caption = Texts.PauseKeyTexts[0];
    Label2->Hint = Texts.PauseKeyTexts[2];

    // The slider is made here and not in CreateControls, so ListSlider must not be used before
    // this point.
    ListSlider = new TBitmapSlider(this);
    ListSlider->SetGeometry(571, 396, 22, 311, 571, 396, 20, 50, true, TColor(RGB(255, 0, 255)), true);
    ListSlider->LoadTrackBitmap(DevicePicture("scrollbar2.bmp"));
    ListSlider->LoadThumbBitmap(DevicePicture("thumb.bmp"));
    // The range is set before OnChange is attached, so this first setting does not reach
    // ScrollSliderChange.
    ListSlider->SetRange(0, 1, true);
    ListSlider->OnChange = Method(this, &TForm1::ScrollSliderChange);

    // The numbers are positions in Texts.ButtonHints, not a running count; 4 and 6 are left out
    // here. Reordering that list would put hints on the wrong buttons.
    const std::pair<TControl*, int> hints[] = {{Image118, 0}, {Image119, 1}, {Image115, 2}, {Image114, 3},
                                               {Image121, 5}, {Image116, 7}, {Image117, 8}};
    for (const auto& [control, hint] : hints) {
        control->Hint = Texts.ButtonHints[static_cast<size_t>(hint)];
        control->ShowHint = true;
    }
    Panel1->Cursor = 4;

    platform::IniFile& texts = shell::LanguageIni();
    // The last argument is the caption used when the language file has no such entry, so a partial
    // translation still leaves readable buttons.
    Label1->Caption = texts.ReadString("SD", "1", "SAVE");
    Label7->Caption = texts.ReadString("ButtonHint", "Import", "IMPORT");
    Label8->Caption = texts.ReadString("ButtonHint", "Export", "EXPORT");
    Label10->Caption = texts.ReadString("ButtonHint", "Delete", "DELETE");
    Label12->Caption = texts.ReadString("ButtonHint", "DeleteAll", "DELETE ALL");
    Label4->Caption = texts.ReadString("ButtonHint", "Done", "APPLY");
    Label3->Caption = texts.ReadString("ButtonHint", "undo", "UNDO");
    // This has to follow the creation of ListSlider, because the table takes the control pointers
    // as they are at this moment. ShowView then applies the table for the first time.
    BuildViewTable();
    ShowView(EditingView);
}

// The controls of each view. The input panel lies over the list and comes
// and goes with its captures; UNDO shows while there is a row to put back.
void TForm1::BuildViewTable() {
    // Each view is one bit, so a group of controls can belong to several views at once.
    const pages::ViewSet editing = pages::Bit(EditingView), recording = pages::Bit(RecordingView);
    // UNDO (Image111 and Label3) and Panel1 are not entered in this table, so switching views does
    // not set their visibility; the code that uses them has to do it.
    views_.Add({Image1,  Label34, Image11, Image123, Image124, Image127, Image151, Image147, Image145, Label38,
                Label47, Label23, Image120, Edit2,   Image113, Label19,  Image122, Label20,  Image112, Label11,
                Image110, Label2, Image12, Image13,  Image14,  Image15,  Image16,  Image17,  ListBox1, Image129,
                Image142, ListSlider, Image117, Label7, Image116, Label8, Label1,  Label21,  Label18},
               pages::EveryView);
    views_.Add({Label6}, 0);  // the stream's length is only held
    views_.Add({Image118, Label15, Image114, Label10, Image115, Label12}, editing);
    views_.Add({Image119, Label16}, recording);
}

void TForm1::ShowView(EditorView view) { views_.Show(view, 0); }

void TForm1::FormShow(vcl::TObject*) {
    if (HomePage) HomePage->CurrentPage = 1;
}

// Without a button page the answer is false, so callers take the branch for ordinary models.
bool TForm1::MemoryImage() const { return ButtonPage && mouse::IsMemoryImageModel(ButtonPage->ModelName); }

// Dereferences ButtonPage without a test, so callers must know that the page exists; OpenMacroSlot
// checks it before its first use.
mouse::MousePageData& TForm1::Page() const { return *ButtonPage; }

// Prepares the editor for the slot in MacroSlot. With no button page, or a slot outside 0 to
// MaxMacroSlots - 1, it returns before changing anything; the same test protects the index into
// Macros below.
void TForm1::OpenMacroSlot() {
    using namespace vcl;
    if (!ButtonPage || MacroSlot < 0 || MacroSlot >= mouse::MaxMacroSlots) return;
    // Takes over the button page's position, so the editor appears in the same place on the
    // screen.
    Left = ButtonPage->Left;
    Top = ButtonPage->Top;
    platform::IniFile& texts = shell::LanguageIni();
    const bool vespril = mouse::IsVesprilModel(ButtonPage->ModelName);
    Edit2->MaxLength = MemoryImage() ? 10 : Page().MacroInfoSize - 1;
    // Asks for raw input, which then arrives in WndProc as WM_INPUT.
    RegisterRawInput();
    RecordDeviceMode = 0;
    // Memory-image and Vespril models share one section of the language file and the others use
    // the second; it supplies both the empty-slot text and the name prefix.
    const char* section = MemoryImage() || vespril ? "VESPRILMacroList2String" : "MacroList2String";
    ShowRecordDevice();
    EmptyNameText = texts.ReadString(section, "empty", "--Empty--");
    NamePrefix = texts.ReadString(section, "macro", "Macro");

    const mouse::Struct_Macro& macro = Page().Macros[static_cast<size_t>(MacroSlot)];
    // Stopped first, so that a tick still due from an earlier slot cannot run for this one if it
    // is empty.
    Timer2->Enabled = false;
    if (!macro.Name.empty()) {
        Edit2->Text = macro.Name;
        Timer2->Enabled = true;
    } else {
        // Slots count from 0 but are shown from 1: with the default text, slot 2 reads
        // "3--Empty--".
        Edit2->Text = std::to_string(MacroSlot + 1) + EmptyNameText;
    }
    const int icon = macro.Icon;
    // 0, 255 and -1 all count as no icon, and the slot then gets the tile with its own number:
    // slot 4 without an icon shows tile 5.
    IconNumber = icon == 0 || icon == 255 || icon == -1 ? MacroSlot + 1 : icon;
    DrawIcon(IconNumber);
    // Cleared at the end, so that filling in the name and icon does not count as a change by the
    // user.
    Edited = false;
    cleaning_ = false;
}

// Icons up to 100 are the home page's tiles, above it the picker's list
// (its built-in tiles, then the custom pictures).
void TForm1::DrawIcon(int iconNumber) {
    using namespace vcl;
    // Draws straight into the picture's bitmap, sized to match Image120. The black fill removes
    // the previous icon, and it is what remains if the image list needed is not there yet.
    TBitmap* b = Image120->Picture->Bitmap();
    b->SetSize(90, 90);
    b->Canvas->Brush->Color = clBlack;
    b->Canvas->FillRect(TRect(0, 0, 90, 90));
    // Home page tiles use the number as it is, while picker icons are shifted down by 100: 100
    // draws home tile 100, and 101 draws entry 1 of the picker's list.
    if (iconNumber <= 100) {
        if (HomePage) HomePage->LargeIcons->Draw(b->Canvas, 0, 0, iconNumber);
    } else if (MouseIconPicker) {
        MouseIconPicker->LargeIcons->Draw(b->Canvas, 0, 0, iconNumber - 100);
    }
    Image120->Invalidate();
}

void TForm1::Image1MouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    // Moving starts with the left button only. Label34 shares this handler, so a change here
    // affects the caption too.
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

void TForm1::Edit2KeyPress(vcl::TObject*, char32_t& Key) {
    // Lets through unaccented letters, digits, spaces and Backspace (8), without which typed text
    // could not be deleted. Setting Key to 0 discards the key, so a typed "-" does not reach the
    // box.
    const bool kept = (Key >= 'A' && Key <= 'Z') || (Key >= 'a' && Key <= 'z') || (Key >= '0' && Key <= '9') ||
                      Key == 8 || Key == ' ';
    if (!kept) Key = 0;
    Edited = true;
}

// ---- leaving ----

void TForm1::Image11Click(vcl::TObject* Sender) { Label18Click(Sender); }
// The current tab acts like CANCEL and leads back out of the editor.
void TForm1::Label47Click(vcl::TObject* Sender) { Label18Click(Sender); }

// The button page switches also when CANCEL was refused; the editor then
// stays on top, with the switch made beneath it.
void TForm1::Label38Click(vcl::TObject* Sender) {
    Label18Click(Sender);
    if (ButtonPage) ButtonPage->ProfilesTabClick(Sender);
    // Still being visible means that CANCEL was refused, so the editor is put back above the page
    // that was just switched.
    if (Visible) BringToFront();
}

// Works like Label38Click, with the button page's settings tab as the target.
void TForm1::Label23Click(vcl::TObject* Sender) {
    Label18Click(Sender);
    if (ButtonPage) ButtonPage->SettingsTabClick(Sender);
    if (Visible) BringToFront();
}

void TForm1::Image123Click(vcl::TObject*) { vcl::Application->Minimize(); }

// The X button hides the program to the tray instead of closing it.
void TForm1::Image124Click(vcl::TObject*) { vcl::Application->HideToTray(this); }

void TForm1::Image127Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TForm1::Image151Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

// The system's Close (Alt+F4, the window menu) does nothing while the
// editor is on top: it is left only through SAVE, CLEAN and CANCEL.
// Raw input: Unit1Record.cpp.
void TForm1::WndProc(vcl::TMessage& message) {
    // Windows uses the low four bits of this command itself, so they are masked off before
    // comparing: 0xF063 becomes 0xF060, which is SC_CLOSE. Returning here keeps the message from
    // the default handling that would close the window.
    if (message.Msg == vcl::WM_SYSCOMMAND && (message.WParam & 0xFFF0) == vcl::SC_CLOSE) return;
    // The record pointer is tested because the read may give none. The message still goes on to
    // TForm::WndProc afterwards, as Windows expects its default handling for WM_INPUT too.
    if (message.Msg == vcl::WM_INPUT)
        if (const input::RawInputRecord* record = input::GetRawInputData(message.LParam)) HandleRawInput(*record);
    TForm::WndProc(message);
}

// ---- hover ----

void TForm1::ShowHover(vcl::TObject* Sender, bool lit) {
    // Finds the sender in the table and loads its picture from disk: for Image11 lit, the name
    // becomes "TOP-ICON-back-2.png". A sender that is not in the table changes nothing.
    for (const auto& h : HoverPictures)
        if (Sender == this->*h.button)
            (this->*h.button)->Picture->LoadFromFile(DevicePicture(std::string(h.stem) + (lit ? "2" : "1") + ".png"));
}

void TForm1::HoverEnter(vcl::TObject* Sender) { ShowHover(Sender, true); }
void TForm1::HoverLeave(vcl::TObject* Sender) { ShowHover(Sender, false); }

void TForm1::LabelEnter(vcl::TObject* Sender) { pages::LightGreyCaption(Sender, true); }
void TForm1::LabelLeave(vcl::TObject* Sender) { pages::LightGreyCaption(Sender, false); }

namespace {
// A picture button's caption sits below it.
vcl::TLabel* CaptionOf(TForm1* f, vcl::TObject* sender) {
    // The pairs are built from the form's members at each call, so the function works with the
    // controls as they are now. A new picture with a bold hover needs a pair here, or pointing at
    // it has no effect.
    const std::pair<vcl::TImage*, vcl::TLabel*> pairs[] = {{f->Image114, f->Label10}, {f->Image115, f->Label12},
                                                           {f->Image117, f->Label7},  {f->Image116, f->Label8},
                                                           {f->Image111, f->Label3},  {f->Image118, f->Label15},
                                                           {f->Image119, f->Label16}, {f->Image110, f->Label2},
                                                           {f->Image112, f->Label11}, {f->Image122, f->Label20},
                                                           {f->Image113, f->Label19}};
    for (const auto& [image, caption] : pairs)
        if (sender == image) return caption;
    // A caption that is itself the sender is returned as it is. Anything else, null included,
    // gives null, which both callers test for.
    return dynamic_cast<vcl::TLabel*>(sender);
}
}  // namespace

void TForm1::BoldEnter(vcl::TObject* Sender) {
    if (vcl::TLabel* l = CaptionOf(this, Sender)) l->Font->Style = vcl::fsBold;
}

void TForm1::BoldLeave(vcl::TObject* Sender) {
    // Sets the whole style to plain, not just the bold part, so a caption that should stay bold
    // must not use this handler; Label47 has its hover removed.
    if (vcl::TLabel* l = CaptionOf(this, Sender)) l->Font->Style = 0;
}
