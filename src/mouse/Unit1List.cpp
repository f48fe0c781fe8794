// The mouse macro editor's event list: drawing, reordering, DELETE, DELETE
// ALL, UNDO, scrolling and loading the stored macro.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/SliderListBox.h"
#include "device/CommandMouseLink.h"
#include "mouse/Unit1.h"
#include "mouse/buttons/ButtonPage.h"
#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseMacroDevice.h"
#include "pages/MacroEventList.h"
#include "platform/Paths.h"
#include "shared/macro/PointScaling.h"
#include "shell/app/BusyIndicator.h"
#include "shell/app/HomePage.h"

namespace {

// Grey fills the check-down rows and frames the ordinary ones; yellow marks delays, red marks
// points, and orange fills the selected row.
constexpr vcl::TColor Grey = vcl::RGB(128, 128, 128);
constexpr vcl::TColor Yellow = vcl::RGB(255, 255, 0);
constexpr vcl::TColor Red = vcl::RGB(255, 0, 0);
constexpr vcl::TColor Orange = vcl::RGB(236, 108, 0);

using platform::DevicePicture;

}  // namespace

// The drag, delete, undo and scroll handlers below go through this view, built anew for each call,
// so that they all work on the same list, box, slider and SliderSync flag.
pages::MacroListView TForm1::View() { return {List, ListBox1, ListSlider, SliderSync}; }

void TForm1::ShowRows(int index) { View().ShowRows(index); }

void TForm1::RefreshSlider() { View().FitSlider(); }

void TForm1::ShowRunMode() {
    static const char* const files[3] = {"mode1.bmp", "mode2.bmp", "mode3.bmp"};
    // The clamp keeps the index inside both three-entry tables: a RunModeIndex of 7 shows
    // mode3.bmp, and -1 shows mode1.bmp.
    const int index = std::clamp(RunModeIndex, 0, 2);
    Image113->Picture->LoadFromFile(DevicePicture(files[index]));
    Label19->Caption = Texts.RunModeTexts[static_cast<size_t>(index)];
}

// Mode 2 gets its plain text here. Apply in the input panel adds the delay to the same label
// itself, as in " 250 ms", so a later call of this method takes that suffix off again.
void TForm1::ShowTimeMode() { Label20->Caption = Texts.TimeModeTexts[static_cast<size_t>(std::clamp(TimeMode, 0, 2))]; }

void TForm1::ListBox1DrawItem(vcl::TWinControl*, int Index, vcl::TRect Rect, vcl::TOwnerDrawState State) {
    using namespace vcl;
    // A row number outside List is left undrawn, because List[Index] is read right after.
    if (Index < 0 || Index >= List.Count()) return;
    const macro::EventRow& row = List[Index];
    TCanvas* c = ListBox1->Canvas();
    TColor text = clWhite;
    // The test for an empty text matters: find with an empty string matches at position 0, so each
    // row would turn grey without it.
    if (!Texts.List.CheckDownText.empty() && row.text.find(Texts.List.CheckDownText) != std::string::npos) {
        c->Brush->Color = Grey;
        c->Pen->Color = clBlack;
    } else if (row.kind == macro::RowKind::Delay) {
        text = Yellow;
        c->Brush->Color = clBlack;
        c->Pen->Color = Yellow;
    } else if (row.kind == macro::RowKind::Point) {
        text = Red;
        c->Brush->Color = clBlack;
        c->Pen->Color = Red;
    } else {
        c->Brush->Color = clBlack;
        c->Pen->Color = Grey;
    }
    c->Brush->Clear = false;
    c->Rectangle(Rect.Left + 3, Rect.Top + 3, Rect.Right - 3, Rect.Bottom - 3);
    // The second rectangle keeps the pen, so a selected row still shows its kind by its frame.
    // Only white text turns black on the orange; yellow and red text stay as they are.
    if (State & odSelected) {
        c->Brush->Color = Orange;
        c->Rectangle(Rect.Left + 3, Rect.Top + 3, Rect.Right - 3, Rect.Bottom - 3);
        if (text == clWhite) text = clBlack;
    }
    if (HomePage)
        HomePage->EventIcons->Draw(c, Rect.Left + 4, Rect.Top + (ListBox1->ItemHeight - 50) / 2, pages::MacroRowIcon(row));
    c->Font->Assign(ListBox1->Font);
    c->Font->Color = text;
    // With a clear brush the text is drawn over the row's fill and not in a box of its own; the
    // next line puts the solid brush back.
    c->Brush->Clear = true;
    c->TextOut(Rect.Left + 60, Rect.Top + 18, pages::MacroRowShownText(row));
    c->Brush->Clear = false;
}

// ---- reordering ----

void TForm1::ListBox1StartDrag(vcl::TObject*, vcl::TDragObject*&) { DraggedIndex = ListBox1->ItemIndex; }

void TForm1::ListBox1DragOver(vcl::TObject*, vcl::TObject* Source, int, int, vcl::TDragState, bool& Accept) {
    // Rows move and palette pictures drop only while no recording runs and
    // no capture is pending.
    const bool palette = Source == Image12 || Source == Image13 || Source == Image14 || Source == Image15 ||
                         Source == Image16 || Source == Image17;
    Accept = (Source == ListBox1 || palette) && !Image119->Enabled && CaptureMode == 0;
}

// A palette picture arms a capture (Unit1Panel.cpp); a row moves.
void TForm1::ListBox1DragDrop(vcl::TObject*, vcl::TObject* Source, int X, int Y) {
    if (Source != ListBox1) {
        PaletteDrop(Source, X, Y);
        return;
    }
    // The panel is tested besides DragOver's conditions: a double click on a button release opens
    // it while CaptureMode stays 0 until Timer1 fires, and DragOver still accepts a drop in that
    // time.
    if (Panel1->Visible || Recording) return;
    // Raw bytes, known by a first row of kind Special, keep their order. An empty list counts as
    // Other, so List[0] is not read from it.
    if (macro::RowKind::Special == (List.Empty() ? macro::RowKind::Other : List[0].kind)) return;
    // A drag that started on no row moves nothing.
    if (View().MoveDragged(DraggedIndex, X, Y)) Edited = true;
}

// ---- DELETE, DELETE ALL, UNDO ----

void TForm1::Image114Click(vcl::TObject*) {
    if (Panel1->Visible || CaptureMode != 0) return;
    // DeleteSelected hands back the removed row and its place, which Label3Click needs to put it
    // back. An emptied list sets LastEntryIndex to -1, so that Apply's ++LastEntryIndex starts
    // again at 0.
    if (View().DeleteSelected(undoRow_, UndoIndex)) {
        UndoText = undoRow_.text;
        LastEntryIndex = List.Empty() ? -1 : LastEntryIndex;
        Edited = true;
    }
    mouse::UpdateStreamLength(*this);
    Label6->Caption = std::to_string(StreamLength);
    Label3->Visible = true;
    Image111->Visible = true;
}

// Also serves Timer2Timer as the reset before a load. It does nothing while the input panel shows,
// a capture is pending or a recording runs, so a caller that relies on an empty list must end
// those first. Besides the rows it puts the time mode back to 1.
void TForm1::Image115Click(vcl::TObject*) {
    if (Panel1->Visible || CaptureMode != 0 || Recording) return;
    if (!List.Empty() && !clearingForLeave_) Edited = true;
    List.Clear();
    ShowRows(-1);
    LastEntryIndex = -1;
    TimeMode = 1;
    ShowTimeMode();
    // SliderSync is up while range and value are set, to mark these changes as the program's own
    // and not as scrolling by the user.
    SliderSync = true;
    ListSlider->SetRange(0, 0, true);
    ListSlider->SetValue(0);
    SliderSync = false;
    mouse::UpdateStreamLength(*this);
    Label6->Caption = std::to_string(StreamLength);
    Label3->Visible = false;
    Image111->Visible = false;
}

void TForm1::Label3Click(vcl::TObject*) {
    // UndoText serves as the flag that a deleted row is held; the row itself comes from undoRow_.
    // ClearUndo then drops it, so that a second click can't insert the same row twice.
    if (!UndoText.empty() && View().Undo(undoRow_, UndoIndex)) {
        mouse::UpdateStreamLength(*this);
        Label6->Caption = std::to_string(StreamLength);
        ClearUndo();
    }
    Label3->Visible = false;
    Image111->Visible = false;
}

void TForm1::ClearUndo() {
    UndoText.clear();
    UndoIndex = -1;
    undoRow_ = {};
    Label3->Visible = false;
    Image111->Visible = false;
}

// ---- scrolling ----

void TForm1::ScrollListTo(int top) { View().ScrollTo(top); }

void TForm1::ScrollSliderChange(vcl::TObject*) { View().SliderMoved(); }

// At the first row this asks for row -1; the bounds are left to ScrollTo. Handled keeps the box
// from scrolling a second time by its own wheel handling.
void TForm1::ListBox1MouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    ScrollListTo(ListBox1->TopIndex - 1);
    Handled = true;
}

void TForm1::ListBox1MouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    ScrollListTo(ListBox1->TopIndex + 1);
    Handled = true;
}

// ArrowScrollUp carries the direction from the press to the Timer3 ticks, which repeat the step
// until ArrowMouseUp switches the timer off.
void TForm1::Image129MouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    View().StartArrow(Timer3, ArrowScrollUp, true);
}
void TForm1::Image142MouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    View().StartArrow(Timer3, ArrowScrollUp, false);
}

void TForm1::ArrowMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) { Timer3->Enabled = false; }

void TForm1::Timer3Timer(vcl::TObject*) { View().RepeatArrow(Timer3, ArrowScrollUp); }

// ---- loading the stored macro ----

void TForm1::Timer2Timer(vcl::TObject* Sender) {
    // The timer runs once per opening. The old rows are cleared under clearingForLeave_, so that
    // the emptying does not count as an edit.
    Timer2->Enabled = false;
    clearingForLeave_ = true;
    Image115Click(Sender);
    clearingForLeave_ = false;
    if (!ButtonPage) return;
    // Stays null when the button page has no Transmit; the readers are called all the same.
    device::MouseLink* transport = ButtonPage->Transmit ? &ButtonPage->Transmit->Transport : nullptr;
    qint64 busy = 0;
    // The reader decides whether the busy indicator starts. If it never calls this, busy stays 0
    // and there is nothing to close at the end.
    const auto startBusy = [&busy] { busy = shell::BusyIndicator::Start(); };
    const bool read =
        MemoryImage()
            ? mouse::ReadMemoryImageMacro(*this, Page(), transport, MacroSlot, macro::PrimaryScreenSize(), startBusy)
            : mouse::ReadCommandModelMacro(*this, Page(), transport, MacroSlot, macro::PrimaryScreenSize(), startBusy);
    if (!read) {
        // An editor that shows half a macro would save half a macro.
        MouseDidNotAnswer("The macro was not read.");
        return;
    }
    ShowRows(LastEntryIndex);
    RefreshSlider();
    ShowRunMode();
    Label6->Caption = std::to_string(StreamLength);
    if (busy) shell::BusyIndicator::Close(busy);
}
