// The mouse macro editor's event list: drawing, reordering, DELETE, DELETE
// ALL, UNDO, scrolling and loading the stored macro.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/SliderListBox.h"
#include "device/CommandMouseLink.h"
#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseMacroDevice.h"
#include "mouse/core/MouseModel.h"
#include "mouse/macro/MouseMacroEditor.h"
#include "pages/MacroEventList.h"
#include "pages/contracts/IconLists.h"
#include "platform/Paths.h"
#include "shared/macro/PointScaling.h"
#include "shell/app/BusyIndicator.h"

namespace {

constexpr vcl::TColor Grey = vcl::RGB(128, 128, 128);
constexpr vcl::TColor Yellow = vcl::RGB(255, 255, 0);
constexpr vcl::TColor Red = vcl::RGB(255, 0, 0);
constexpr vcl::TColor Orange = vcl::RGB(236, 108, 0);

using platform::DevicePicture;

}  // namespace

pages::MacroListView TMouseMacroEditor::View() { return {List, EventListBox, ListSlider, SliderSync}; }

void TMouseMacroEditor::ShowRows(int index) { View().ShowRows(index); }

void TMouseMacroEditor::RefreshSlider() { View().FitSlider(); }

void TMouseMacroEditor::ShowRunMode() {
    static const char* const files[3] = {"mode1.bmp", "mode2.bmp", "mode3.bmp"};
    const int index = std::clamp(RunModeIndex, 0, 2);
    RunModeButton->Picture->LoadFromFile(DevicePicture(files[index]));
    RunModeCaption->Caption = Texts.RunModeTexts[static_cast<size_t>(index)];
}

void TMouseMacroEditor::ShowTimeMode() {
    TimeModeCaption->Caption = Texts.TimeModeTexts[static_cast<size_t>(std::clamp(TimeMode, 0, 2))];
}

void TMouseMacroEditor::EventListBoxDrawItem(vcl::TWinControl*, int Index, vcl::TRect Rect,
                                             vcl::TOwnerDrawState State) {
    using namespace vcl;
    if (Index < 0 || Index >= List.Count()) return;
    const macro::EventRow& row = List[Index];
    TCanvas* c = EventListBox->Canvas();
    TColor text = clWhite;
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
    if (State & odSelected) {
        c->Brush->Color = Orange;
        c->Rectangle(Rect.Left + 3, Rect.Top + 3, Rect.Right - 3, Rect.Bottom - 3);
        if (text == clWhite) text = clBlack;
    }
    if (shell::Icons())
        shell::Icons()->EventIconList()->Draw(c, Rect.Left + 4, Rect.Top + (EventListBox->ItemHeight - 50) / 2,
                                   pages::MacroRowIcon(row));
    c->Font->Assign(EventListBox->Font);
    c->Font->Color = text;
    c->Brush->Clear = true;
    c->TextOut(Rect.Left + 60, Rect.Top + 18, pages::MacroRowShownText(row));
    c->Brush->Clear = false;
}

// ---- reordering ----

void TMouseMacroEditor::EventListBoxStartDrag(vcl::TObject*, vcl::TDragObject*&) {
    DraggedIndex = EventListBox->ItemIndex;
}

void TMouseMacroEditor::EventListBoxDragOver(vcl::TObject*, vcl::TObject* Source, int, int, vcl::TDragState,
                                             bool& Accept) {
    // Rows move and palette pictures drop only while no recording runs and
    // no capture is pending.
    const bool palette = Source == DelayPaletteItem || Source == ButtonPressPaletteItem ||
                         Source == ButtonReleasePaletteItem || Source == KeyPressPaletteItem ||
                         Source == KeyReleasePaletteItem || Source == WheelPaletteItem;
    Accept = (Source == EventListBox || palette) && !StopRecordButton->Enabled && CaptureMode == 0;
}

// A palette picture arms a capture (MouseMacroEditorPalette.cpp); a row moves.
void TMouseMacroEditor::EventListBoxDragDrop(vcl::TObject*, vcl::TObject* Source, int X, int Y) {
    if (Source != EventListBox) {
        PaletteDrop(Source, X, Y);
        return;
    }
    if (InputPanelOpen() || Recording) return;
    if (macro::RowKind::Special == (List.Empty() ? macro::RowKind::Other : List[0].kind)) return;
    // A drag that started on no row moves nothing.
    if (View().MoveDragged(DraggedIndex, X, Y)) Edited = true;
}

// ---- DELETE, DELETE ALL, UNDO ----

void TMouseMacroEditor::DeleteClick(vcl::TObject*) {
    if (InputPanelOpen() || CaptureMode != 0) return;
    if (View().DeleteSelected(undoRow_, UndoIndex)) {
        UndoText = undoRow_.text;
        LastEntryIndex = List.Empty() ? -1 : LastEntryIndex;
        Edited = true;
    }
    mouse::UpdateStreamLength(*this);
    StreamLengthText->Caption = std::to_string(StreamLength);
    UndoCaption->Visible = true;
    UndoButton->Visible = true;
}

void TMouseMacroEditor::DeleteAllClick(vcl::TObject*) {
    if (InputPanelOpen() || CaptureMode != 0 || Recording) return;
    if (!List.Empty() && !clearingForLeave_) Edited = true;
    List.Clear();
    ShowRows(-1);
    LastEntryIndex = -1;
    TimeMode = 1;
    ShowTimeMode();
    SliderSync = true;
    ListSlider->SetRange(0, 0, true);
    ListSlider->SetValue(0);
    SliderSync = false;
    mouse::UpdateStreamLength(*this);
    StreamLengthText->Caption = std::to_string(StreamLength);
    UndoCaption->Visible = false;
    UndoButton->Visible = false;
}

void TMouseMacroEditor::UndoClick(vcl::TObject*) {
    if (!UndoText.empty() && View().Undo(undoRow_, UndoIndex)) {
        mouse::UpdateStreamLength(*this);
        StreamLengthText->Caption = std::to_string(StreamLength);
        ClearUndo();
    }
    UndoCaption->Visible = false;
    UndoButton->Visible = false;
}

void TMouseMacroEditor::ClearUndo() {
    UndoText.clear();
    UndoIndex = -1;
    undoRow_ = {};
    UndoCaption->Visible = false;
    UndoButton->Visible = false;
}

// ---- scrolling ----

void TMouseMacroEditor::ScrollListTo(int top) { View().ScrollTo(top); }

void TMouseMacroEditor::ScrollSliderChange(vcl::TObject*) { View().SliderMoved(); }

void TMouseMacroEditor::EventListBoxMouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    ScrollListTo(EventListBox->TopIndex - 1);
    Handled = true;
}

void TMouseMacroEditor::EventListBoxMouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    ScrollListTo(EventListBox->TopIndex + 1);
    Handled = true;
}

void TMouseMacroEditor::ListUpArrowMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    View().StartArrow(ListArrowTimer, ArrowScrollUp, true);
}
void TMouseMacroEditor::ListDownArrowMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    View().StartArrow(ListArrowTimer, ArrowScrollUp, false);
}

void TMouseMacroEditor::ArrowMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    ListArrowTimer->Enabled = false;
}

void TMouseMacroEditor::ListArrowTick(vcl::TObject*) { View().RepeatArrow(ListArrowTimer, ArrowScrollUp); }

// ---- loading the stored macro ----

void TMouseMacroEditor::MacroLoadTick(vcl::TObject* Sender) {
    MacroLoadTimer->Enabled = false;
    clearingForLeave_ = true;
    DeleteAllClick(Sender);
    clearingForLeave_ = false;
    if (!Model()) return;
    qint64 busy = 0;
    const auto startBusy = [&busy] { busy = shell::BusyIndicator::Start(); };
    if (!mouse::ReadStoredMacro(*this, Page(), macro::PrimaryScreenSize(), startBusy)) {
        // An editor that shows half a macro would save half a macro.
        MouseDidNotAnswer("The macro was not read.");
        return;
    }
    ShowRows(LastEntryIndex);
    RefreshSlider();
    ShowRunMode();
    StreamLengthText->Caption = std::to_string(StreamLength);
    if (busy) shell::BusyIndicator::Close(busy);
}
