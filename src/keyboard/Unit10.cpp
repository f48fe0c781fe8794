// The keyboard macro editor: creation and layout, opening a slot, leaving,
// the tabs, the icon button, the name box, the window's own buttons and the
// hover looks. The list: Unit10List.cpp.
#include "keyboard/Unit10.h"

#include <QScopedValueRollback>
#include <QString>
#include <utility>

#include "controls/BitmapSlider.h"
#include "controls/HoverImage.h"
#include "controls/SliderListBox.h"
#include "keyboard/macro/KeyboardIconPicker.h"
#include "keyboard/holtek/HoltekKeyPage.h"
#include "keyboard/flash/FlashKeyPage.h"
#include "keyboard/core/HoltekCommands.h"
#include "pages/CaptionHover.h"
#include "platform/IniFile.h"
#include "platform/Paths.h"
#include "platform/input/qt/RawInputWindow.h"
#include "shell/Startup.h"
#include "shell/app/HomePage.h"
#include "shell/app/WebAddress.h"

// Builds the macro editor window in code and runs one visit to it, from opening a slot to
// returning to the page that opened it. The constructor makes every control before FormCreate
// loads pictures and captions into them. The opener sets MacroSlot and DeviceKind, then
// OpenMacroSlot resets the modes, takes the name and icon from the owner page's table and arms
// Timer2 to load the events of a named slot. Image133Click asks about unsaved changes, and
// ReturnToOwner hands the window's position back to the page Owner picks. Modified, leaving_ and
// leaveCount_ carry the state of that exit while its question is open.
TKBForm2* KBForm2 = nullptr;

namespace {

using platform::DevicePicture;

// FormShow reports this number to the home page as the page now on show.
constexpr int PageCode = 10;
constexpr vcl::TColor Orange = vcl::RGB(236, 108, 0);

// The window buttons' pictures: "<stem>1.png" plain, "<stem>2.png" lit.
struct HoverPicture {
    // A pointer to member needs no form to exist, so the table can be constexpr; this->*h.button
    // turns it into the control.
    vcl::THoverImage* TKBForm2::*button;
    const char* stem;
};
// Both the first loading in CreateControls and the swaps in ShowHover walk this table, so a new
// hover button needs a row here to get any picture.
constexpr HoverPicture HoverPictures[] = {
    {&TKBForm2::Image133, "TOP-ICON-back-"}, {&TKBForm2::Image125, "TOP-ICON---"},
    {&TKBForm2::Image122, "TOP-ICON-X-"},    {&TKBForm2::Image123, "KAVRO-WEB-"},
    {&TKBForm2::Image126, "TOP-ICON-forum-"}, {&TKBForm2::Image147, "TOP-ICON-symc-"},
};

// Names are bytes on the keyboard; the name box shows them as Latin-1.
std::string ShownName(const std::string& bytes) { return QString::fromLatin1(bytes).toStdString(); }

}  // namespace

TKBForm2::TKBForm2(vcl::TComponent* owner) : TForm(owner) {
    Caption = "KBForm2";
    // The smallest value in FixedDelay's range of 1..65535. OpenMacroSlot does not touch it, so it
    // is set once here and not for each slot.
    FixedDelay = 1;
    // FormCreate writes to these controls, so they have to exist before it can run.
    CreateControls();
    OnCreate = Method(this, &TKBForm2::FormCreate);
    OnShow = Method(this, &TKBForm2::FormShow);
}

void TKBForm2::CreateControls() {
    using namespace vcl;
    SetBounds(0, 0, 680, 842);
    Color = clBlack;
    // Pixels in clFuchsia are not painted, which lets the background picture give the window its
    // outline.
    TransparentColor = true;
    TransparentColorValue = clFuchsia;

    back = new TImage(this);
    back->SetBounds(0, 0, 680, 842);
    back->OnMouseDown = Method(this, &TKBForm2::backMouseDown);

    // All these buttons share one pair of hover handlers; ShowHover finds out from the sender
    // which picture to change.
    auto hoverButton = [this](int x, int y, int w, int h) {
        THoverImage* b = new THoverImage(this);
        b->SetBounds(x, y, w, h);
        b->Transparent = true;
        b->OnMouseEnter = Method(this, &TKBForm2::HoverEnter);
        b->OnMouseLeave = Method(this, &TKBForm2::HoverLeave);
        return b;
    };
    Image133 = hoverButton(64, 4, 19, 19);
    Image133->OnClick = Method(this, &TKBForm2::Image133Click);
    Image125 = hoverButton(561, 4, 19, 19);
    Image125->OnClick = Method(this, &TKBForm2::Image125Click);
    Image122 = hoverButton(594, 4, 19, 19);
    Image122->OnClick = Method(this, &TKBForm2::Image122Click);
    Image123 = hoverButton(31, 40, 223, 59);
    Image123->OnClick = Method(this, &TKBForm2::Image123Click);
    Image126 = hoverButton(593, 77, 24, 24);
    Image126->OnClick = Method(this, &TKBForm2::Image126Click);
    Image147 = hoverButton(634, 77, 24, 24);
    // Every button starts in its plain state: the stem "TOP-ICON-X-" loads "TOP-ICON-X-1.png".
    for (const auto& h : HoverPictures)
        (this->*h.button)->Picture->LoadFromFile(DevicePicture(std::string(h.stem) + "1.png"));

    auto picture = [this](int x, int y, int w, int h) {
        TImage* i = new TImage(this);
        i->SetBounds(x, y, w, h);
        i->Transparent = true;
        return i;
    };
    Image145 = picture(256, 40, 152, 59);

    // The grey flag chooses size, colour and hover together: grey captions are the larger tab and
    // bottom-bar texts that lighten under the pointer, white ones are the small button captions
    // that turn bold.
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
        l->OnMouseEnter = Method(this, grey ? &TKBForm2::LabelEnter : &TKBForm2::BoldEnter);
        l->OnMouseLeave = Method(this, grey ? &TKBForm2::LabelLeave : &TKBForm2::BoldLeave);
        return l;
    };
    Label38 = label(31, 116, 200, 20, "PROFILES", true);
    Label38->OnClick = Method(this, &TKBForm2::Label38Click);
    Label47 = label(240, 116, 200, 20, "MACRO", true);
    Label47->OnClick = Method(this, &TKBForm2::Image133Click);
    // MACRO is the tab already open. Without its hover handlers the pointer cannot recolour the
    // orange that marks it.
    Label47->OnMouseEnter = nullptr;
    Label47->OnMouseLeave = nullptr;
    Label47->Font->Color = Orange;
    Label47->Font->Style = fsBold;
    Label23 = label(449, 116, 200, 20, "SETTINGS", true);
    Label23->OnClick = Method(this, &TKBForm2::Label23Click);

    Image124 = picture(208, 190, 90, 90);
    Image124->OnClick = Method(this, &TKBForm2::Image124Click);
    Edit2 = new TEdit(this);
    Edit2->SetBounds(320, 224, 145, 20);
    Edit2->Color = clBlack;
    Edit2->Font->Color = clWhite;
    Edit2->Font->Style = fsBold;
    Edit2->Font->Height = -16;
    Edit2->OnKeyPress = Method(this, &TKBForm2::Edit2KeyPress);

    // A picture button with its caption below it; both share the caption's
    // bold hover.
    auto command = [&](TImage*& image, TLabel*& caption, int x, int y, int w, int h, int captionWidth) {
        // The parameters are references to the form's own pointers, so this call fills in the
        // members and not copies of them.
        image = picture(x, y, w, h);
        image->OnMouseEnter = Method(this, &TKBForm2::BoldEnter);
        image->OnMouseLeave = Method(this, &TKBForm2::BoldLeave);
        // Centres the caption under the picture even when it is the wider of the two: for
        // Image118, x is 78 + (50 - 120) / 2 = 43 and y is 189 + 50 + 2 = 241.
        caption = label(x + (w - captionWidth) / 2, y + h + 2, captionWidth, 18, "", false);
    };
    command(Image118, Label15, 78, 189, 50, 50, 120);
    // Start and Stop stand on the same spot, so just one pair may be visible at a time; the editor
    // begins with Start.
    command(Image119, Label16, 78, 189, 50, 50, 120);
    Image119->Visible = false;
    Label16->Visible = false;
    // The Pause option under the name box, where its longer caption has two
    // lines' room.
    Image120 = picture(306, 252, 24, 24);
    Image120->OnMouseEnter = Method(this, &TKBForm2::BoldEnter);
    Image120->OnMouseLeave = Method(this, &TKBForm2::BoldLeave);
    Label3 = label(332, 252, 163, 32, "", false);
    Label3->Alignment = taLeftJustify;
    Label3->WordWrap = true;
    Label3->ShowHint = true;
    // IMPORT and EXPORT stand one above the other with the mode buttons just
    // below at y 285: the icons shrink to 32 px and the captions go beside
    // them, so neither reaches into the mode buttons.
    command(Image117, Label13, 498, 188, 32, 32, 100);
    command(Image116, Label14, 498, 248, 32, 32, 100);
    // Replaces the place below the picture that command() gave the captions: IMPORT's picture at
    // 498, 188 puts its caption at 534, 195, which leaves 4 px after the 32 px icon.
    for (auto [image, caption] : {std::pair{Image117, Label13}, std::pair{Image116, Label14}}) {
        image->Stretch = true;
        caption->SetBounds(image->Left + 36, image->Top + 7, 100, 18);
        caption->Alignment = taLeftJustify;
    }
    Image117->OnClick = Method(this, &TKBForm2::Image117Click);
    Label13->OnClick = Method(this, &TKBForm2::Image117Click);
    Image116->OnClick = Method(this, &TKBForm2::Image116Click);
    Label14->OnClick = Method(this, &TKBForm2::Image116Click);
    // The mode buttons stand a little higher, so that their long captions
    // take two lines, each as wide as its column, above the list.
    command(Image13, Label10, 79, 285, 165, 56, 176);
    command(Image11, Label9, 255, 285, 165, 56, 176);
    command(Image12, Label8, 432, 285, 165, 56, 176);
    for (TLabel* l : {Label10, Label9, Label8}) {
        l->Font->Height = -10;
        // The captions begin at 285 + 56 + 2 = 343, so 25 px of height end them at 368, exactly
        // where the list begins.
        l->Height = 25;
        l->WordWrap = true;
    }

    // Addresses of the member pointers, so that the loop can fill them. The order is that of
    // EditorTexts.AddIconHints, which OpenMacroSlot hands out by index.
    TImage** addIcons[6] = {&Image16, &Image17, &Image18, &Image19, &Image110, &Image112};
    const int addTops[6] = {371, 436, 501, 568, 634, 699};
    for (int i = 0; i < 6; ++i) {
        *addIcons[i] = picture(87, addTops[i], 50, 50);
        (*addIcons[i])->DragMode = dmAutomatic;
        (*addIcons[i])->ShowHint = true;
        (*addIcons[i])->OnDragOver = Method(this, &TKBForm2::AddIconDragOver);
    }

    ListBox1 = new TSliderListBox(this);
    ListBox1->SetBounds(180, 368, 398, 354);
    ListBox1->Style = lbOwnerDrawFixed;
    // Six whole rows fit into the list: 6 * 58 = 348 of its 354 px.
    ListBox1->ItemHeight = 58;
    ListBox1->Color = clBlack;
    ListBox1->Font->Name = "Tahoma";
    ListBox1->Font->Height = -12;
    ListBox1->Font->Color = clWhite;
    ListBox1->DragMode = dmAutomatic;
    ListBox1->OnDrawItem = Method(this, &TKBForm2::ListBox1DrawItem);
    ListBox1->OnStartDrag = Method(this, &TKBForm2::ListBox1StartDrag);
    ListBox1->OnEndDrag = Method(this, &TKBForm2::ListBox1EndDrag);
    ListBox1->OnDragOver = Method(this, &TKBForm2::ListBox1DragOver);
    ListBox1->OnDragDrop = Method(this, &TKBForm2::ListBox1DragDrop);
    ListBox1->OnDblClick = Method(this, &TKBForm2::ListBox1DblClick);
    ListBox1->OnMouseWheelUp = Method(this, &TKBForm2::ListBox1MouseWheelUp);
    ListBox1->OnMouseWheelDown = Method(this, &TKBForm2::ListBox1MouseWheelDown);

    // The arrows leave y 388 to 700 free between them for the scroll bar, which OpenMacroSlot
    // makes on the first opening.
    Image132 = picture(579, 368, 22, 20);
    Image132->OnMouseDown = Method(this, &TKBForm2::Image132MouseDown);
    Image132->OnMouseUp = Method(this, &TKBForm2::ArrowMouseUp);
    Image142 = picture(579, 700, 22, 20);
    Image142->OnMouseDown = Method(this, &TKBForm2::Image142MouseDown);
    Image142->OnMouseUp = Method(this, &TKBForm2::ArrowMouseUp);

    // UNDO, DELETE and DELETE ALL a little smaller, their captions above the
    // bottom bar's SAVE and CANCEL.
    command(Image135, Label7, 309, 736, 36, 36, 80);
    command(Image114, Label2, 394, 736, 36, 36, 80);
    command(Image115, Label12, 478, 736, 36, 36, 88);
    for (TImage* small : {Image135, Image114, Image115}) small->Stretch = true;
    Image135->Visible = false;
    Label7->Visible = false;
    // Picture and caption share one handler, here and for the two DELETE commands, so a click on
    // either does the same.
    Image135->OnClick = Method(this, &TKBForm2::Label7Click);
    Label7->OnClick = Method(this, &TKBForm2::Label7Click);
    Image114->OnClick = Method(this, &TKBForm2::Image114Click);
    Label2->OnClick = Method(this, &TKBForm2::Image114Click);
    Image115->OnClick = Method(this, &TKBForm2::Image115Click);
    Label12->OnClick = Method(this, &TKBForm2::Image115Click);

    Label17 = label(31, 795, 200, 19, "CLEAN", true);
    Label17->OnClick = Method(this, &TKBForm2::Label17Click);
    Label1 = label(240, 795, 200, 19, "SAVE", true);
    Label1->OnClick = Method(this, &TKBForm2::Label1Click);
    Label22 = label(449, 795, 200, 19, "CANCEL", true);
    // CANCEL is the back action itself, so it too asks before changes are dropped.
    Label22->OnClick = Method(this, &TKBForm2::Image133Click);
    Label6 = label(600, 770, 60, 18, "1", false);
    Label6->Visible = false;

    Panel1 = new TPanel(this);
    Panel1->SetBounds(234, 476, 315, 100);
    Panel1->Visible = false;
    Image113 = new TImage(this);
    // With Panel1 as parent, the bounds count from the panel's corner and the control appears and
    // disappears with the panel. The same holds for the other controls given this parent below.
    Image113->Parent = Panel1;
    Image113->SetBounds(0, 0, 315, 100);
    Label5 = label(10, 8, 295, 20, "", false);
    Label5->Parent = Panel1;
    Edit1 = new TEdit(this);
    Edit1->Parent = Panel1;
    Edit1->SetBounds(20, 44, 120, 24);
    Edit1->Text = "1";
    Edit1->OnKeyPress = Method(this, &TKBForm2::Edit1KeyPress);
    // Edit4 lies exactly over Edit1, so the delay entry and the X and Y pair must not be visible
    // together.
    Edit4 = new TEdit(this);
    Edit4->Parent = Panel1;
    Edit4->SetBounds(20, 44, 120, 24);
    Edit4->Visible = false;
    Edit5 = new TEdit(this);
    Edit5->Parent = Panel1;
    Edit5->SetBounds(160, 44, 120, 24);
    Edit5->Visible = false;
    Image121 = new TImage(this);
    Image121->Parent = Panel1;
    Image121->SetBounds(200, 30, 50, 50);
    Image121->OnClick = Method(this, &TKBForm2::Image121Click);
    Label4 = label(250, 45, 60, 18, "", false);
    Label4->Parent = Panel1;
    Label4->OnClick = Method(this, &TKBForm2::Image121Click);

    // The timers stay off until an action arms them. If Timer2 ran from here on, it would load a
    // slot before one had been opened.
    Timer1 = new TTimer(this);
    Timer1->Enabled = false;
    Timer1->Interval = 300;
    Timer1->OnTimer = Method(this, &TKBForm2::Timer1Timer);
    Timer2 = new TTimer(this);
    Timer2->Enabled = false;
    Timer2->Interval = 100;
    Timer2->OnTimer = Method(this, &TKBForm2::Timer2Timer);
    Timer3 = new TTimer(this);
    Timer3->Enabled = false;
    Timer3->Interval = 500;
    Timer3->OnTimer = Method(this, &TKBForm2::Timer3Timer);
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->Filter = "Ini File(*.ini)|*.ini";
    SaveDialog1 = new TSaveDialog(this);
    SaveDialog1->Filter = "Ini File(*.ini)|*.ini";
    SaveDialog1->FileName = "default.ini";
    SaveDialog1->DefaultExt = "*.ini";
    // The recording and option buttons (Image118, Image119, Image120, Image13, Image11 and
    // Image12) have been given no click handler up to this point.
    BindRecordControls();
}

void TKBForm2::FormCreate(vcl::TObject*) {
    using namespace vcl;
    DoubleBuffered = true;
    Width = 680;
    Height = 842;
    back->Picture->LoadFromFile(DevicePicture("background3.png"));
    Image123->Picture->LoadFromFile(DevicePicture("KAVRO-WEB-1.png"));
    // The last argument of each ReadString is the text used when the language file lacks the key.
    // Captions that depend on a mode or option, such as Label10 and Label3, are set when a slot is
    // opened.
    platform::IniFile& texts = shell::LanguageIni();
    Label1->Caption = texts.ReadString("SD", "1", "SAVE");
    Label13->Caption = texts.ReadString("ButtonHint", "Import", "IMPORT");
    Label14->Caption = texts.ReadString("ButtonHint", "Export", "EXPORT");
    Label2->Caption = texts.ReadString("ButtonHint", "Delete", "DELETE");
    Label12->Caption = texts.ReadString("ButtonHint", "DeleteAll", "DELETE ALL");
    Label15->Caption = texts.ReadString("ButtonHint", "Start", "Start Recording");
    Label16->Caption = texts.ReadString("ButtonHint", "Stop", "Stop Recording");
    Label4->Caption = texts.ReadString("ButtonHint", "Done", "APPLY");
    Label7->Caption = texts.ReadString("ButtonHint", "undo", "UNDO");
    Image133->Picture->LoadFromFile(DevicePicture("TOP-ICON-back-1.png"));
    // The program's own cursor (the main window loads it at start).
    Cursor = 4;
    Panel1->Cursor = 4;
    ListBox1->Cursor = 4;

    // The page's own buttons.
    const std::pair<TImage*, const char*> buttons[] = {
        {Image118, "MacroRecord.png"},    {Image119, "MacroStop.png"},    {Image117, "MacroImport.png"},
        {Image116, "MacroExport.png"},    {Image135, "MacroUndo.png"},    {Image114, "MacroDelete.png"},
        {Image115, "MacroDeleteAll.png"}, {Image121, "MacroApply.png"},   {Image132, "MacroListUp.png"},
        {Image142, "MacroListDown.png"},  {Image11, "timedelay.bmp"},
    };
    for (const auto& [image, file] : buttons) image->Picture->LoadFromFile(DevicePicture(file));
}

// Runs at every Show, so the page code is also put back when Image124Click brings the editor back
// from the icon picker.
void TKBForm2::FormShow(vcl::TObject*) {
    if (HomePage) HomePage->CurrentPage = PageCode;
}

vcl::TForm* TKBForm2::Owner() const {
    // Any DeviceKind other than 1 counts as the flash keyboard. The casts give both branches the
    // one type the conditional operator needs.
    return DeviceKind == 1 ? static_cast<vcl::TForm*>(HoltekKeyPage) : static_cast<vcl::TForm*>(FlashKeyPage);
}

// MacroSlot and DeviceKind must be set before the call. The rows are not cleared here: leaving has
// emptied the list, and Timer2 empties it again before it reads a stored macro.
void TKBForm2::OpenMacroSlot() {
    using namespace vcl;
    RegisterRawInput();
    PauseKeyStops = true;

    const std::pair<TImage*, const char*> addIcons[] = {{Image16, "Delay.bmp"}, {Image17, "Mdown.bmp"},
                                                        {Image18, "Mup.bmp"},   {Image19, "Kdown.bmp"},
                                                        {Image110, "Kup.bmp"},  {Image112, "XY.bmp"}};
    for (const auto& [image, file] : addIcons) image->Picture->LoadFromFile(DevicePicture(file));
    RunMode = 0;
    TimeMode = 1;
    FixedDelayEditing = false;

    const platform::IniFile functionFile(platform::ExeDir() + "ICON" + shell::LanguageId + ".ini");
    // Has to come before the hints, the option captions and the empty-slot name below, which all
    // take their text from EditorTexts.
    EditorTexts = kb::LoadKeyboardEditorTexts(functionFile);
    TImage* const hinted[6] = {Image16, Image17, Image18, Image19, Image110, Image112};
    for (int i = 0; i < 6; ++i) hinted[i]->Hint = EditorTexts.AddIconHints[static_cast<size_t>(i)];
    Image113->Picture->LoadFromFile(DevicePicture("Time.jpg"));

    ShowRunMode();
    ShowTimeMode();
    Label15->Visible = true;
    Label3->Caption = EditorTexts.PauseKeyTexts[0];
    Label3->Hint = EditorTexts.PauseKeyTexts[2];
    Image120->Picture->LoadFromFile(DevicePicture("pau.bmp"));

    Image124->Picture->Assign(static_cast<const TPicture*>(nullptr));
    // Filling the name box further down does not raise this again, because Edit2KeyPress reacts to
    // key presses and not to text set by code.
    Modified = 0;

    // Made on the first opening and kept for later ones, which only reset its range.
    if (!ListScrollBar) {
        ListScrollBar = new TBitmapSlider(this);
        ListScrollBar->SetGeometry(579, 389, 22, 311, 579, 389, 20, 50, true, clFuchsia, true);
        ListScrollBar->LoadTrackBitmap(DevicePicture("scrollbar2.bmp"));
        ListScrollBar->LoadThumbBitmap(DevicePicture("thumb.bmp"));
        ListScrollBar->OnChange = Method(this, &TKBForm2::SliderChanged);
    }
    ListScrollBar->SetRange(0, 1, true);

    // Source, points flag, picture and caption change together: source 0 is the one that records
    // the keyboard and the mouse with points.
    RecordSource = 0;
    RecordPoints = true;
    Image13->Picture->LoadFromFile(DevicePicture("km1.bmp"));
    Label10->Caption = EditorTexts.RecordSourceTexts[0];
    Edit2->MaxLength = 11;

    std::string name;
    // Stays -1 when the owner page does not exist or the slot is outside its table; the slot is
    // then treated as empty and shows its own tile.
    int icon = -1;
    if (DeviceKind == 1) {
        if (HoltekKeyPage && MacroSlot >= 0 && MacroSlot < keyboard::holtek::MacroTableSize) {
            name = HoltekKeyPage->Macros[MacroSlot].Name;
            icon = HoltekKeyPage->Macros[MacroSlot].Icon;
        }
    } else if (FlashKeyPage && MacroSlot >= 0 && MacroSlot < kb::MacroTableSize) {
        name = FlashKeyPage->Macros[static_cast<size_t>(MacroSlot)].Name;
        icon = FlashKeyPage->Macros[static_cast<size_t>(MacroSlot)].Icon;
    }
    // Stopped first, so that a load armed earlier cannot run for a slot without a name. The name
    // alone decides whether the keyboard is read: an empty one means there is nothing to load.
    Timer2->Enabled = false;
    if (!name.empty()) {
        Edit2->Text = ShownName(name);
        Timer2->Enabled = true;
    } else {
        // Slots count from 0 but are shown from 1, so slot 4 reads "5" followed by EmptyName.
        // NameEmptyMacro later recognises an unnamed slot by that text.
        Edit2->Text = std::to_string(MacroSlot + 1) + EditorTexts.EmptyName;
    }
    // Icons 1..100 are the home page's tiles, 101..200 the picker's list;
    // anything else (none, or a byte no picker gives) is the slot's tile.
    IconNumber = icon >= 1 && icon <= 200 ? icon : MacroSlot + 1;
    DrawIcon(IconNumber);
}

// Draws into the bitmap behind Image124. Numbers up to 100 index the home page's images directly,
// and higher ones index the picker's after 100 is taken off, so 101 draws its image 1. When the
// page holding the images does not exist, the square stays black.
void TKBForm2::DrawIcon(int iconNumber) {
    using namespace vcl;
    TBitmap* b = Image124->Picture->Bitmap();
    b->SetSize(90, 90);
    b->Canvas->Brush->Color = clBlack;
    // The bitmap is reused from icon to icon, so the last one is painted over before the next is
    // drawn.
    b->Canvas->FillRect(TRect(0, 0, 90, 90));
    if (iconNumber <= 100) {
        if (HomePage) HomePage->LargeIcons->Draw(b->Canvas, 0, 0, iconNumber);
    } else if (KeyboardIconPicker) {
        KeyboardIconPicker->LargeIcons->Draw(b->Canvas, 0, 0, iconNumber - 100);
    }
    Image124->Invalidate();
}

// ---- leaving ----

// The back action runs once at a time: while its question or the SAVE it
// starts is open, a further back action (the fourth button, a holtek
// profile report) asks nothing, and the slot's load, when still to come,
// waits for the answer. An answer that comes after the editor was left
// meanwhile (a device change took the pages away) keeps nothing.
void TKBForm2::Image133Click(vcl::TObject*) {
    if (leaving_) return;
    // Sets leaving_ back on every way out of this method, also when leaving is refused or the
    // editor is kept; otherwise no later back action would run.
    const QScopedValueRollback<bool> leaving(leaving_, true);
    if (RefusedWhileRecording()) return;
    if (Modified == 1) {
        const bool loadPending = Timer2->Enabled;
        // The message box keeps handling messages, so a running Timer2 could fire and refill the
        // list beneath the open question.
        Timer2->Enabled = false;
        // ReturnToOwner raises the counter, so a different value after the question means that the
        // editor was left while it was open, even if it has been opened again since.
        const unsigned visit = leaveCount_;
        const int answer = vcl::MessageBox(this, "Save and  exit?", "Warning", vcl::MB_YESNO);
        if (visit != leaveCount_ || !Visible) return;
        // Restored before the answer is used, so that SAVE finds the load still pending if it was.
        // On the way out without saving, ReturnToOwner stops it for good.
        Timer2->Enabled = loadPending;
        if (answer == vcl::IDYES) {
            // SAVE returns to the owner page itself, or keeps the editor
            // when the keyboard did not take the macro.
            Label1Click(this);
            return;
        }
    }
    // Reached with nothing changed or after the answer No; in the second case the changes are
    // dropped.
    LeaveToOwner();
}

// ReturnToOwner comes last because it hides the editor and shows the owner, which should happen
// only once panel, undo and list are reset.
void TKBForm2::LeaveToOwner() {
    CloseAddPanel();
    ClearUndo();
    ClearListQuietly();
    ReturnToOwner();
}

void TKBForm2::ClearListQuietly() {
    // Raised just for this one call, so that the user's own DELETE ALL afterwards counts as a
    // change again.
    clearingForLeave_ = true;
    Image115Click(this);  // DELETE ALL
    clearingForLeave_ = false;
}

std::string TKBForm2::DefaultMacroName() const {
    // Slot 4 gives the prefix followed by "--5".
    return EditorTexts.NamePrefix + "--" + std::to_string(MacroSlot + 1);
}

void TKBForm2::NameEmptyMacro() {
    const std::string& empty = EditorTexts.EmptyName;
    // The test for an empty EmptyName is needed because find with an empty string succeeds at
    // position 0, and every name the user typed would be replaced. A search within the text is
    // used because the slot's number stands before EmptyName.
    if (!empty.empty() && Edit2->GetText().find(empty) != std::string::npos) Edit2->Text = DefaultMacroName();
}

// Sets each state outright instead of toggling it, so it can also run when no panel is open, as it
// does on every leaving without SAVE.
void TKBForm2::CloseAddPanel() {
    Panel1->Visible = false;
    CaptureMode = 0;
    ReplaceSelected = false;
    FixedDelayEditing = false;
    Timer1->Enabled = false;
    ListBox1->Visible = true;
    Image118->Enabled = true;
}

void TKBForm2::ReturnToOwner() {
    // Tells an Image133Click still waiting for its answer that this visit is over.
    ++leaveCount_;
    // A load still pending would fill the next slot's list.
    Timer2->Enabled = false;
    if (vcl::TForm* owner = Owner()) {
        // The owner takes over the editor's position before it is shown, so it appears where the
        // user last dragged the window.
        owner->Top = Top;
        owner->Left = Left;
        Hide();
        owner->Show();
    } else {
        Hide();
    }
}

// The owner's handler runs also when leaving was refused; the editor then
// stays on top, with the switch made beneath it.
void TKBForm2::Label38Click(vcl::TObject* Sender) {
    Image133Click(Sender);
    if (DeviceKind == 1) {
        if (HoltekKeyPage) HoltekKeyPage->BackClick(Sender);
    } else if (FlashKeyPage) {
        FlashKeyPage->BackClick(Sender);
    }
    // Image133Click returns no result; an editor still visible afterwards is the sign that leaving
    // was refused.
    if (Visible) BringToFront();
}

// Follows the same order as Label38Click: the back action first, so that the owner page is
// normally on show when its own tab handler runs.
void TKBForm2::Label23Click(vcl::TObject* Sender) {
    Image133Click(Sender);
    if (DeviceKind == 1) {
        if (HoltekKeyPage) HoltekKeyPage->SettingsTabClick(Sender);
    } else if (FlashKeyPage) {
        FlashKeyPage->SettingsTabClick(Sender);
    }
    if (Visible) BringToFront();
}

// ---- icon and name ----

void TKBForm2::Image124Click(vcl::TObject*) {
    // Checked before Hide, since without the picker nothing would bring the editor back.
    if (!KeyboardIconPicker) return;
    Hide();
    KeyboardIconPicker->Left = Left;
    KeyboardIconPicker->Top = Top;
    const vcl::TModalResult result = KeyboardIconPicker->ShowModal();
    // A device change hid the picker and left the program in the
    // notification area with the home page as its page: the editor stays
    // hidden too.
    if (HomePage && HomePage->CurrentPage == 7) return;
    if (result == vcl::mrOk && !KeyboardIconPicker->EmptySlotChosen) {
        // The picker's numbers are stored 100 higher to keep them apart from the home page's
        // tiles: slot 7 becomes 107, and DrawIcon takes the 100 off again.
        IconNumber = KeyboardIconPicker->SelectedSlot + 100;
        DrawIcon(IconNumber);
        Modified = 1;
    }
    // The picker may have been dragged, so the editor reappears in its place, also when no icon
    // was chosen.
    Left = KeyboardIconPicker->Left;
    Top = KeyboardIconPicker->Top;
    Show();
}

void TKBForm2::Edit2KeyPress(vcl::TObject*, char32_t& Key) {
    // Key 8 is Backspace, which must pass or typed text could not be erased. Setting Key to 0
    // makes the box ignore the key press.
    const bool kept = (Key >= 'A' && Key <= 'Z') || (Key >= 'a' && Key <= 'z') || (Key >= '0' && Key <= '9') ||
                      Key == 8 || Key == ' ';
    if (!kept) Key = 0;
    Modified = 1;
}

// ---- window ----

void TKBForm2::backMouseDown(vcl::TObject*, vcl::TMouseButton Button, vcl::TShiftState, int, int) {
    if (Button != vcl::mbLeft) return;
    BeginMove();
    vcl::Application->ProcessMessages();
}

void TKBForm2::Image122Click(vcl::TObject*) { vcl::Application->HideToTray(this); }

void TKBForm2::Image125Click(vcl::TObject*) { vcl::Application->Minimize(); }
void TKBForm2::Image123Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress1); }
void TKBForm2::Image126Click(vcl::TObject*) { shell::OpenWebAddress(shell::WebAddress2); }

// The system's Close (Alt+F4, the window menu) does nothing on this page.
// Raw input: Unit10Record.cpp.
void TKBForm2::WndProc(vcl::TMessage& message) {
    if (message.Msg == vcl::WM_SYSCOMMAND && message.WParam == vcl::SC_CLOSE) return;
    // A null record means that there is no input to handle. The message still goes on to
    // TForm::WndProc, because Windows expects WM_INPUT to reach the default handling for its
    // cleanup.
    if (message.Msg == vcl::WM_INPUT)
        if (const input::RawInputRecord* record = input::GetRawInputData(message.LParam)) HandleRawInput(*record);
    TForm::WndProc(message);
}

// ---- hover ----

void TKBForm2::ShowHover(vcl::TObject* Sender, bool lit) {
    for (const auto& h : HoverPictures)
        if (Sender == this->*h.button)
            (this->*h.button)->Picture->LoadFromFile(DevicePicture(std::string(h.stem) + (lit ? "2" : "1") + ".png"));
}

void TKBForm2::HoverEnter(vcl::TObject* Sender) { ShowHover(Sender, true); }
void TKBForm2::HoverLeave(vcl::TObject* Sender) { ShowHover(Sender, false); }

void TKBForm2::LabelEnter(vcl::TObject* Sender) { pages::LightGreyCaption(Sender, true); }
void TKBForm2::LabelLeave(vcl::TObject* Sender) { pages::LightGreyCaption(Sender, false); }

namespace {
// A picture button's caption: the label its hover makes bold.
vcl::TLabel* CaptionOf(TKBForm2* f, vcl::TObject* sender) {
    // Built anew at each call, because the controls belong to the form that is passed in.
    const std::pair<vcl::TImage*, vcl::TLabel*> pairs[] = {
        {f->Image117, f->Label13}, {f->Image116, f->Label14}, {f->Image13, f->Label10}, {f->Image11, f->Label9},
        {f->Image12, f->Label8},   {f->Image120, f->Label3},  {f->Image118, f->Label15}, {f->Image119, f->Label16},
        {f->Image115, f->Label12}, {f->Image114, f->Label2},  {f->Image135, f->Label7}};
    for (const auto& [image, caption] : pairs)
        if (sender == image) return caption;
    // The sender may be the caption itself, which is then returned. Anything else that is not a
    // label gives null, which is why both callers test the result.
    return dynamic_cast<vcl::TLabel*>(sender);
}
}  // namespace

void TKBForm2::BoldEnter(vcl::TObject* Sender) {
    if (vcl::TLabel* l = CaptionOf(this, Sender)) l->Font->Style = vcl::fsBold;
}

void TKBForm2::BoldLeave(vcl::TObject* Sender) {
    // Clears every font style and not just bold, so a button caption should not rely on another
    // style of its own.
    if (vcl::TLabel* l = CaptionOf(this, Sender)) l->Font->Style = 0;
}
