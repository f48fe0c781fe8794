// The mouse macro editor's event list: drawing, reordering, DELETE, DELETE
// ALL, UNDO, scrolling and loading the stored macro.
#include <algorithm>

#include "controls/BitmapSlider.h"
#include "controls/SliderListBox.h"
#include "mouse/core/MouseMacroCodec.h"
#include "mouse/core/MouseMacroDevice.h"
#include "mouse/core/MouseModel.h"
#include "mouse/macro/MouseMacroEditor.h"
#include "pages/DeviceFailure.h"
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

// Built anew at each call from the open edit's rows and the two controls. It reaches Edit()
// without a test, as do ShowRows, RefreshSlider and ScrollListTo, so the handlers below check
// HasEdit before they come here.
pages::MacroListView TMouseMacroEditor::View() { return {Edit().List, EventListBox, ListSlider, Edit().SliderSync}; }

void TMouseMacroEditor::ShowRows(int index) { View().ShowRows(index); }

void TMouseMacroEditor::RefreshSlider() { View().FitSlider(); }

void TMouseMacroEditor::ShowRunMode() {
    static const char* const files[3] = {"mode1.bmp", "mode2.bmp", "mode3.bmp"};
    // The clamp keeps the index inside the three pictures and texts: a stored -1 shows the first,
    // a 5 the third. Only what is shown is limited; RunModeIndex itself keeps its value.
    const int index = std::clamp(Edit().RunModeIndex, 0, 2);
    RunModeButton->Picture->LoadFromFile(DevicePicture(files[index]));
    RunModeCaption->Caption = Texts.RunModeTexts[static_cast<size_t>(index)];
}

void TMouseMacroEditor::ShowTimeMode() {
    TimeModeCaption->Caption = Texts.TimeModeTexts[static_cast<size_t>(std::clamp(Edit().TimeMode, 0, 2))];
}

void TMouseMacroEditor::EventListBoxDrawItem(vcl::TWinControl*, int Index, vcl::TRect Rect,
                                             vcl::TOwnerDrawState State) {
    using namespace vcl;
    // A draw request without an edit, or for an index outside the rows, paints nothing. HasEdit
    // has to be tested first, because the other two tests read the edit.
    if (!HasEdit() || Index < 0 || Index >= Edit().List.Count()) return;
    const macro::EventRow& row = Edit().List[Index];
    TCanvas* c = EventListBox->Canvas();
    TColor text = clWhite;
    // This test comes before the row kinds, so a delay or point row that contains the text is
    // drawn grey as well. The empty check is needed because find() finds an empty string in every
    // text, which would turn the whole list grey.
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
    // The brush must be solid here, or the rectangle would be drawn as a frame without its
    // filling.
    c->Brush->Clear = false;
    c->Rectangle(Rect.Left + 3, Rect.Top + 3, Rect.Right - 3, Rect.Bottom - 3);
    // The selected row is painted over with orange, but the pen stays, so the frame still tells
    // the row's kind. White text turns black to stay readable; yellow and red text keep their
    // colour.
    if (State & odSelected) {
        c->Brush->Color = Orange;
        c->Rectangle(Rect.Left + 3, Rect.Top + 3, Rect.Right - 3, Rect.Bottom - 3);
        if (text == clWhite) text = clBlack;
    }
    // The offset centres a height of 50 in the item: an ItemHeight of 60 puts the icon 5 below the
    // row's top.
    if (shell::Icons())
        shell::Icons()->EventIconList()->Draw(c, Rect.Left + 4, Rect.Top + (EventListBox->ItemHeight - 50) / 2,
                                   pages::MacroRowIcon(row));
    c->Font->Assign(EventListBox->Font);
    c->Font->Color = text;
    // A clear brush lets the text stand on the row's filling instead of in a box of its own; it is
    // made solid again afterwards.
    c->Brush->Clear = true;
    c->TextOut(Rect.Left + 60, Rect.Top + 18, pages::MacroRowShownText(row));
    c->Brush->Clear = false;
}

// ---- reordering ----

void TMouseMacroEditor::EventListBoxStartDrag(vcl::TObject*, vcl::TDragObject*&) {
    // The row is remembered at the start of the drag, for the drop to move; it is -1 when no row
    // is selected.
    if (HasEdit()) Edit().DraggedIndex = EventListBox->ItemIndex;
}

void TMouseMacroEditor::EventListBoxDragOver(vcl::TObject*, vcl::TObject* Source, int, int, vcl::TDragState,
                                             bool& Accept) {
    // Rows move and palette pictures drop only while no recording runs and
    // no capture is pending.
    const bool palette = Source == DelayPaletteItem || Source == ButtonPressPaletteItem ||
                         Source == ButtonReleasePaletteItem || Source == KeyPressPaletteItem ||
                         Source == KeyReleasePaletteItem || Source == WheelPaletteItem;
    // The enabled Stop button stands for a running recording here, while the drop itself asks the
    // edit's Recording.
    Accept = HasEdit() && (Source == EventListBox || palette) && !StopRecordButton->Enabled && Edit().CaptureMode == 0;
}

// A palette picture arms a capture (MouseMacroEditorPalette.cpp); a row moves.
void TMouseMacroEditor::EventListBoxDragDrop(vcl::TObject*, vcl::TObject* Source, int X, int Y) {
    if (!HasEdit()) return;
    if (Source != EventListBox) {
        PaletteDrop(Source, X, Y);
        return;
    }
    mouse::MouseMacroEdit& edit = Edit();
    if (InputPanelOpen() || edit.Recording) return;
    if (ListIsRaw()) return;
    // A drag that started on no row moves nothing.
    if (View().MoveDragged(edit.DraggedIndex, X, Y)) edit.Edited = true;
}

// ---- DELETE, DELETE ALL, UNDO ----

void TMouseMacroEditor::DeleteClick(vcl::TObject*) {
    if (!HasEdit() || InputPanelOpen() || Edit().CaptureMode != 0) return;
    mouse::MouseMacroEdit& edit = Edit();
    // The removed row and its index go into the edit for UNDO. UndoText is taken from UndoRow, so
    // it can only be set after the removal. There is one set of undo fields, so a further DELETE
    // replaces what the last one kept.
    if (View().DeleteSelected(edit.UndoRow, edit.UndoIndex)) {
        edit.UndoText = edit.UndoRow.text;
        edit.LastEntryIndex = edit.List.Empty() ? -1 : edit.LastEntryIndex;
        edit.Edited = true;
    }
    mouse::UpdateStreamLength(edit);
    StreamLengthText->Caption = std::to_string(edit.StreamLength);
    UndoCaption->Visible = true;
    UndoButton->Visible = true;
}

void TMouseMacroEditor::DeleteAllClick(vcl::TObject*) {
    if (!HasEdit() || InputPanelOpen() || Edit().CaptureMode != 0 || Edit().Recording) return;
    mouse::MouseMacroEdit& edit = Edit();
    // This has to come before Clear, which would make the list look empty from the start. Clearing
    // a list that is already empty is no edit.
    if (!edit.List.Empty() && !clearingForLeave_) edit.Edited = true;
    edit.List.Clear();
    ShowRows(-1);
    edit.LastEntryIndex = -1;
    edit.TimeMode = 1;
    ShowTimeMode();
    RefreshSlider();
    mouse::UpdateStreamLength(edit);
    StreamLengthText->Caption = std::to_string(edit.StreamLength);
    UndoCaption->Visible = false;
    UndoButton->Visible = false;
}

void TMouseMacroEditor::UndoClick(vcl::TObject*) {
    if (!HasEdit()) return;
    mouse::MouseMacroEdit& edit = Edit();
    // A filled UndoText is the sign that a deleted row is waiting. ClearUndo after the success
    // keeps a second click from inserting the same row again.
    if (!edit.UndoText.empty() && View().Undo(edit.UndoRow, edit.UndoIndex)) {
        mouse::UpdateStreamLength(edit);
        StreamLengthText->Caption = std::to_string(edit.StreamLength);
        ClearUndo();
    }
    UndoCaption->Visible = false;
    UndoButton->Visible = false;
}

void TMouseMacroEditor::ClearUndo() {
    mouse::MouseMacroEdit& edit = Edit();
    edit.UndoText.clear();
    edit.UndoIndex = -1;
    edit.UndoRow = {};
    UndoCaption->Visible = false;
    UndoButton->Visible = false;
}

// ---- scrolling ----

void TMouseMacroEditor::ScrollListTo(int top) { View().ScrollTo(top); }

void TMouseMacroEditor::ScrollSliderChange(vcl::TObject*) {
    if (HasEdit()) View().SliderMoved();
}

void TMouseMacroEditor::EventListBoxMouseWheelUp(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    if (HasEdit()) ScrollListTo(EventListBox->TopIndex - 1);
    // Set even without an edit, so that the list box does not add its own wheel scrolling to the
    // one row moved here.
    Handled = true;
}

void TMouseMacroEditor::EventListBoxMouseWheelDown(vcl::TObject*, vcl::TShiftState, vcl::TPoint, bool& Handled) {
    if (HasEdit()) ScrollListTo(EventListBox->TopIndex + 1);
    Handled = true;
}

void TMouseMacroEditor::ListUpArrowMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    // The direction is kept in ArrowScrollUp, from which ListArrowTick repeats the step until the
    // button is released.
    if (HasEdit()) View().StartArrow(ListArrowTimer, Edit().ArrowScrollUp, true);
}
void TMouseMacroEditor::ListDownArrowMouseDown(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    if (HasEdit()) View().StartArrow(ListArrowTimer, Edit().ArrowScrollUp, false);
}

void TMouseMacroEditor::ArrowMouseUp(vcl::TObject*, vcl::TMouseButton, vcl::TShiftState, int, int) {
    ListArrowTimer->Enabled = false;
}

void TMouseMacroEditor::ListArrowTick(vcl::TObject*) {
    // With no edit left there is nothing to scroll, so the timer stops itself instead of waiting
    // for the mouse button's release.
    if (HasEdit()) View().RepeatArrow(ListArrowTimer, Edit().ArrowScrollUp);
    else ListArrowTimer->Enabled = false;
}

// ---- loading the stored macro ----

void TMouseMacroEditor::MacroLoadTick(vcl::TObject*) {
    // Stopped first, so that one opening loads the macro once. The visit may have ended during the
    // wait, hence the test for an edit.
    MacroLoadTimer->Enabled = false;
    if (HasEdit()) pages::EndAction(this, LoadStoredMacro());
}

pages::ActionOutcome TMouseMacroEditor::LoadStoredMacro() {
    // The flag stands only around this clearing, so emptying the list before the load does not
    // mark the macro as modified.
    clearingForLeave_ = true;
    DeleteAllClick(this);
    clearingForLeave_ = false;
    if (!Model()) return {};
    mouse::MouseMacroEdit& edit = Edit();
    // Stays 0 unless the read calls startBusy, so the indicator is closed below only if it was
    // started.
    qint64 busy = 0;
    const auto startBusy = [&busy] { busy = shell::BusyIndicator::Start(); };
    // An editor that shows half a macro would save half a macro.
    const mouse::AnswerWatch watch;
    if (!mouse::ReadStoredMacro(edit, Page(), macro::PrimaryScreenSize(), startBusy))
        return Stopped("The macro was not read.", watch.Outcome());
    ShowRows(edit.LastEntryIndex);
    RefreshSlider();
    ShowRunMode();
    StreamLengthText->Caption = std::to_string(edit.StreamLength);
    if (busy) shell::BusyIndicator::Close(busy);
    return {};
}
