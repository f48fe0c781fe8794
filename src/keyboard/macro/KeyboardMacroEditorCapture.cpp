// The keyboard macro editor's single-event capture: a dropped add icon or a
// double-clicked row armed CaptureMode (KeyboardMacroEditorList.cpp), and the next raw
// input that fits it becomes the row. Input that does not fit leaves the
// capture armed.
#include <algorithm>

#include "controls/SliderListBox.h"
#include "keyboard/macro/KeyboardMacroEditor.h"
#include "platform/Screen.h"
#include "shared/macro/KeyEventRows.h"

// A double click on a mouse-button release row arms its capture 300 ms
// later, so the click's own release is not taken for it.
void TKeyboardMacroEditor::ReleaseCaptureTick(vcl::TObject*) {
    ReleaseCaptureTimer->Enabled = false;
    if (!HasEdit()) return;
    Edit().CaptureMode = 3;
    Edit().ReplaceSelected = true;
}

void TKeyboardMacroEditor::CaptureInput(const input::RawInputRecord& record) {
    if (record.Type == input::kTypeMouse) CaptureMouse(record.Mouse);
    else if (record.Type == input::kTypeKeyboard) CaptureKey(record.Keyboard);
    FitListScrollBar();
}

void TKeyboardMacroEditor::CaptureMouse(const input::RawMouse& report) {
    const int mode = Edit().CaptureMode;
    if (mode == 7) {
        // The point follows the pointer on every report; the first button
        // or wheel change puts it.
        const platform::ScreenPoint at = platform::Screen().CursorPos();
        PointXBox->Text = "X:" + std::to_string(at.x);
        PointYBox->Text = "Y:" + std::to_string(at.y);
        if (report.Buttons != 0) PutCapturedPoint(at);
        EstimateMacroSize();
        return;
    }
    const std::optional<int> event = macro::MouseEventOfButtonWord(report.Buttons);
    if (!event || !macro::EventFitsCapture(*event, mode)) return;
    PutCaptured(macro::MouseRow(EditorTexts.List, *event));
    CompleteCapture();
    StartRecordButton->Enabled = true;
}

void TKeyboardMacroEditor::CaptureKey(const input::RawKeyboard& key) {
    const int mode = Edit().CaptureMode;
    if (mode == 7) {
        if (key.Message == input::kWmKeyDown) PutCapturedPoint(platform::Screen().CursorPos());
        return;
    }
    if (key.VKey == input::kNoVirtualKey) return;
    const std::optional<macro::KeySide> side = macro::CaptureKeySide(mode, key.Message);
    if (!side) return;
    // A key the usage rule makes no row of (keypad "." with an odd virtual
    // key) completes the capture all the same.
    PutCaptured(macro::KeyRowOfRecord(EditorTexts.List, key, *side, macro::UsageRule::KeyboardEditor));
    CompleteCapture();
}

// The row replaces the selected row when the capture was armed so, else it
// goes in at InsertIndex and is selected. Without a row only the selection
// follows.
void TKeyboardMacroEditor::PutCaptured(const std::optional<macro::EventRow>& row) {
    kb::KeyboardMacroEdit& edit = Edit();
    if (edit.ReplaceSelected) {
        edit.ReplaceSelected = false;
        const int selected = EventListBox->ItemIndex;
        if (row && selected >= 0 && selected < edit.List.Count()) edit.List.Replace(selected, *row);
        ShowRows(selected);
        return;
    }
    const int at = std::clamp(edit.InsertIndex, 0, edit.List.Count());
    if (row) edit.List.Insert(at, *row);
    ShowRows(at);
}

void TKeyboardMacroEditor::CompleteCapture() {
    SetAddPanelOpen(false);
    Edit().CaptureMode = 0;
    EstimateMacroSize();
}

// A point capture always inserts, whatever the panel was opened for.
void TKeyboardMacroEditor::PutCapturedPoint(platform::ScreenPoint at) {
    kb::KeyboardMacroEdit& edit = Edit();
    const int index = std::clamp(edit.InsertIndex, 0, edit.List.Count());
    edit.List.Insert(index, macro::PointRow(at.x, at.y));
    ShowRows(index);
    StartRecordButton->Enabled = true;
    PointXBox->Visible = false;
    PointYBox->Visible = false;
    CompleteCapture();
}
